// Reading from and writing to a device through the main window's commands: dun7sim on a
// pseudo-terminal on one side, the real Qt serial adapter on the other.
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "editor/obrprog.h"
#include "model/grid_geometry.h"
#include "scheme_builders.h"
#include "schemefile/scheme_file_layout.h"
#include "sim/device_image.h"
#include "sim_process.h"
#include "temp_dir.h"
#include "trace_lines.h"
#include "window_rig.h"

using namespace dun7;

namespace {

constexpr int kNoOverrideCursor = -1;

int overrideCursorShape() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? static_cast<int>(cursor->shape()) : kNoOverrideCursor;
}

// Answers like the scripted recorder, but each box is a real modal window over the main
// window, and the pointer is noted just before the box and while it is up.
class ModalBoxUi : public test::ScriptedUi {
public:
    QWidget* owner = nullptr;
    std::vector<int> cursorBefore;
    std::vector<int> cursorInBox;

    MsgAnswer show(const MessageBox& box) override {
        cursorBefore.push_back(overrideCursorShape());
        QDialog modal(owner);
        modal.setModal(true);
        QTimer::singleShot(0, &modal, [this, &modal] {
            cursorInBox.push_back(overrideCursorShape());
            modal.accept();
        });
        modal.exec();
        return ScriptedUi::show(box);
    }
};

// "02 11" for each frame the device received: address and function.
QStringList framesReceived(const std::string& trace) {
    QStringList frames;
    for (const std::string& frame : test::tracedFrames(trace, "<-")) {
        frames << QString::fromStdString(frame.substr(0, 5));
    }
    return frames;
}

}  // namespace

class DeviceTransferTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::optional<test::WindowRig<ModalBoxUi>> rig_;

    TForm1& form() { return rig_->form(); }

    std::unique_ptr<test::SimProcess> startDevice(QStringList options) {
        options << "--trace"
                << "--name" << QString("transfer-%1").arg(QTest::currentTestFunction());
        auto sim = std::make_unique<test::SimProcess>(options);
        if (sim->portPath().empty()) return nullptr;
        // As the port dialog leaves it: the port selected, and not held.
        form().comPort.portName = sim->portPath();
        if (form().comPort.openPort() != 0) return nullptr;
        form().comPort.closePort();
        form().comPort.setPortSelected(true);
        return sim;
    }

    void choosePortDevice(int number) {
        form().CBoxUstr->setCurrentIndex(number - 1);
        form().CBoxUstr->activated(number - 1);
    }
    void chooseSchemeDevice(int number) {
        form().CBoxUstrZ->setCurrentIndex(number - 1);
        form().CBoxUstrZ->activated(number - 1);
    }

private slots:
    void initTestCase() {
        // Only this test's devices appear in the port list and share the registration folder.
        QVERIFY(dir_.isValid());
        qputenv("XDG_RUNTIME_DIR", dir_.path().toUtf8());
    }

    void init() {
        rig_.emplace(test::WindowOptions{.machinePort = true});
        rig_->ui.owner = &form();
        QVERIFY(rig_->show());
    }
    void cleanup() {
        rig_.reset();
        QCOMPARE(overrideCursorShape(), kNoOverrideCursor);
    }

    // The device byte 0x25 carries device number 6 and the external acknowledgement. A read
    // shows both, also when the check had to repair a record, and asks about unsaved changes
    // first without giving up the read.
    void readShowsDeviceNumberAndAcknowledgement_data() {
        QTest::addColumn<bool>("damagedRecord");
        QTest::addColumn<bool>("changedBefore");
        QTest::addColumn<QStringList>("boxes");
        const QString save = "Данные были изменены. Сохранить в файле?";
        const QString repaired = "при чтении БД обнаружены и исправлены ошибки";
        QTest::newRow("clean") << false << false << QStringList{};
        QTest::newRow("repaired") << true << false << QStringList{repaired};
        QTest::newRow("unsaved changes") << false << true << QStringList{save};
    }
    void readShowsDeviceNumberAndAcknowledgement() {
        QFETCH(bool, damagedRecord);
        QFETCH(bool, changedBefore);
        QFETCH(QStringList, boxes);
        test::Image image = test::blankImage(0x25);
        // Input 1 damaged: light-board cell 3 without signalling.
        if (damagedRecord) test::putBytes(image, 0, {0x03});
        const std::string imageFile = (rig_->dir / "device.bin").string();
        QVERIFY(!sim::saveImageFile(imageFile, image));
        auto sim = startDevice({"--variant", "12/4", "--image", QString::fromStdString(imageFile)});
        QVERIFY(sim);

        choosePortDevice(6);
        chooseSchemeDevice(2);
        form().progDun.modified = changedBefore ? 1 : 0;
        rig_->ui.answers = {MsgAnswer::No};
        form().AInPort->trigger();
        // The read opened the port for itself and gave it back.
        QVERIFY(!form().comPort.isPortOpen());
        QVERIFY(form().comPort.portSelected());

        QCOMPARE(rig_->boxTexts(), boxes);
        if (changedBefore) {
            const MessageBox& question = rig_->ui.boxes.front();
            QCOMPARE(QString::fromStdString(question.caption),
                     QString("Подтвердите запись в файл"));
            QCOMPARE(question.buttons, MsgButtons::YesNo);
            QCOMPARE(question.icon, MsgIcon::Question);
            QCOMPARE(form().progDun.modified, 1);
        }
        QCOMPARE(form().Edit1->text(), QString("12"));
        QCOMPARE(form().Edit2->text(), QString("4"));
        QCOMPARE(form().CBoxUstr->currentText(), QString("6"));
        QCOMPARE(form().CBoxUstrZ->currentText(), QString("6"));
        QCOMPARE(form().progDun.portDeviceIndex, 5);
        QCOMPARE(form().progDun.deviceIndex, 5);
        QCOMPARE(form().windowTitle(), QString("Программатор ДУН-7 устройство 6"));
        QVERIFY(form().PVnKvit->isChecked());
        // Variant 12/4: sixteen inputs, the last one in slot 27, the fourth row of PanDv.
        const GridElement& label = form().grid.heading(Heading::Label13);
        QVERIFY(label.visible);
        QCOMPARE(label.host, GridHost::PanDv);
        QCOMPARE(label.top, design::rowTop(27) + 12);
        QCOMPARE(label.caption, std::string("Вход внеш. квитир. "));
        // No box shows the wait cursor, though the exchange around it runs under it.
        for (int shape : rig_->ui.cursorInBox) QVERIFY(shape != static_cast<int>(Qt::WaitCursor));
        if (damagedRecord) QCOMPARE(rig_->ui.cursorBefore.back(), static_cast<int>(Qt::WaitCursor));
    }

    // Unchanged data is sent only when the operator says so; a "No" sends not a single frame.
    void unchangedDataIsSentOnlyOnYes_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("no") << MsgAnswer::No << QStringList{};
        QTest::newRow("yes") << MsgAnswer::Yes << QStringList{"03 11", "03 45"};
    }
    void unchangedDataIsSentOnlyOnYes() {
        QFETCH(MsgAnswer, answer);
        QFETCH(QStringList, frames);
        auto sim = startDevice({"--variant", "12/4", "--address", "3"});
        QVERIFY(sim);
        rig_->createScheme("12", "4");
        choosePortDevice(3);
        form().setAccessLevel([] { return 1; });
        form().progDun.modified = 0;
        rig_->ui.answers = {answer, MsgAnswer::No};
        form().AOutPort->trigger();

        const MessageBox& question = rig_->ui.boxes.front();
        QCOMPARE(QString::fromStdString(question.text),
                 QString("Данные не были изменены.Передавать?"));
        QCOMPARE(QString::fromStdString(question.caption), QString("Подтвердите передачу данных"));
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        QCOMPARE(question.defaultAnswer, MsgAnswer::No);
        QCOMPARE(question.icon, MsgIcon::Question);
        QCOMPARE(rig_->ui.boxes.size(), answer == MsgAnswer::Yes ? 2u : 1u);
        QCOMPARE(framesReceived(sim->stop()), frames);
    }

    // The scheme carries device number 5 and goes to device 2: identified and written at 2,
    // confirmed (when asked) at 5, and the window speaks of device 5 from then on either way.
    void writeGivesTheDeviceTheSchemesNumber_data() {
        QTest::addColumn<MsgAnswer>("confirm");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("confirmation declined") << MsgAnswer::No << QStringList{"02 11", "02 45"};
        QTest::newRow("confirmation asked")
            << MsgAnswer::Yes << QStringList{"02 11", "02 45", "05 0E"};
    }
    void writeGivesTheDeviceTheSchemesNumber() {
        QFETCH(MsgAnswer, confirm);
        QFETCH(QStringList, frames);
        auto sim = startDevice({"--variant", "12/4", "--address", "2"});
        QVERIFY(sim);
        rig_->createScheme("12", "4");
        choosePortDevice(2);
        chooseSchemeDevice(5);
        form().setAccessLevel([] { return 1; });
        form().progDun.modified = 1;
        rig_->ui.answers = {confirm};
        form().AOutPort->trigger();

        QCOMPARE(rig_->boxTexts(), QStringList{"Данные переданы. Запросить подтверждение?"});
        QCOMPARE(form().windowTitle(), QString("Программатор ДУН-7 устройство 5"));
        QCOMPARE(form().CBoxUstr->currentText(), QString("5"));
        QCOMPARE(form().progDun.portDeviceIndex, 4);
        QCOMPARE(form().progDun.modified, 0);
        const std::string trace = sim->stop();
        QCOMPARE(framesReceived(trace), frames);
        QVERIFY(trace.find("теперь устройство 5") != std::string::npos);
    }

    // What F9 reads, F10 sends back unchanged: records, blocks, processing, device number and
    // external acknowledgement come out of the window as they went in.
    void readThenWriteGivesTheDeviceWhatItHeld() {
        test::Image image = test::blankImage(0x25);
        test::putBytes(image, 0, {0x41, 0x02, 0x00, 0x85});  // input 1: cell 1, МР №1 output 2
        image[4 * 12] = 0x20;                                // input 13 normally open
        test::putBytes(image, 4 * 16, {blockTypeCode(BlockType::And), 0x81, 0x42});
        test::putBytes(image, kProcessingMaskOffset, {0x01, 0x10});
        const std::string imageFile = (rig_->dir / "device.bin").string();
        QVERIFY(!sim::saveImageFile(imageFile, image));
        auto sim = startDevice({"--variant", "12/4", "--image", QString::fromStdString(imageFile)});
        QVERIFY(sim);
        choosePortDevice(6);
        form().setAccessLevel([] { return 1; });
        rig_->ui.answers = {MsgAnswer::Yes, MsgAnswer::No};  // send unchanged data, no confirming

        form().AInPort->trigger();
        form().AOutPort->trigger();

        QCOMPARE(rig_->boxTexts(), (QStringList{"Данные не были изменены.Передавать?",
                                                "Данные переданы. Запросить подтверждение?"}));
        const std::vector<std::string> frames = test::tracedFrames(sim->stop(), "<-");
        QCOMPARE(frames.size(), 4u);
        std::string sent;
        for (const std::uint8_t byte : image)
            sent += QString::asprintf(" %02X", byte).toStdString();
        QCOMPARE(frames[3].substr(0, 5), std::string("06 45"));
        QCOMPARE(frames[3].substr(5, sent.size()), sent);
    }

    // A file carrying device number 32, which fits the device byte but no request reaches:
    // the open repairs it to 1, the boxes show 1, and F10 gives the device number 1, as shown.
    void writeOfAFileWithDeviceNumber32GivesTheDeviceNumber1() {
        auto sim = startDevice({"--variant", "12/4", "--address", "3"});
        QVERIFY(sim);
        const SchemeFileContents file = test::blankScheme(12, 4, 0x1F);
        const std::filesystem::path path = rig_->dir / "device32.dun";
        test::writeBytes(path, encodeSchemeFile(file));
        form().setAccessLevel([] { return 1; });
        rig_->ui.answers = {MsgAnswer::Ok, MsgAnswer::Yes, MsgAnswer::No};
        form().openSchemeFile(path.string());
        QCOMPARE(form().CBoxUstr->currentText(), QString("1"));
        QCOMPARE(form().CBoxUstrZ->currentText(), QString("1"));
        choosePortDevice(3);

        form().AOutPort->trigger();

        QCOMPARE(rig_->boxTexts(), (QStringList{"при чтении БД обнаружены и исправлены ошибки",
                                                "Данные не были изменены.Передавать?",
                                                "Данные переданы. Запросить подтверждение?"}));
        QCOMPARE(form().windowTitle(), QString("Программатор ДУН-7 устройство 1"));
        QCOMPARE(form().progDun.portDeviceIndex, 0);
        const std::string trace = sim->stop();
        QCOMPARE(framesReceived(trace), (QStringList{"03 11", "03 45"}));
        QVERIFY(trace.find("теперь устройство 1") != std::string::npos);
    }

    // The closing questions' "send" runs the write command as from the menu.
    void closingQuestionsSendThroughTheWriteCommand() {
        rig_.reset();
        test::WindowRig<> rig({.program = true, .machinePort = true});
        TForm1& form = rig.form();
        test::ScriptedUi& ui = rig.ui;
        test::SimProcess sim(
            {"--variant", "12/4", "--address", "1", "--trace", "--name", "transfer-closing"});
        QVERIFY(!sim.portPath().empty());
        form.comPort.portName = sim.portPath();
        form.comPort.setPortSelected(true);
        rig.createScheme("12", "4");
        rig.app().session().accessLevel = 1;
        form.progDun.modified = 1;

        // Save: no; send: yes; confirmation: no; then the final notice.
        ui.answers = {MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::No};
        rig.app().lifecycle().FormClose();

        QCOMPARE(ui.boxes.size(), 4u);
        QCOMPARE(QString::fromStdString(ui.boxes[2].text),
                 QString("Данные переданы. Запросить подтверждение?"));
        QCOMPARE(framesReceived(sim.stop()), (QStringList{"01 11", "01 45"}));
    }
};

QTEST_MAIN(DeviceTransferTest)
#include "device_transfer_test.moc"
