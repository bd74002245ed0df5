#pragma once

#include <QPointer>
#include <QWidget>

#include "common/ui.h"

namespace dun7 {

// Title of a plain message box, one shown without a caption of its own.
inline constexpr const char* kPlainBoxTitle = "Программатор ДУН-7";

// Message boxes of the desktop program. Each box is modal to the window the operator is
// working in: the open dialog, else the main window, so nothing else takes input meanwhile.
class QtUi final : public Ui {
public:
    explicit QtUi(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}

    MsgAnswer show(const MessageBox& box) override;
    void beep() override;

private:
    QWidget* ownerWindow() const;

    QPointer<QWidget> mainWindow_;
};

}  // namespace dun7
