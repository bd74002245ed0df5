#pragma once

#include "editor/no_cancel_dialog.h"

#include "model/prog_dun_class.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace dun7 {

// Text label of an input and its inclusion in processing. The command fills it, shows it
// modally and takes what it shows however it was closed: it has no cancel.
class TFormVkl : public NoCancelDialog {
    Q_OBJECT

public:
    explicit TFormVkl(QWidget* parent = nullptr);

    // Every control from the slot's label and processing state.
    void fill(const TProgDunClass::LabelForm& form);
    // `form` with the label and the processing state the dialog shows now.
    TProgDunClass::LabelForm taken(TProgDunClass::LabelForm form) const;

    void FormShow();
    void OKClick();
    void FormClose() override;
    // Enter in the label field moves on to the next control; true when the key was used.
    bool EditTextKeyDown(int qtKey);

    QLabel* LabNVh = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EditText = nullptr;
    QLabel* Label3 = nullptr;
    QToolButton* SBVkl = nullptr;  // down: the input is processed
    QPushButton* OK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // A click on the dialog's free area closes it (FormMouseDown).
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dun7
