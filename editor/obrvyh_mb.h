#pragma once

#include <QDialog>
#include <QLabel>
#include <array>
#include <cstdint>
#include <functional>

#include "model/prog_dun_class.h"

class QCheckBox;
class QPushButton;

namespace dun7 {

// One relay output in TFormVyh: a raised panel that switches between on (olive) and off
// (silver) when clicked. It takes the focus by Tab, and Space clicks it.
class OutputPanel final : public QLabel {
public:
    OutputPanel(const QString& caption, QWidget* parent);

    bool isOn() const { return on_; }
    void setOn(bool on);
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool on_ = false;  // the panel's tag
};

// Relay outputs and blocking of a row. The command fills it, shows it modally and takes what
// it shows however it was closed: it has no cancel.
class TFormVyh : public QDialog {
    Q_OBJECT

public:
    explicit TFormVyh(QWidget* parent = nullptr);

    // Every control from the row's outputs.
    void fill(const TProgDunClass::OutputsForm& form);
    // `form` with the masks and the blocking the dialog shows now.
    TProgDunClass::OutputsForm taken(TProgDunClass::OutputsForm form) const;

    void FormShow();
    void OKClick();
    void FormClose();
    // The panel at list position 0..15 (0..7 module 1, 8..15 module 2) was clicked.
    void Panel1Click(int position);
    // Enter in the check box moves on to the next control; true when the key was used.
    bool CheckBoxKeyDown(int qtKey);

    QLabel* LabNVh = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    std::array<OutputPanel*, 16> panels{};  // Panel1..Panel16
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* OK = nullptr;
    std::uint8_t mask1 = 0;  // the masks being edited
    std::uint8_t mask2 = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
};

}  // namespace dun7
