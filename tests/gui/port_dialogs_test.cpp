// The port settings command with its two dialogs, driven through the real windows; the ports
// are dun7sim's pseudo-terminals, opened by the real Qt serial adapter.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "editor/obrNastr.h"
#include "editor/obrport.h"
#include "modal_script.h"
#include "platform/qt_serial_port.h"
#include "sim_process.h"
#include "window_rig.h"

using namespace dun7;

namespace {

QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// What the port dialog shows when it comes up.
struct PortDialogView {
    bool portSelected = true;
    QStringList choices;  // speed, parity, stop bits
    QStringList ports;
    int portIndex = -1;
};

PortDialogView viewOf(const TFormPort& dialog, const TComPortClass& link) {
    return {link.portSelected(),
            {dialog.Skor->currentText(), dialog.Parit->currentText(), dialog.StBit->currentText()},
            itemsOf(dialog.CBoxPort),
            dialog.CBoxPort->currentIndex()};
}

// Whether another program (here another adapter in this process) may take the port now.
bool anotherProgramCanOpen(const std::string& port) {
    QtSerialPortAdapter other;
    return other.open({port, 9600, Parity::None, 2}).ok;
}

std::string ownProgramName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The reason a busy port's box gives, in its details.
QString busyReason(const std::string& port) {
    return QString::fromStdString("Причина: порт " + port + " занят программой " +
                                  ownProgramName() + " (процесс " +
                                  std::to_string(QCoreApplication::applicationPid()) + ").");
}

// Clicks a button that opens a nested modal dialog and acts on that dialog once it is up;
// returns when the nested dialog has closed.
void clickActingOnNested(QPushButton* button, const std::function<void(QWidget*)>& act) {
    QTimer::singleShot(0, button, [act] { act(QApplication::activeModalWidget()); });
    button->click();
}

}  // namespace

class PortDialogsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::optional<test::WindowRig<>> rig_;

    TForm1& form() { return rig_->form(); }
    TFormPort& portDialog() { return *form().dialogs().port; }

    // "Настройка СОМ порта" with the port at `path` chosen and OK pressed.
    void choosePort(const std::string& path) {
        test::ModalScript choose;
        choose.then([&](QWidget*) {
            portDialog().CBoxPort->setCurrentText(QString::fromStdString(path));
            QTest::mouseClick(portDialog().OK, Qt::LeftButton);
        });
        form().PortClick();
        QVERIFY(choose.finished());
    }
    TFormNastr& exchangeDialog() { return *form().dialogs().nastr; }

private slots:
    void initTestCase() {
        // The port list shows this test's devices only, besides the machine's real ports.
        QVERIFY(dir_.isValid());
        qputenv("XDG_RUNTIME_DIR", dir_.path().toUtf8());
    }
    void init() { rig_.emplace(test::WindowOptions{.program = true, .machinePort = true}); }
    void cleanup() { rig_.reset(); }

    void dialogsOfferTheirChoices() {
        TFormPort& port = portDialog();
        QCOMPARE(itemsOf(port.Skor), (QStringList{"9600", "19200", "57600", "115200"}));
        QCOMPARE(itemsOf(port.Parit), (QStringList{"нет", "нечет", "чет"}));
        QCOMPARE(itemsOf(port.StBit), (QStringList{"1", "2"}));
        for (QComboBox* list : {port.Skor, port.Parit, port.StBit, port.CBoxPort})
            QVERIFY(!list->isEditable());
        const QStringList labels{port.Label1->text(), port.Label2->text(), port.Label3->text(),
                                 port.Label4->text(), port.OK->text(),     port.Button1->text()};
        QCOMPARE(labels, (QStringList{"Скорость(бит/с):", "Четность:", "Стоповые биты:", "СОМ-порт",
                                      "OK", "Настройка обмена"}));

        TFormNastr& exchange = exchangeDialog();
        QCOMPARE(exchange.Label1->text(), QString("Задержка после переключ на передачу"));
        QCOMPARE(exchange.UpDown1->value(), 25);
        QCOMPARE(itemsOf(exchange.CBoxPovt1), (QStringList{"1", "5"}));
        QCOMPARE(itemsOf(exchange.CBoxPovt2), (QStringList{"1", "10"}));
        QVERIFY(exchange.CBoxPovt1->isHidden());
        QVERIFY(exchange.CBoxPovt2->isHidden());
        QCOMPARE(exchange.stage1Attempts(), 5);
        QCOMPARE(exchange.stage2Attempts(), 10);
    }

    // Confirming applies the choices and selects the port, which stays free for other programs
    // until a device command opens it; every showing drops the selection. Cancelling gives it
    // back only when a port was selected as the dialog came up, and a refused choice followed
    // by a retry counts as a new showing with no port selected.
    void cancelKeepsOnlyAPortThatWasSelected() {
        test::SimProcess first({"--name", "port-a"});
        test::SimProcess second({"--name", "port-b"});
        QVERIFY(!first.portPath().empty() && !second.portPath().empty());
        const QString secondPath = QString::fromStdString(second.portPath());
        TComPortClass& link = form().comPort;
        std::vector<PortDialogView> seen;
        const auto look = [&](QWidget*) { seen.push_back(viewOf(portDialog(), link)); };

        test::ModalScript confirm;
        confirm.then([&](QWidget* modal) {
            look(modal);
            test::saveScreenshot(portDialog(), "port_dialog.png");
            portDialog().Skor->setCurrentText("19200");
            portDialog().Parit->setCurrentText("нечет");
            portDialog().StBit->setCurrentText("1");
            portDialog().CBoxPort->setCurrentText(secondPath);
            QTest::mouseClick(portDialog().OK, Qt::LeftButton);
        });
        form().APort->trigger();
        QVERIFY(confirm.finished());
        QCOMPARE(link.baudRateText, std::string("19200"));
        QCOMPARE(link.parityLetter, std::string("O"));
        QCOMPARE(link.stopBitsText, std::string("1"));
        QCOMPARE(link.portName, second.portPath());
        QVERIFY(link.portSelected());
        QVERIFY(!link.isPortOpen());
        QVERIFY(anotherProgramCanOpen(second.portPath()));

        test::ModalScript cancelOpen;
        cancelOpen.then([&](QWidget* modal) {
            look(modal);
            portDialog().reject();
        });
        form().PortClick();
        QVERIFY(cancelOpen.finished());
        QVERIFY(link.portSelected());
        QCOMPARE(link.portName, second.portPath());

        rig_->ui.answers = {MsgAnswer::Retry};
        test::ModalScript refuseThenCancel;
        refuseThenCancel
            .then([&](QWidget*) {
                portDialog().Parit->setCurrentText("чет");
                portDialog().StBit->setCurrentText("2");
                QTest::mouseClick(portDialog().OK, Qt::LeftButton);
            })
            .then([&](QWidget* modal) {
                look(modal);
                portDialog().reject();
            });
        form().PortClick();
        QVERIFY(refuseThenCancel.finished());
        QVERIFY(!link.portSelected());

        test::ModalScript cancelClosed;
        cancelClosed.then([&](QWidget*) { portDialog().reject(); });
        form().PortClick();
        QVERIFY(cancelClosed.finished());
        QVERIFY(!link.portSelected());
        QVERIFY(!link.isPortOpen());

        QCOMPARE(rig_->ui.boxes.size(), 1u);
        const MessageBox& refusal = rig_->ui.boxes.front();
        QCOMPARE(QString::fromStdString(refusal.text), QString("Ошибочные данные "));
        QCOMPARE(QString::fromStdString(refusal.caption), QString("Ошибка"));
        QCOMPARE(refusal.icon, MsgIcon::Error);
        QCOMPARE(refusal.buttons, MsgButtons::RetryCancel);

        const QStringList ports{QString::fromStdString(first.portPath()), secondPath};
        const QStringList defaults{"9600", "нет", "2"};
        const QStringList confirmed{"19200", "нечет", "1"};
        QCOMPARE(seen.size(), 3u);
        for (const PortDialogView& view : seen) {
            QVERIFY(!view.portSelected);
            // The machine's own ports come first, dun7sim's after them.
            QCOMPARE(view.ports.mid(view.ports.size() - 2), ports);
        }
        // At first no port is in use: the first one is offered. Then the port in use stays
        // chosen, so that changing only the speed does not move the line to another port.
        QCOMPARE(seen[0].portIndex, 0);
        QCOMPARE(seen[1].portIndex, seen[1].ports.indexOf(secondPath));
        QCOMPARE(seen[2].portIndex, seen[2].ports.indexOf(secondPath));
        QCOMPARE(seen[0].choices, defaults);
        QCOMPARE(seen[1].choices, confirmed);
        QCOMPARE(seen[2].choices, confirmed);  // the refused pair is not remembered
    }

    // The list names the adapter beside each path; the link gets the path alone, and the port
    // in use is found again by its path when the dialog comes up next.
    void portListShowsTheAdapterAndHandsTheLinkThePath() {
        rig_.emplace(test::WindowOptions{.program = true});
        const QString adapter = "/dev/ttyUSB0 — FT232R USB UART (A10K3XYZ)";
        form().comPort.setPortLister([&] {
            return std::vector<SerialPortEntry>{{"/dev/ttyS0", "/dev/ttyS0"},
                                                {"/dev/ttyUSB0", adapter.toStdString()}};
        });
        std::vector<PortDialogView> seen;
        test::ModalScript choose;
        choose.then([&](QWidget*) {
            seen.push_back(viewOf(portDialog(), form().comPort));
            portDialog().CBoxPort->setCurrentText(adapter);
            QTest::mouseClick(portDialog().OK, Qt::LeftButton);
        });
        form().PortClick();
        QVERIFY(choose.finished());
        QCOMPARE(form().comPort.portName, std::string("/dev/ttyUSB0"));
        QCOMPARE(rig_->port().opens.back().portName, std::string("/dev/ttyUSB0"));
        QVERIFY(rig_->ui.boxes.empty());

        test::ModalScript look;
        look.then([&](QWidget*) {
            seen.push_back(viewOf(portDialog(), form().comPort));
            portDialog().reject();
        });
        form().PortClick();
        QVERIFY(look.finished());
        QCOMPARE(seen.size(), 2u);
        QCOMPARE(seen[0].ports, (QStringList{"/dev/ttyS0", adapter}));
        QCOMPARE(seen[0].portIndex, 0);
        QCOMPARE(seen[1].portIndex, 1);
    }

    void portThatCannotBeOpenedIsReported() {
        test::ModalScript script;
        script.then([&](QWidget*) {
            portDialog().CBoxPort->clear();  // as when no port is present
            QTest::mouseClick(portDialog().OK, Qt::LeftButton);
        });
        form().PortClick();
        QVERIFY(script.finished());
        QVERIFY(!form().comPort.isPortOpen());
        QCOMPARE(rig_->ui.boxes.size(), 1u);
        QCOMPARE(QString::fromStdString(rig_->ui.boxes[0].text),
                 QString(" невозможно открыть последовательный порт "));
        QCOMPARE(QString::fromStdString(rig_->ui.boxes[0].caption), QString("Предупреждение"));
    }

    // A port another program holds: one box whose details name that program, the program
    // goes on (no closing chain), and no port is selected. In the dialog and at F9 alike; a
    // later command then says no port is selected.
    void busyPortIsOneBoxAndThePortIsNotSelected() {
        test::SimProcess sim({"--name", "port-busy"});
        QVERIFY(!sim.portPath().empty());
        TComPortClass& link = form().comPort;
        int closeRequests = 0;
        link.setCloseRequest([&] { ++closeRequests; });
        QtSerialPortAdapter holder;
        QVERIFY(holder.open({sim.portPath(), 9600, Parity::None, 2}).ok);

        choosePort(sim.portPath());
        QVERIFY(!link.portSelected());
        QCOMPARE(link.portName, sim.portPath());

        // Free while the dialog is confirmed, taken before F9.
        holder.close();
        choosePort(sim.portPath());
        QVERIFY(link.portSelected());
        QVERIFY(holder.open({sim.portPath(), 9600, Parity::None, 2}).ok);
        form().InPortClick();
        QVERIFY(!link.portSelected());
        form().InPortClick();

        const QString cannotOpen(" невозможно открыть последовательный порт ");
        QCOMPARE(rig_->boxTexts(), (QStringList{cannotOpen, cannotOpen, "Не выбран COM-порт."}));
        for (int i : {0, 1}) {
            const MessageBox& box = rig_->ui.boxes[static_cast<std::size_t>(i)];
            QCOMPARE(QString::fromStdString(box.caption), QString("Предупреждение"));
            QCOMPARE(box.icon, MsgIcon::Warning);
            QVERIFY2(QString::fromStdString(box.details).startsWith(busyReason(sim.portPath())),
                     box.details.c_str());
        }
        QCOMPARE(closeRequests, 0);
    }

    // F9 opens the selected port for its exchange and gives it back when done.
    void readHoldsThePortOnlyWhileItTalks() {
        test::SimProcess sim({"--name", "port-read", "--variant", "12/4"});
        QVERIFY(!sim.portPath().empty());
        choosePort(sim.portPath());

        form().InPortClick();
        QVERIFY(rig_->ui.boxes.empty());
        QCOMPARE(form().Edit2->text(), QString("4"));
        QVERIFY(!form().comPort.isPortOpen());
        QVERIFY(form().comPort.portSelected());
        QVERIFY(anotherProgramCanOpen(sim.portPath()));
    }

    // The pause goes to the link as soon as the exchange dialog is confirmed, even when the
    // port dialog is then cancelled; a cancelled exchange dialog changes nothing. The arrows
    // stop at 1 and 100, and the field takes no typing.
    void exchangeSettingsTakeEffectAtOnce() {
        TComPortClass& link = form().comPort;
        link.stage1Attempts = 3;
        link.stage2Attempts = 4;
        std::vector<int> shown;

        const auto confirmAtLimits = [&](QWidget* modal) {
            auto* dialog = qobject_cast<TFormNastr*>(modal);
            QVERIFY(dialog);
            shown.push_back(dialog->UpDown1->value());
            QTest::keyClicks(dialog->Edit1, "7");
            shown.push_back(dialog->UpDown1->value());
            dialog->UpDown1->setValue(2);
            QTest::keyClick(dialog->UpDown1, Qt::Key_Down);
            QTest::keyClick(dialog->UpDown1, Qt::Key_Down);
            shown.push_back(dialog->UpDown1->value());
            dialog->UpDown1->setValue(99);
            QTest::keyClick(dialog->UpDown1, Qt::Key_Up);
            QTest::keyClick(dialog->UpDown1, Qt::Key_Up);
            shown.push_back(dialog->UpDown1->value());
            test::saveScreenshot(*dialog, "exchange_dialog.png");
            QTest::mouseClick(dialog->OK, Qt::LeftButton);
        };
        const auto changeThenCancel = [&](QWidget* modal) {
            auto* dialog = qobject_cast<TFormNastr*>(modal);
            QVERIFY(dialog);
            shown.push_back(dialog->UpDown1->value());
            QTest::keyClick(dialog->UpDown1, Qt::Key_Down);
            QTest::keyClick(dialog->UpDown1, Qt::Key_Escape);
        };
        const auto look = [&](QWidget* modal) {
            auto* dialog = qobject_cast<TFormNastr*>(modal);
            QVERIFY(dialog);
            shown.push_back(dialog->UpDown1->value());
            dialog->reject();
        };

        test::ModalScript script;
        script.then([&](QWidget*) {
            // Outside the script's step, so that its timer goes on while the dialogs are up.
            QTimer::singleShot(0, [&] {
                TFormPort& port = portDialog();
                clickActingOnNested(port.Button1, confirmAtLimits);
                shown.push_back(link.preSendDelayMs);
                clickActingOnNested(port.Button1, changeThenCancel);
                shown.push_back(link.preSendDelayMs);
                clickActingOnNested(port.Button1, look);
                port.reject();
            });
        });
        form().PortClick();
        QVERIFY(script.finished());
        QVERIFY(!script.stuck());

        // Shown: 25, 25 after typing, 1, 100; link 100; shown 100, link still 100; shown 100.
        QCOMPARE(shown, (std::vector<int>{25, 25, 1, 100, 100, 100, 100, 100}));
        QCOMPARE(link.preSendDelayMs, 100);
        QCOMPARE(link.stage1Attempts, 5);
        QCOMPARE(link.stage2Attempts, 10);
    }
};

QTEST_MAIN(PortDialogsTest)
#include "port_dialogs_test.moc"
