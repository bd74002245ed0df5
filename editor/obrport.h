#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace dun7 {

class TComPortClass;
class TForm1;

// Serial port and line settings. No port is selected while the dialog is up; the main window's
// port command applies the confirmed choices and selects the port, which each device command
// then opens for itself.
class TFormPort : public QDialog {
    Q_OBJECT

public:
    // How the dialog closes when OK is pressed with even parity and two stop bits, a pair the
    // devices cannot work with.
    static constexpr int kInvalidData = 2;

    // Created once at start-up as a dialog of the main window, whose link it works on.
    explicit TFormPort(QWidget* parent = nullptr);

    // The device path of the chosen port, without the adapter's name the list shows beside it.
    std::string portPath() const;
    // The link's letter for the chosen parity: "N", "O" or "E".
    std::string parityLetter() const;

    void FormCreate();
    void FormShow();
    void OKClick();
    void Button1Click();
    void FormClose(int result);

    QLabel* Label1 = nullptr;
    QComboBox* Skor = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Parit = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* StBit = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* CBoxPort = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TForm1* mainWindow() const;

    // Item indexes last confirmed, shown again each time.
    int skorIndex_ = 0;
    int paritIndex_ = 0;
    int stBitIndex_ = 0;
    bool portWasSelected_ = false;
};

}  // namespace dun7
