#include "editor/obrport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>
#include <utility>

#include "editor/dialog_frame.h"
#include "editor/obrNastr.h"
#include "editor/obrprog.h"

namespace dun7 {

namespace {

constexpr int kEvenParity = 2;   // "чет"
constexpr int kTwoStopBits = 1;  // "2"

}  // namespace

TFormPort::TFormPort(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormPort"));
    setUpDialogFrame(this, QStringLiteral("Настройка СОМ-порта"));

    Label1 = new QLabel(QStringLiteral("Скорость(бит/с):"), this);
    Skor = choiceList(this, "Skor",
                      {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("57600"),
                       QStringLiteral("115200")});
    Label2 = new QLabel(QStringLiteral("Четность:"), this);
    Parit = choiceList(this, "Parit",
                       {QStringLiteral("нет"), QStringLiteral("нечет"), QStringLiteral("чет")});
    Label3 = new QLabel(QStringLiteral("Стоповые биты:"), this);
    StBit = choiceList(this, "StBit", {QStringLiteral("1"), QStringLiteral("2")});
    Label4 = new QLabel(QStringLiteral("СОМ-порт"), this);
    CBoxPort = new QComboBox(this);
    CBoxPort->setObjectName(QStringLiteral("CBoxPort"));
    // Port names are device paths, shown whole: the list (and the dialog) widens to the
    // longest name each time the list is filled.
    CBoxPort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    CBoxPort->setMinimumWidth(160);
    for (auto [label, list] : {std::pair{Label1, Skor}, std::pair{Label2, Parit},
                               std::pair{Label3, StBit}, std::pair{Label4, CBoxPort}}) {
        label->setBuddy(list);
    }

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    OK->setMinimumWidth(88);
    Button1 = new QPushButton(QStringLiteral("Настройка обмена"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(OK, &QPushButton::clicked, this, &TFormPort::OKClick);
    connect(Button1, &QPushButton::clicked, this, &TFormPort::Button1Click);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Skor, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Parit, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(StBit, 2, 1);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(CBoxPort, 3, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    buttons->addWidget(OK);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    FormCreate();
}

TForm1* TFormPort::mainWindow() const {
    return qobject_cast<TForm1*>(parentWidget());
}

std::string TFormPort::portPath() const {
    const QVariant path = CBoxPort->currentData();
    return (path.isValid() ? path.toString() : CBoxPort->currentText()).toStdString();
}

std::string TFormPort::parityLetter() const {
    static constexpr const char* kLetters[] = {"N", "O", "E"};
    const int index = Parit->currentIndex();
    return index >= 0 && index < 3 ? kLetters[index] : "";
}

void TFormPort::FormCreate() {
    skorIndex_ = Skor->findText(QStringLiteral("9600"));
    paritIndex_ = Parit->findText(QStringLiteral("нет"));
    stBitIndex_ = StBit->findText(QStringLiteral("2"));
}

void TFormPort::FormShow() {
    Skor->setCurrentIndex(skorIndex_);
    Parit->setCurrentIndex(paritIndex_);
    StBit->setCurrentIndex(stBitIndex_);

    TForm1* form = mainWindow();
    CBoxPort->clear();
    if (!form) return;
    // No port is selected while the dialog is up; a cancel gives the selection back.
    portWasSelected_ = form->comPort.portSelected();
    form->comPort.setPortSelected(false);
    form->comPort.closePort();
    // The list shows the adapter beside each path; the link opens the path alone.
    for (const SerialPortEntry& port : form->comPort.listSerialPorts()) {
        CBoxPort->addItem(QString::fromStdString(port.shown), QString::fromStdString(port.path));
    }
    // Choosing a port again to change only the speed must not move the line to another port:
    // the port in use stays selected while it is listed.
    const int inUse = CBoxPort->findData(QString::fromStdString(form->comPort.portName));
    CBoxPort->setCurrentIndex(inUse >= 0 ? inUse : CBoxPort->count() > 0 ? 0 : -1);
}

void TFormPort::OKClick() {
    if (Parit->currentIndex() == kEvenParity && StBit->currentIndex() == kTwoStopBits) {
        done(kInvalidData);
        return;
    }
    skorIndex_ = Skor->currentIndex();
    paritIndex_ = Parit->currentIndex();
    stBitIndex_ = StBit->currentIndex();
    accept();
}

// The exchange settings take effect at once, whatever becomes of the port dialog.
void TFormPort::Button1Click() {
    TForm1* form = mainWindow();
    TFormNastr* exchange = form ? form->dialogs().nastr : nullptr;
    if (!exchange || exchange->exec() != QDialog::Accepted) return;
    form->comPort.stage1Attempts = exchange->stage1Attempts();
    form->comPort.stage2Attempts = exchange->stage2Attempts();
    form->comPort.preSendDelayMs = exchange->preSendDelayMs();
}

// A cancelled dialog leaves the line as it was: the port selected before stays selected with
// the settings it had. A refused choice is no cancel; no port is selected for the retry.
void TFormPort::FormClose(int result) {
    TForm1* form = mainWindow();
    if (result == QDialog::Rejected && portWasSelected_ && form)
        form->comPort.setPortSelected(true);
}

void TFormPort::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
    centreOnScreen(this);
    Skor->setFocus();
}

void TFormPort::done(int result) {
    QDialog::done(result);
    FormClose(result);
}

}  // namespace dun7
