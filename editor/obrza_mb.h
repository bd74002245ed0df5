#pragma once

#include "editor/no_cancel_dialog.h"

#include "model/prog_dun_class.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dun7 {

// Delay of a row's outputs: the step in seconds and the setpoint in steps. It has no cancel:
// however it is closed, the command takes what it shows.
class TFormZa : public NoCancelDialog {
    Q_OBJECT

public:
    explicit TFormZa(QWidget* parent = nullptr);

    // Shows the row's delay modally and hands back the two fields as they were when it closed.
    // The numeric fields' key filter, with its feedback on `ui`, judges the keys typed into
    // them meanwhile.
    void execute(Ui& ui, TProgDunClass::DelayForm& form);

    void OKClick();
    void FormClose() override;
    // Both fields; true when the key must not reach the field.
    bool EditTKeyDown(QLineEdit* field, int qtKey, Qt::KeyboardModifiers modifiers);

    QLabel* LabNVh = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EditDiskr = nullptr;
    QLineEdit* EditT = nullptr;
    QPushButton* OK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Ui* ui_ = nullptr;  // while the dialog is up: where the key filter shows its feedback
};

}  // namespace dun7
