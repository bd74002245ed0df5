// dun7ctl's device commands end to end: the real program against the real dun7sim on a
// pseudo-terminal.

#if defined(DUN7CTL_PATH)

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "model/fingerprint.h"
#include "model/records.h"
#include "process_run.h"
#include "scheme_builders.h"
#include "schemefile/scheme_file_layout.h"
#include "schemefile/scheme_value_file.h"
#include "sim_process.h"
#include "temp_dir.h"
#include "trace_lines.h"

namespace dun7 {
namespace {

using test::blankScheme;
using test::putBytes;
using test::SimProcess;
using test::tracedFrames;

using CtlRun = test::ProcessRun;
using test::contains;

CtlRun runCtl(const QStringList& args) {
    return test::runProcess(QStringLiteral(DUN7CTL_PATH), args);
}

// The requests the device received, from its trace.
std::vector<std::string> requestsReceived(const std::string& trace) {
    return tracedFrames(trace, "<-");
}

// 24/8, device 3 with external acknowledgement and both top bits of the device byte set;
// input 1 warns on cell 1 and switches output 2 of "МР №1" after 5 s with blocking, input 30
// (a relay-module input) raises the alarm on cell 3 and switches output 4 of "МР №2" after 20 s;
// block 1 ANDs input 1 with the inverted output of block 2; labels that no device keeps.
SchemeFileContents fixture24x8() {
    SchemeFileContents file = blankScheme(24, 8, 0xE2);
    putBytes(file, 0, {0x41, 0x02, 0x00, 0x85});
    putBytes(file, 4 * 29, {0x83, 0x00, 0x08, 0x42});
    putBytes(file, 4 * 32, {blockTypeCode(BlockType::And), 0x81, 0x42});
    putBytes(file, kProcessingMaskOffset, {0x01, 0x00, 0x00, 0x20});
    file.labels.inputs[0] = "Давление";
    file.labels.outputs[1] = "Сирена";
    return file;
}

// 12/22 for device 4 with external acknowledgement.
SchemeFileContents scheme12x22() {
    SchemeFileContents file = blankScheme(12, 22, 0x23);
    putBytes(file, 0, {0x41, 0x02, 0x00, 0x85});
    putBytes(file, 4 * 11, {0xC5, 0x01, 0x00, 0x00});
    putBytes(file, kProcessingMaskOffset, {0x01, 0x08});
    return file;
}

class Dun7ctlDevice : public ::testing::Test {
protected:
    // A device registered under a name of this test's own.
    QStringList simOptions(QStringList more) const {
        return more << QStringLiteral("--name") << QString::fromStdString(simName());
    }
    std::string simName() const {
        std::string name =
            std::string("ctl-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // parameterised tests
        return name;
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    std::string writeScheme(const char* name, const SchemeFileContents& file) const {
        EXPECT_TRUE(repairsOnLoad(file).empty()) << "the fixture needs no repair";
        test::writeBytes(path(name), encodeSchemeFile(file));
        return path(name);
    }
    static QStringList ctlArgs(std::initializer_list<std::string> args) {
        QStringList list;
        for (const std::string& arg : args) list << QString::fromStdString(arg);
        return list;
    }

    test::TempDir dir_;
};

TEST_F(Dun7ctlDevice, IdentifyByRegisteredNameWithTrace) {
    SimProcess sim(simOptions({"--variant", "24/62", "--address", "7"}));
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun run =
        runCtl(ctlArgs({"identify", "--port", simName(), "--device", "7", "--trace"}));

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "устройство 7: исполнение 24/62, ДУН-7\n");
    EXPECT_EQ(tracedFrames(run.err, "->"), std::vector<std::string>{"07 11 C3 8C"}) << run.err;
    const std::vector<std::string> replies = tracedFrames(run.err, "<-");
    ASSERT_EQ(replies.size(), 1u) << run.err;
    EXPECT_TRUE(replies[0].starts_with("07 11 03 18 3E 00 ")) << run.err;
    EXPECT_TRUE(contains(run.err, " <- адрес 7, идентификация (17), 8 байт, CRC ok  ")) << run.err;
}

TEST_F(Dun7ctlDevice, ReadWritesTheFileTheProgrammerWouldSave) {
    const std::string image = writeScheme("fixture.dun", fixture24x8());
    SimProcess sim(simOptions({"--image", QString::fromStdString(image)}));
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun run = runCtl(
        ctlArgs({"read", "--port", sim.portPath(), "--device", "3", "-o", path("read.dun")}));

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    SchemeFileContents expected = fixture24x8();
    expected.deviceByte = 0x22;
    expected.image[kDeviceByteOffset] = 0x22;
    expected.labels = SchemeLabels::blank(32);
    EXPECT_EQ(test::readBytes(path("read.dun")), encodeSchemeFile(expected));
}

// 6/4 for device 9: a relay-module input (input 7, grid slot 24) with an output and a delay in
// tens of seconds, and a NOR block over two inputs.
SchemeFileContents scheme6x4() {
    SchemeFileContents file = blankScheme(6, 4, 0x08);
    putBytes(file, 0, {0x81, 0x01, 0x00, 0x00});
    putBytes(file, 4 * 6, {0x62, 0x04, 0x00, 0x43});
    putBytes(file, 4 * 10,
             {blockTypeCode(BlockType::Nor), 0x81, 0x07, 0x00, 0x00, 0xC3, 0x08, 0x00, 0x00});
    putBytes(file, kProcessingMaskOffset, {0x41});
    return file;
}

// What a device can give back: labels never travel, and the device byte is rewritten from the
// device number and external acknowledgement.
SchemeFileContents withoutLabels(SchemeFileContents file) {
    file.deviceByte &= 0x3F;
    file.image[kDeviceByteOffset] = file.deviceByte;
    file.labels = SchemeLabels::blank(file.inputCount());
    return file;
}

struct RoundTrip {
    const char* name;
    SchemeFileContents (*file)();
    int deviceNumber;  // the number the file carries
};

// ctest lists the case by its name, not by a dump of its bytes.
void PrintTo(const RoundTrip& trip, std::ostream* os) {
    *os << trip.name;
}

class Dun7ctlRoundTrip : public Dun7ctlDevice, public ::testing::WithParamInterface<RoundTrip> {};

// The device takes the number the file carries; reading it there gives the file back.
TEST_P(Dun7ctlRoundTrip, WriteThenReadBackAtTheNewNumber) {
    const SchemeFileContents scheme = withoutLabels(GetParam().file());
    const std::string file = writeScheme("scheme.dun", scheme);
    const QString variant = QStringLiteral("%1/%2").arg(scheme.codePart1).arg(scheme.codePart2);
    SimProcess sim(simOptions({"--variant", variant, "--address", "1"}));
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun written =
        runCtl(ctlArgs({"write", "--port", sim.portPath(), "--device", "1", file}));
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const std::string number = std::to_string(GetParam().deviceNumber);
    EXPECT_EQ(written.out, "устройство 1 получит номер " + number +
                               "\nустройство 1: данные переданы, новый номер " + number + "\n");

    const CtlRun read =
        runCtl(ctlArgs({"read", "--port", sim.portPath(), "--device",
                        std::to_string(GetParam().deviceNumber), "-o", path("back.dun")}));
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(test::readBytes(path("back.dun")), test::readBytes(file));
}

INSTANTIATE_TEST_SUITE_P(Variants, Dun7ctlRoundTrip,
                         ::testing::Values(RoundTrip{"v6_4", scheme6x4, 9},
                                           RoundTrip{"v12_22", scheme12x22, 4},
                                           RoundTrip{"v24_8", fixture24x8, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dun7ctlDevice, ConfirmationGoesToTheNumberTheFileCarries) {
    const std::string file = writeScheme("scheme.dun", blankScheme(12, 4, 0x04));
    SimProcess sim(simOptions({"--variant", "12/4", "--address", "2", "--trace"}));
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun run =
        runCtl(ctlArgs({"write", "--port", sim.portPath(), "--device", "2", file, "--confirm"}));

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "устройство 5: запись подтверждена")) << run.out;
    const std::vector<std::string> requests = requestsReceived(sim.stop());
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0].starts_with("02 11"));
    EXPECT_TRUE(requests[1].starts_with("02 45"));
    EXPECT_EQ(requests[2], "05 0E 83 24");
}

TEST_F(Dun7ctlDevice, BusyConfirmationIsALinkFailure) {
    const std::string file = writeScheme("scheme.dun", blankScheme(12, 4, 0x00));
    SimProcess sim(simOptions({"--variant", "12/4", "--busy-ms", "10000"}));
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun run =
        runCtl(ctlArgs({"write", "--port", sim.portPath(), "--device", "1", file, "--confirm"}));

    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err,
              "dun7ctl: устройство 1 " + sim.portPath() + " Идет запись базы данных. Ждите.\n");
}

TEST_F(Dun7ctlDevice, ForeignDeviceIsNotRead) {
    SimProcess sim(simOptions({"--foreign"}));
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun run = runCtl(
        ctlArgs({"read", "--port", sim.portPath(), "--device", "1", "-o", path("read.dun")}));

    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(run.err, "dun7ctl: устройство 1 - не ДУН\nДанные не считаны\n");
    EXPECT_FALSE(std::filesystem::exists(path("read.dun")));
}

TEST_F(Dun7ctlDevice, VariantMismatchSendsOnlyTheIdentification) {
    const std::string file = writeScheme("scheme.dun", scheme12x22());
    SimProcess sim(simOptions({"--variant", "12/4", "--trace"}));
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun run = runCtl(ctlArgs({"write", "--port", sim.portPath(), "--device", "1", file}));

    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(run.err,
              "dun7ctl: Передаваемая конфигурация\nне соответствует существующей: "
              "устройство 1 исполнения 12/4, файл исполнения 12/22\n");
    EXPECT_EQ(requestsReceived(sim.stop()), std::vector<std::string>{"01 11 C0 2C"});
}

// --verify reads the image back: the proof with its fingerprint when the device stored what
// was sent, the difference in the programmer's words (exit 6) when it stored something else.
TEST_F(Dun7ctlDevice, WriteVerifyProvesWhatTheDeviceStored) {
    const SchemeFileContents scheme = withoutLabels(fixture24x8());
    const std::string file = writeScheme("scheme.dun", scheme);
    const std::string fingerprint = configurationFingerprint(scheme.image);
    {
        SimProcess sim(simOptions({"--variant", "24/8", "--address", "3"}));
        ASSERT_FALSE(sim.portPath().empty());
        const CtlRun run =
            runCtl(ctlArgs({"write", "--port", sim.portPath(), "--device", "3", file, "--verify"}));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out,
                  "устройство 3: данные переданы\n"
                  "устройство 3: записанное совпадает с переданным, отпечаток " +
                      fingerprint + "\n");
    }
    {
        SimProcess sim(
            simOptions({"--variant", "24/8", "--address", "3", "--fault", "corrupt-store"}));
        ASSERT_FALSE(sim.portPath().empty());
        const CtlRun run = runCtl(ctlArgs(
            {"write", "--port", sim.portPath(), "--device", "3", file, "--confirm", "--verify"}));
        EXPECT_EQ(run.exitCode, 6) << run.err;
        EXPECT_TRUE(contains(run.err, "устройство 3: записанное отличается от переданного"))
            << run.err;
        // "Вход 1: МР №1 ..." after the lines of the write itself.
        const std::size_t line = run.out.find("\nВход 1: ");
        ASSERT_NE(line, std::string::npos) << run.out;
        EXPECT_TRUE(contains(run.out.substr(line), "МР №1")) << run.out;
    }
}

// The device against a file, in either order of the arguments; labels are not compared.
TEST_F(Dun7ctlDevice, DiffComparesTheDeviceWithTheFile) {
    const std::string image = writeScheme("fixture.dun", fixture24x8());
    SchemeFileContents other = fixture24x8();
    putBytes(other, 3, {0x8A});  // input 1: delay 10 s instead of 5 s
    other.labels.outputs[1] = "Гудок";
    const std::string changed = writeScheme("changed.dun", other);
    SimProcess sim(simOptions({"--image", QString::fromStdString(image)}));
    ASSERT_FALSE(sim.portPath().empty());
    const std::string note = "реквизиты не сравниваются: прибор их не хранит\n";

    const CtlRun same = runCtl(ctlArgs({"diff", image, "--port", sim.portPath(), "--device", "3"}));
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, note);

    const CtlRun differs =
        runCtl(ctlArgs({"diff", "--port", sim.portPath(), "--device", "3", changed}));
    EXPECT_EQ(differs.exitCode, 3) << differs.err;
    ASSERT_TRUE(differs.out.starts_with(note)) << differs.out;
    EXPECT_EQ(differs.out.substr(note.size()), "Вход 1: задержка 10 с -> 5 с\n");
}

// Five requests, each given up after the line's time-out: about eight seconds.
TEST_F(Dun7ctlDevice, SilentDeviceIsALinkFailure) {
    SimProcess sim(simOptions({"--fault", "silent"}));
    ASSERT_FALSE(sim.portPath().empty());

    const CtlRun run = runCtl(ctlArgs({"identify", "--port", sim.portPath(), "--device", "1"}));

    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err, "dun7ctl: устройство 1 " + sim.portPath() + " не отвечает на запрос\n");
}

}  // namespace
}  // namespace dun7

#endif
