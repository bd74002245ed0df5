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

#include "editor/obrprog.h"
#include "platform/gui/russian_translations.h"
#include "scheme_file_fixtures.h"
#include "window_rig.h"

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

void showWindow(test::WindowRig<>& rig) {
    if (!rig.show()) std::fprintf(stderr, "window not exposed\n");
}

// Prints what the program said while the pictures were made; true when it said nothing.
bool silent(const test::WindowRig<>& rig) {
    for (const MessageBox& box : rig.ui.boxes)
        std::fprintf(stderr, "message: %s / %s\n", box.caption.c_str(), box.text.c_str());
    return rig.ui.boxes.empty();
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
    bool quiet = true;

    {
        test::WindowRig<> rig;
        showWindow(rig);
        shots.save(rig.form(), "01_empty_window.png");
        quiet &= silent(rig);
    }
    {
        test::WindowRig<> rig;
        showWindow(rig);
        TForm1& form = rig.createScheme("12", "4");
        shots.save(form, "02_created_12_4_window.png");
        shots.save(*form.gridWidget, "02_created_12_4_grid.png");
        quiet &= silent(rig);
    }
    {
        test::WindowRig<> rig({.scriptedFileDialogs = true});
        showWindow(rig);
        rig.openScheme(test::writeScheme(rig.dir / "схема 24-8.dun", test::richScheme24x8()));
        TForm1& form = rig.form();
        shots.save(form, "03_scheme_24_8_window.png");
        QScrollBar* bar = form.ScrollBox1->verticalScrollBar();
        bar->setValue(form.grid.panel(GridPanel::PanDv).top);
        shots.save(form, "04_scheme_24_8_relay_inputs_window.png");
        bar->setValue(bar->maximum());
        shots.save(form, "05_scheme_24_8_blocks_window.png");
        shots.save(*form.gridWidget, "06_scheme_24_8_grid.png");
        quiet &= silent(rig);
    }

    return shots.ok && quiet ? 0 : 1;
}
