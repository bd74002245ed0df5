#pragma once

#include <array>
#include "editor/no_cancel_dialog.h"

#include "model/prog_dun_class.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dun7 {

// Signalling type and light-board cell of a row. It has no cancel: however it is closed, the
// command takes what it shows.
class TFormSig : public NoCancelDialog {
    Q_OBJECT

public:
    explicit TFormSig(QWidget* parent = nullptr);

    // Shows the row's signalling modally and hands back the type and cell it held when it
    // closed. The numeric fields' key filter, with its feedback on `ui`, judges the keys typed
    // into the cell field meanwhile.
    void execute(Ui& ui, TProgDunClass::SignalForm& form);

    void FormShow();
    void OKClick();
    void FormClose() override;
    // True when the key must not reach the field.
    bool Edit1KeyDown(int qtKey, Qt::KeyboardModifiers modifiers);

    QGroupBox* RadioGroup1 = nullptr;
    std::array<QRadioButton*, 4> radioItems{};  // RadioGroup1's items, by signal type
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* LabNVh = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* OK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // A click on the free area of the dialog closes it.
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int itemIndex() const;

    QButtonGroup* items_ = nullptr;
    Ui* ui_ = nullptr;  // while the dialog is up: where the key filter shows its feedback
};

}  // namespace dun7
