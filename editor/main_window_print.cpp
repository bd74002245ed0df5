// "Печать" (F4): the scheme as the grid shows it, on one page, or two with function blocks.
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "editor/grid_painter.h"
#include "editor/model_scheme.h"
#include "editor/obrprog.h"
#include "model/fingerprint.h"
#include "model/scheme_image.h"
#include "print/scheme_printout.h"

namespace dun7 {

namespace {

bool askPrinter(QWidget* window, QPrinter& printer) {
    QPrintDialog dialog(&printer, window);
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}

// The name "print to file" offers. A ".pdf" name would switch the printer to PDF and make the
// dialog offer a file instead of the printer, so the output kind is put back; the dialog shows
// the name either way and clears it when a printer is chosen.
void proposeFileName(QPrinter& printer, const QString& path) {
    if (path.isEmpty()) return;
    const QPrinter::OutputFormat format = printer.outputFormat();
    printer.setOutputFileName(path);
    printer.setOutputFormat(format);
}

PrintMoment momentOf(const QDateTime& time) {
    const QDate date = time.date();
    const QTime clock = time.time();
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute()};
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
    const std::string sourceName = schemeSourceName(source_);
    // The job's name in the printer queue and the PDF's title.
    printer.setDocName(QString::fromStdString(sourceName));
    // A scheme read from a device has no folder of its own: the last scheme file's, or home.
    const std::string& lastFile = schemeFileName();
    const QString deviceFolder = lastFile.empty()
                                     ? QDir::homePath()
                                     : QFileInfo(QString::fromStdString(lastFile)).absolutePath();
    proposeFileName(printer,
                    QString::fromStdString(printFileName(source_, deviceFolder.toStdString())));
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
    // Of the scheme as it stands, packed as a save or a write would send it.
    const Scheme scheme = schemeOfModel(progDun);
    const PrintFooter footer{sourceName, momentOf(QDateTime::currentDateTime()),
                             configurationFingerprint(imageOf(scheme))};
    if (printScheme(printer, surface, header, footer, programmedBlockCount(scheme)) == 0) {
        // Qt would drop the job silently; the operator must not take it for printed.
        ui_.show({"Печать не выполнена: принтер или файл недоступен", "Ошибка", MsgIcon::Error,
                  MsgButtons::Ok, MsgAnswer::Ok});
    }
    ScrollBox1->verticalScrollBar()->setValue(0);
}

}  // namespace dun7
