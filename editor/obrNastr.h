#pragma once

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace dun7 {

// Exchange settings: the pause before each transmission and the attempt counts of a
// transaction. The attempt counts are part of the dialog but never shown, so every
// confirmation gives the link 5 and 10 again.
class TFormNastr : public QDialog {
    Q_OBJECT

public:
    // Created once at start-up as a dialog of the main window; the pause starts from the
    // main window's link.
    explicit TFormNastr(QWidget* parent = nullptr);

    // The values the controls show now.
    std::int32_t preSendDelayMs() const;
    std::int32_t stage1Attempts() const;
    std::int32_t stage2Attempts() const;

    void FormCreate();
    void OKClick();
    // A dialog closed any other way than by OK shows the last confirmed values again.
    void FormClose(int result);

    QLabel* Label1 = nullptr;
    QSpinBox* UpDown1 = nullptr;  // the arrows; its field is Edit1
    QLineEdit* Edit1 = nullptr;   // shows the pause, read-only: only the arrows change it
    QLabel* Label2 = nullptr;
    QComboBox* CBoxPovt1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* CBoxPovt2 = nullptr;
    QPushButton* OK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Choices {
        int delayMs = 0;
        int stage1Index = 0;
        int stage2Index = 0;
    };
    Choices current() const;
    void select(const Choices& choices);

    Choices confirmed_;
};

}  // namespace dun7
