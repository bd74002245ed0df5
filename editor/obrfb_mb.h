#pragma once

#include <array>
#include "editor/no_cancel_dialog.h"

#include "model/prog_dun_class.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dun7 {

// Type and inputs of a function block. It has no cancel: however it is closed, the command
// takes what it shows.
class TFormFB : public NoCancelDialog {
    Q_OBJECT

public:
    explicit TFormFB(QWidget* parent = nullptr);

    // Shows the block modally and hands back the type, modes and sources it held when it
    // closed. The input numbers stay in the number fields, where the command checks them. The
    // numeric fields' key filter, with its feedback on `ui`, judges the keys typed into the
    // fields and lists meanwhile.
    void execute(Ui& ui, TProgDunClass::BlockForm& form);
    std::array<QLineEdit*, kBlockInputCount> numberFields() const { return numberFields_; }

    void FormShow();
    void OKClick();
    void FormClose() override;
    // Hysteresis has two inputs: the number fields of inputs 3 and 4 are off and read "0".
    void RadioGroup1Click(int item);
    // Key-down of the number fields and the lists; true when the key must not reach them.
    bool EditVx1KeyDown(QWidget* control, int qtKey, Qt::KeyboardModifiers modifiers);

    QLabel* LabFB = nullptr;
    QLabel* LabNFB = nullptr;
    QLabel* Label9 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    std::array<QRadioButton*, 6> radioItems{};  // RadioGroup1's items, by block type
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    std::array<QLabel*, kBlockInputCount> rowLabels{};  // Label5..Label8
    // ComboBox1, 3, 5, 7: "инверсный" / "прямой"; ComboBox2, 4, 6, 8: "вход УСО " / "выход ФБ".
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QComboBox* ComboBox6 = nullptr;
    QComboBox* ComboBox7 = nullptr;
    QComboBox* ComboBox8 = nullptr;
    QLineEdit* EditVx1 = nullptr;
    QLineEdit* EditVx2 = nullptr;
    QLineEdit* EditVx3 = nullptr;
    QLineEdit* EditVx4 = nullptr;
    QPushButton* OK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    int itemIndex() const;

    QButtonGroup* items_ = nullptr;
    std::array<QComboBox*, kBlockInputCount> modeBoxes_{};
    std::array<QComboBox*, kBlockInputCount> sourceBoxes_{};
    std::array<QLineEdit*, kBlockInputCount> numberFields_{};
    // Read from the lists as the dialog closes.
    std::array<int, kBlockInputCount> modes_{};
    std::array<int, kBlockInputCount> sources_{};
    Ui* ui_ = nullptr;  // while the dialog is up: where the key filter shows its feedback
};

}  // namespace dun7
