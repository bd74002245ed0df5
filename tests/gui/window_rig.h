#pragma once

// What the window-level tests do again and again: create a scheme through the code fields and
// the button, click an element of the grid widget, read the texts of the boxes shown, and save a
// picture to look at when DUN7_SCREENSHOT_DIR is set.

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "editor/grid_widget.h"
#include "editor/obrprog.h"
#include "scripted_ui.h"

namespace dun7::test {

inline void saveScreenshot(QWidget& window, const char* name) {
    if (const QByteArray dir = qgetenv("DUN7_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QVERIFY(window.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name)));
    }
}

inline TForm1& createScheme(TForm1& form, const char* part1, const char* part2) {
    form.Edit1->setText(part1);
    form.Edit2->setText(part2);
    form.Button2Click();
    return form;
}

inline void clickGrid(GridWidget* grid, GridArray array, int index) {
    QVERIFY2(grid->isShown(array, index), "element not shown");
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->elementRect(array, index).center());
}

inline std::vector<std::string> boxTexts(const ScriptedUi& ui) {
    std::vector<std::string> texts;
    for (const MessageBox& box : ui.boxes) texts.push_back(box.text);
    return texts;
}

}  // namespace dun7::test
