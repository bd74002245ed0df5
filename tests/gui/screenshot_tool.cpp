// Screenshots of the main window for looking at the grid: the empty window, a created 12/4
// configuration, and a rich 24/8 scheme opened from a file (the window as the operator sees it,
// the same scrolled to the function blocks, and the whole grid).
// Usage: dun7_screenshots OUTPUT_FOLDER. Exit code 1 when a picture could not be made or the
// program said something (a message box) while making them.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cstdio>
#include <memory>

#include "editor/obrprog.h"
#include "editor/scheme_file_dialogs.h"
#include "fake_link.h"
#include "platform/gui/russian_translations.h"
#include "scheme_file_fixtures.h"
#include "scripted_ui.h"

using namespace dun7;

namespace {

struct Shooter {
    QDir folder;
    bool ok = true;

    void save(QWidget& widget, const char* name) {
        QApplication::processEvents();
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (widget.grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ok = false;
        }
    }
};

std::unique_ptr<TForm1> shownWindow(test::ScriptedUi& ui) {
    auto form = std::make_unique<TForm1>(&ui, std::make_unique<test::ScriptedPort>());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) std::fprintf(stderr, "window not exposed\n");
    return form;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    installRussianTranslations(app);
    Shooter shots{QDir(QString::fromLocal8Bit(argv[1]))};
    if (!shots.folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    test::ScriptedUi ui;

    {
        auto form = shownWindow(ui);
        shots.save(*form, "01_empty_window.png");
    }
    {
        auto form = shownWindow(ui);
        form->Edit1->setText(QStringLiteral("12"));
        form->Edit2->setText(QStringLiteral("4"));
        form->Button2Click();
        shots.save(*form, "02_created_12_4_window.png");
        shots.save(*form->gridWidget, "02_created_12_4_grid.png");
    }
    {
        test::TempDir dir;
        const auto path = test::writeScheme(dir / "схема 24-8.dun", test::richScheme24x8());
        auto form = shownWindow(ui);
        form->setSchemeFileDialogs({[&path] { return std::optional(path.string()); }, {}});
        form->OpenFileClick();
        shots.save(*form, "03_scheme_24_8_window.png");
        QScrollBar* bar = form->ScrollBox1->verticalScrollBar();
        bar->setValue(form->grid.panel(GridPanel::PanDv).top);
        shots.save(*form, "04_scheme_24_8_relay_inputs_window.png");
        bar->setValue(bar->maximum());
        shots.save(*form, "05_scheme_24_8_blocks_window.png");
        shots.save(*form->gridWidget, "06_scheme_24_8_grid.png");
    }

    for (const MessageBox& box : ui.boxes)
        std::fprintf(stderr, "message: %s / %s\n", box.caption.c_str(), box.text.c_str());
    return shots.ok && ui.boxes.empty() ? 0 : 1;
}
