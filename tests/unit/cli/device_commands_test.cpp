/*
 * Tests the dun7ctl device commands identify, read and write against a DeviceRig whose scripted
 * port answers with queued reply frames and records every frame written. Each case queues replies,
 * runs a command with its arguments and checks the exit code, stdout, stderr, the requests sent
 * and the files left behind. scheme12x4 supplies both the image a device returns and the file a
 * write sends, and hex renders a reply the way the trace prints frames. A case that queues fewer
 * replies than the command sends requests leaves the later requests unanswered, which the commands
 * report as a device that does not answer.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "cli/device_batch_summary.h"
#include "device_rig.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7::test {
namespace {

using Requests = std::vector<std::pair<int, int>>;

// Variant 12/4, nothing to repair: input 1 warns on cell 1 and switches output 2 of "МР №1"
// after 5 s with blocking, and is processed.
SchemeFileContents scheme12x4(std::uint8_t deviceByte) {
    // Starts from a blank 12/4 scheme carrying the given device byte, so every test states its own
    // device byte and the rest of the image stays the same across tests.
    SchemeFileContents file = blankScheme(12, 4, deviceByte);
    // The four-byte record at offset 0 belongs to input 1; the repair tests write input 3's record
    // at offset 4 * 2.
    putBytes(file, 0, {0x41, 0x02, 0x00, 0x85});
    file.image[kProcessingMaskOffset] = 0x01;
    return file;
}

// Renders bytes as two uppercase hex digits each, joined by single spaces with none leading or
// trailing, so {0x01, 0x11} gives "01 11", the form the trace prints after "CRC ok".
std::string hex(const Bytes& bytes) {
    std::string text;
    for (std::uint8_t b : bytes) {
        char digits[4];
        // Four chars hold the two digits and the terminator, and snprintf never writes past sizeof
        // digits.
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += (text.empty() ? "" : " ") + std::string(digits);
    }
    return text;
}

// Only the outcome and, for a completed transfer, the confirmation result decide the code. A
// completed transfer whose confirmation was asked and came back as anything but kLinkOk, here 6 or
// kLinkNoReply, exits as a link failure even though the data went through, and NotStarted exits as
// a bad file.
TEST(DeviceExitCode, FollowsHowTheTransferEnded) {
    struct Case {
        TransferResult result;
        int exitCode;
    } cases[] = {
        {{TransferOutcome::Completed}, ctl::kExitDone},
        {{TransferOutcome::Completed, kLinkOk, true, kLinkOk}, ctl::kExitDone},
        {{TransferOutcome::Completed, kLinkOk, true, 6}, ctl::kExitLink},
        {{TransferOutcome::Completed, kLinkOk, true, kLinkNoReply}, ctl::kExitLink},
        {{TransferOutcome::LinkFailed, kLinkCrcError}, ctl::kExitLink},
        {{TransferOutcome::ForeignDevice}, ctl::kExitDevice},
        {{TransferOutcome::VariantMismatch}, ctl::kExitDevice},
        {{TransferOutcome::VariantRefused}, ctl::kExitDevice},
        {{TransferOutcome::NotStarted}, ctl::kExitBadFile},
    };
    for (const Case& c : cases) {
        // The rows carry no name, so the streamed outcome and confirmation result identify a
        // failing row.
        EXPECT_EQ(ctl::transferExitCode(c.result), c.exitCode)
            << static_cast<int>(c.result.outcome) << " confirm " << c.result.confirmResult;
    }
}

// Every refusal leaves stdout empty and names device 3, but only the link failures also name the
// port. A reply with a status other than 0 gets the same refusal as a device of another kind, and
// an exception reply reports its code as two hex digits.
TEST(DeviceIdentify, RefusalsOfTheDeviceAndTheLink) {
    struct Case {
        const char* name;
        std::vector<Bytes> replies;
        int exitCode;
        const char* message;
    } cases[] = {
        {"another kind",
         {foreignIdentifyReply()},
         ctl::kExitDevice,
         "dun7ctl: устройство 3 - не ДУН\n"},
        {"status not 0",
         {identifyReply(12, 4, 2)},
         ctl::kExitDevice,
         "dun7ctl: устройство 3 - не ДУН\n"},
        {"no such variant",
         {identifyReply(12, 5)},
         ctl::kExitDevice,
         "dun7ctl: устройство 3 сообщает исполнение 12/5, которого нет\n"},
        {"silent", {}, ctl::kExitLink, "dun7ctl: устройство 3 /dev/ttyS1 не отвечает на запрос\n"},
        {"refused function",
         {exceptionReply(kFnIdentify, 1)},
         ctl::kExitLink,
         "dun7ctl: устройство 3 /dev/ttyS1 ошибка обмена 01\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig per case, so no reply queued for one case is left over for the next.
        DeviceRig rig;
        for (const Bytes& reply : c.replies) queueReply(rig.port, reply);
        const CtlRun run = rig.run(ctl::runIdentify, {"--port", "/dev/ttyS1", "--device", "3"});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.message);
        EXPECT_TRUE(run.out.empty());
    }
}

// The trace shows each reply as one line, before the message about it, timed from the start
// of the session: the request after the 25 ms pause before it.
TEST(DeviceIdentify, TraceShowsEveryFrameInOrderWithTheMessages) {
    // The scripted reply takes no clock time, so it is stamped 25.0 ms like the request it
    // answers.
    DeviceRig rig;
    queueReply(rig.port, foreignIdentifyReply());
    const CtlRun run =
        rig.run(ctl::runIdentify, {"--port", "/dev/ttyS1", "--device", "1", "--trace"});
    EXPECT_EQ(run.exitCode, ctl::kExitDevice);
    // The reply line is built with hex, so it follows whatever foreignIdentifyReply returns;
    // address 1 and function 17 lead the four-byte request.
    EXPECT_EQ(linesOf(run.err),
              (std::vector<std::string>{
                  "     25.0 ms -> адрес 1, идентификация (17), 4 байт, CRC ok  01 11 C0 2C",
                  "     25.0 ms <- адрес 1, идентификация (17), 13 байт, CRC ok  " +
                      hex(foreignIdentifyReply()),
                  "dun7ctl: устройство 1 - не ДУН",
              }));
}

// Fixture for read: each test asks device 6 on /dev/ttyS1 and writes read.dun inside its own
// temporary folder.
class DeviceReadTest : public ::testing::Test {
protected:
    std::string outputPath() const { return (dir_ / "read.dun").string(); }
    CtlRun read(const std::string& output) {
        return rig_.run(ctl::runRead, {"--port", "/dev/ttyS1", "--device", "6", "-o", output});
    }

    TempDir dir_;
    DeviceRig rig_;
};

// The file is what the programmer saves right after the read: the device number and external
// acknowledgement rebuilt from the device byte (its top bits dropped), blank labels.
TEST_F(DeviceReadTest, WritesTheFileTheProgrammerWouldSave) {
    // 0xE5 with its top bits dropped is 0x25, the byte that the expected file below is built with.
    Image device = scheme12x4(0).image;
    device[kDeviceByteOffset] = 0xE5;
    queueReply(rig_.port, identifyReply(12, 4));
    queueReply(rig_.port, imageReply(device));

    const CtlRun run = read(outputPath());

    ASSERT_EQ(run.exitCode, ctl::kExitDone) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    // Two requests to address 6: identify (17), then function 68, whose reply carries the image.
    EXPECT_EQ(rig_.requests(), (Requests{{6, 17}, {6, 68}}));
    // The saved file is compared byte for byte with a freshly encoded scheme, so the header and
    // labels must match exactly, not just the image.
    EXPECT_EQ(readBytes(outputPath()), encodeSchemeFile(scheme12x4(0x25)));
}

TEST_F(DeviceReadTest, RepairIsReportedAndTheRepairedSchemeSaved) {
    SchemeFileContents expected = scheme12x4(0x05);
    Image device = expected.image;
    // Offset 4 * 2 is where input 3's four-byte record starts, counting from input 1's at offset
    // 0.
    device[4 * 2] = 0x40;  // input 3 warns, but on no cell
    queueReply(rig_.port, identifyReply(12, 4));
    queueReply(rig_.port, imageReply(device));

    const CtlRun run = read(outputPath());

    EXPECT_EQ(run.exitCode, ctl::kExitDone);
    const std::vector<std::string> lines = linesOf(run.err);
    // Exactly two lines: the heading and one line for the repaired input.
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_EQ(lines[0], "Ошибка: при чтении БД обнаружены и исправлены ошибки");
    EXPECT_TRUE(lines[1].starts_with("  Вход 3")) << lines[1];
    // The file equals the scheme without the injected 0x40, so the repaired scheme is saved, not
    // the raw device image.
    EXPECT_EQ(readBytes(outputPath()), encodeSchemeFile(expected));
}

TEST_F(DeviceReadTest, OutputThatCannotBeWrittenIsAFileError) {
    // The parent folder does not exist, and the command must not create it.
    const std::string output = (dir_ / "missing" / "read.dun").string();
    queueReply(rig_.port, identifyReply(12, 4));
    queueReply(rig_.port, imageReply(scheme12x4(0x05).image));
    const CtlRun run = read(output);
    EXPECT_EQ(run.exitCode, ctl::kExitBadFile);
    EXPECT_EQ(run.err, "dun7ctl: " + output + ": Файл не удается создать: папка не существует\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

// A folder, or a name that says it is one, is no file for one device: told before the device
// is asked, with the name a batch would have used.
TEST_F(DeviceReadTest, FolderForOneDeviceIsRefusedBeforeTheRead) {
    // The existing folder with and without a trailing slash, and a nonexistent name ending in a
    // slash.
    const std::string folders[] = {dir_.path().string(), dir_.path().string() + "/",
                                   (dir_ / "new").string() + "/"};
    for (const std::string& output : folders) {
        SCOPED_TRACE(output);
        DeviceRig rig;
        const CtlRun run =
            rig.run(ctl::runRead, {"--port", "/dev/ttyS1", "--device", "6", "-o", output});
        EXPECT_EQ(run.exitCode, ctl::kExitBadFile);
        EXPECT_EQ(run.err, "dun7ctl: " + output +
                               ": папка, а для одного устройства -o называет файл, например " +
                               ctl::batchFilePath(output, 6) + "\n");
        // No port was opened, so the refusal came before any traffic to the device.
        EXPECT_TRUE(rig.port.opens.empty());
    }
    // A nonexistent name with a trailing slash is not created as a folder either.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "new"));
}

TEST_F(DeviceReadTest, FailedReadLeavesTheOldFile) {
    // Three placeholder bytes stand for an earlier file that must survive the failed read.
    writeBytes(outputPath(), {1, 2, 3});
    // Only the identify reply is queued, so the image request goes unanswered.
    queueReply(rig_.port, identifyReply(12, 4));
    const CtlRun run = read(outputPath());
    EXPECT_EQ(run.exitCode, ctl::kExitLink);
    EXPECT_EQ(run.err, "dun7ctl: устройство 6 /dev/ttyS1 не отвечает на запрос\n");
    EXPECT_EQ(readBytes(outputPath()), (Bytes{1, 2, 3}));
}

// The refusal names what the device reported, not the scheme's code put back afterwards.
TEST_F(DeviceReadTest, AVariantThatDoesNotExistIsNamedAsReported) {
    Image device = scheme12x4(0x05).image;
    // The reported variant 7/7 differs from the 12/4 scheme in the image, and the message must
    // name 7/7.
    queueReply(rig_.port, identifyReply(7, 7));
    queueReply(rig_.port, imageReply(device));
    const CtlRun run = read(outputPath());
    EXPECT_EQ(run.exitCode, ctl::kExitDevice);
    EXPECT_EQ(run.err, "dun7ctl: устройство 6 сообщает исполнение 7/7, которого нет\n");
    // No file is written when the variant is refused.
    EXPECT_FALSE(std::filesystem::exists(outputPath()));
}

class DeviceWriteTest : public ::testing::Test {
protected:
    // The scheme is sent to the device now at number 2.
    CtlRun write(DeviceRig& rig, const SchemeFileContents& file, bool confirm) {
        // The scheme is written fresh into the fixture's folder on each call, and its path follows
        // the line options.
        const std::string path = writeScheme(dir_, "scheme.dun", file);
        std::vector<std::string> args = {"--port", "/dev/ttyS1", "--device", "2", path};
        if (confirm) args.push_back("--confirm");
        return rig.run(ctl::runWrite, args);
    }
    // Frame 1 is the second request, the one after identify; its first two bytes are address and
    // function code, so the image starts at offset 2. at throws if fewer than two frames went out,
    // which is why callers check the request count first.
    static Image sentImage(const DeviceRig& rig) {
        Image image{};
        std::copy_n(rig.port.writes.at(1).begin() + 2, kImageSize, image.begin());
        return image;
    }

    TempDir dir_;
};

// Every case sends scheme12x4(0x24) to device 2. The new-number line comes before identification,
// so even the refused cases print it. Confirmation goes to the new number 5, and a refusal of
// either kind stops before the image is sent.
TEST_F(DeviceWriteTest, OutcomesOfTheWriteProcedure) {
    struct Case {
        const char* name;
        bool confirm;
        std::vector<Bytes> replies;
        Requests requests;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {"no confirmation asked",
         false,
         {identifyReply(12, 4)},
         {{2, 17}, {2, 69}},
         ctl::kExitDone,
         "устройство 2 получит номер 5\nустройство 2: данные переданы, новый номер 5\n",
         ""},
        {"confirmed at the new number",
         true,
         {identifyReply(12, 4), confirmReply(5)},
         {{2, 17}, {2, 69}, {5, 14}},
         ctl::kExitDone,
         "устройство 2 получит номер 5\nустройство 2: данные переданы, новый номер 5\n"
         "устройство 5: запись подтверждена\n",
         ""},
        {"still busy",
         true,
         {identifyReply(12, 4), exceptionReply(kFnConfirmWrite, 6)},
         {{2, 17}, {2, 69}, {5, 14}},
         ctl::kExitLink,
         "устройство 2 получит номер 5\nустройство 2: данные переданы, новый номер 5\n",
         "dun7ctl: устройство 5 /dev/ttyS1 Идет запись базы данных. Ждите.\n"},
        {"another variant",
         true,
         {identifyReply(12, 22)},
         {{2, 17}},
         ctl::kExitDevice,
         "устройство 2 получит номер 5\n",
         "dun7ctl: Передаваемая конфигурация\nне соответствует существующей: устройство 2 "
         "исполнения 12/22, файл исполнения 12/4\n"},
        {"another kind",
         true,
         {foreignIdentifyReply()},
         {{2, 17}},
         ctl::kExitDevice,
         "устройство 2 получит номер 5\n",
         "dun7ctl: устройство 2 - не ДУН\nДанные не переданы\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRig rig;
        for (const Bytes& reply : c.replies) queueReply(rig.port, reply);

        // Device 5 with external acknowledgement.
        const CtlRun run = write(rig, scheme12x4(0x24), c.confirm);

        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(rig.requests(), c.requests);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        // Only cases that got past identify sent an image to check.
        if (c.requests.size() > 1) {
            EXPECT_EQ(sentImage(rig), scheme12x4(0x24).image);
        }
    }
}

// Opened as the programmer opens it: the repair is reported and the repaired records are sent.
TEST_F(DeviceWriteTest, RepairedFileIsReportedAndSentRepaired) {
    DeviceRig rig;
    // Device byte 0x01 with a defective input-3 record; after repair the sent image must equal the
    // clean scheme12x4(0x01).
    SchemeFileContents file = scheme12x4(0x01);
    // 0x40 followed by zeros in input 3's record, the same defect the read test injects.
    putBytes(file, 4 * 2, {0x40, 0, 0, 0});
    queueReply(rig.port, identifyReply(12, 4));

    const CtlRun run = write(rig, file, false);

    EXPECT_EQ(run.exitCode, ctl::kExitDone);
    EXPECT_TRUE(
        run.err.starts_with("Ошибка: при чтении БД обнаружены и исправлены ошибки\n  Вход 3"))
        << run.err;
    // The sent image is the repaired one, identical to the scheme without the defect.
    EXPECT_EQ(sentImage(rig), scheme12x4(0x01).image);
}

TEST_F(DeviceWriteTest, FileThatIsNoSchemeIsRefusedBeforeTheLineIsUsed) {
    DeviceRig rig;
    const std::string path = (dir_ / "short.dun").string();
    // A six-byte file is refused as a scheme, so the port is never opened.
    writeBytes(path, {0, 12, 4, 0, 1, 2});
    const CtlRun run = rig.run(ctl::runWrite, {"--port", "/dev/ttyS1", "--device", "2", path});
    EXPECT_EQ(run.exitCode, ctl::kExitBadFile);
    // Only the file path followed by ": " is checked; the rest of the message is not pinned.
    EXPECT_TRUE(contains(run.err, path + ": ")) << run.err;
    EXPECT_TRUE(rig.port.opens.empty());
}

}  // namespace
}  // namespace dun7::test
