// "Печать" (F4): the scheme as the grid shows it, on one page, or two with function blocks.
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "editor/grid_painter.h"
#include "editor/obrprog.h"
#include "print/scheme_printout.h"

namespace dun7 {

namespace {

bool askPrinter(QWidget* window, QPrinter& printer) {
    QPrintDialog dialog(&printer, window);
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void TForm1::PrintClick() {
    if (progDun.schemeCreated == 0) {
        ui_.show({"Схема не создана", "Предупреждение", MsgIcon::Warning, MsgButtons::Ok,
                  MsgAnswer::Ok});
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    const bool chosen = printDialog_ ? printDialog_(printer) : askPrinter(this, printer);
    if (!chosen) return;

    // What the print-out shows must be the grid's top, and the window is left there.
    ScrollBox1->verticalScrollBar()->setValue(0);
    const GridSurface surface{
        grid,
        [this](GridArray array, int index) { return gridWidget->elementRect(array, index); },
        [this](GridArray array, int index) { return gridWidget->isShown(array, index); },
        paintGridElement,
        gridWidget->font(),
        gridWidget->logicalDpiX(),
        gridWidget->logicalDpiY(),
    };
    const PrintHeader header{windowTitle(), CBoxUstr->currentText(), Edit1->text(), Edit2->text(),
                             PVnKvit->isChecked()};
    if (printScheme(printer, surface, header, progDun.blockCount) == 0) {
        // Qt would drop the job silently; the operator must not take it for printed.
        ui_.show({"Печать не выполнена: принтер или файл недоступен", "Ошибка", MsgIcon::Error,
                  MsgButtons::Ok, MsgAnswer::Ok});
    }
    ScrollBox1->verticalScrollBar()->setValue(0);
}

}  // namespace dun7
