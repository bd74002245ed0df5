#include <gtest/gtest.h>

#include "cli/line_options.h"
#include "cli/port_name.h"
#include "device_rig.h"

namespace dun7::test {
namespace {

using Command = int (*)(ctl::Args, ctl::Io, ctl::DeviceEnvironment&);

struct BadLine {
    const char* name;
    Command command;
    std::vector<std::string> args;
    const char* complaint;
    const char* synopsis;
};

TEST(DeviceOptions, BadCommandLinesAreRefusedBeforeThePortIsTouched) {
    const BadLine cases[] = {
        {"no port", ctl::runIdentify, {"--device", "3"}, "не задан --port", "identify"},
        {"no device", ctl::runIdentify, {"--port", "/dev/ttyS0"}, "не задан --device", "identify"},
        {"device 0", ctl::runIdentify, {"--port", "p", "--device", "0"}, "--device: 0", "identify"},
        {"device 32",
         ctl::runRead,
         {"--port", "p", "--device", "32", "-o", "f"},
         "--device: 32",
         "read"},
        {"rate off the list",
         ctl::runIdentify,
         {"--port", "p", "--device", "1", "--baud", "12345"},
         "--baud: 12345",
         "identify"},
        {"rate not a number",
         ctl::runIdentify,
         {"--port", "p", "--device", "1", "--baud", "9600x"},
         "--baud: 9600x",
         "identify"},
        {"pause 0",
         ctl::runIdentify,
         {"--port", "p", "--device", "1", "--pause", "0"},
         "--pause: 0",
         "identify"},
        {"pause 101",
         ctl::runWrite,
         {"--port", "p", "--device", "1", "f", "--pause", "101"},
         "--pause: 101",
         "write"},
        {"parity in lower case",
         ctl::runIdentify,
         {"--port", "p", "--device", "1", "--parity", "n"},
         "--parity: n",
         "identify"},
        {"three stop bits",
         ctl::runIdentify,
         {"--port", "p", "--device", "1", "--stop", "3"},
         "--stop: 3",
         "identify"},
        {"unknown option",
         ctl::runIdentify,
         {"--port", "p", "--device", "1", "--speed", "9600"},
         "неизвестный параметр --speed",
         "identify"},
        {"confirm outside write",
         ctl::runRead,
         {"--port", "p", "--device", "1", "-o", "f", "--confirm"},
         "неизвестный параметр --confirm",
         "read"},
        {"value missing",
         ctl::runIdentify,
         {"--device", "1", "--port"},
         "нет значения у --port",
         "identify"},
        {"read without output",
         ctl::runRead,
         {"--port", "p", "--device", "1"},
         "не задан -o",
         "read"},
        {"write without file",
         ctl::runWrite,
         {"--port", "p", "--device", "1"},
         "не задан файл схемы",
         "write"},
        {"two files",
         ctl::runWrite,
         {"--port", "p", "--device", "1", "a.dun", "b.dun"},
         "лишний аргумент b.dun",
         "write"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRig rig;
        const CtlRun run = rig.run(c.command, c.args);
        EXPECT_EQ(run.exitCode, ctl::kExitUsage);
        EXPECT_TRUE(contains(run.err, c.complaint)) << run.err;
        EXPECT_TRUE(contains(run.err, std::string("использование: dun7ctl ") + c.synopsis))
            << run.err;
        EXPECT_TRUE(run.out.empty());
        EXPECT_TRUE(rig.port.opens.empty());
        EXPECT_TRUE(rig.port.writes.empty());
    }
}

// The line options reach the port and the link: rate, parity, stop bits, the pause before the
// request, and the address.
TEST(DeviceOptions, LineOptionsReachThePortAndTheLink) {
    struct Case {
        std::vector<std::string> args;
        LineSettings settings;
        std::int64_t pauseMs;
    } cases[] = {
        {{"--port", "/dev/ttyS9", "--device", "9"}, {"/dev/ttyS9", 9600, Parity::None, 2}, 25},
        {{"--baud", "14400", "--parity", "E", "--device", "1", "--stop", "1", "--device", "9",
          "--pause", "7", "--port", "/dev/ttyUSB0"},
         {"/dev/ttyUSB0", 14400, Parity::Even, 1},
         7},
    };
    for (const Case& c : cases) {
        DeviceRig rig;
        queueReply(rig.port, identifyReply(24, 43));
        const CtlRun run = rig.run(ctl::runIdentify, c.args);

        EXPECT_EQ(run.exitCode, ctl::kExitDone) << run.err;
        EXPECT_EQ(run.out, "устройство 9: исполнение 24/43, ДУН-7\n");
        ASSERT_EQ(rig.port.opens.size(), 1u);
        const LineSettings& opened = rig.port.opens[0];
        EXPECT_EQ(opened, c.settings);
        EXPECT_EQ(rig.clock.sleeps, std::vector<std::int64_t>{c.pauseMs});
        EXPECT_EQ(rig.requests(), (std::vector<std::pair<int, int>>{{9, 17}}));
        EXPECT_FALSE(rig.port.isOpen()) << "the port is closed when the command ends";
    }
}

TEST(DeviceOptions, PortNamesResolveToPathsTheLinkOpens) {
    TempDir dir;
    std::filesystem::create_directories(dir / "registered");
    std::filesystem::create_directories(dir / "dev");
    writeBytes(dir / "dev" / "ttyUSB0", {});
    writeBytes(dir / "registered" / "ttyUSB0", {});
    writeBytes(dir / "dev" / "ttyACM1", {});
    const std::vector<std::string> folders = {(dir / "registered").string(),
                                              (dir / "dev").string()};
    const std::string cwd = std::filesystem::current_path().string();

    EXPECT_EQ(ctl::resolvePortName("ttyUSB0", folders), (dir / "registered" / "ttyUSB0").string())
        << "a registered device comes first";
    EXPECT_EQ(ctl::resolvePortName("ttyACM1", folders), (dir / "dev" / "ttyACM1").string());
    EXPECT_EQ(ctl::resolvePortName("COM3", folders), "COM3");
    EXPECT_EQ(ctl::resolvePortName("./links/../sim", folders), cwd + "/sim");
    EXPECT_EQ(ctl::resolvePortName("/dev/pts/4", folders), "/dev/pts/4");
}

// One line in the operator's language says it all: the programmer's message, the why and the
// remedy, in place of the window's box.
TEST(DeviceOptions, PortThatCannotBeOpenedIsALinkFailureSaidInOneLine) {
    struct Case {
        PortStatus refusal;
        std::string line;
    };
    const std::string start = "dun7ctl: /dev/ttyS7: невозможно открыть последовательный порт: ";
    const Case cases[] = {
        {PortStatus::failure("Permission denied", PortFault::AccessDenied, "dialout"),
         start + "нет прав на чтение и запись /dev/ttyS7; устройство принадлежит группе dialout: "
                 "выполните sudo usermod -aG dialout $USER и войдите в систему заново\n"},
        {PortStatus::failure("open failed"),
         start + "система не дала открыть /dev/ttyS7 (сообщение системы: open failed)\n"},
        {PortStatus::inUse("locked", PortHolder{"dun7prog", 1234}),
         start + "порт /dev/ttyS7 занят программой dun7prog (процесс 1234); закройте её и "
                 "повторите\n"},
    };
    for (const Case& c : cases) {
        DeviceRig rig;
        rig.port.failOpen = true;
        rig.port.openFailure = c.refusal;
        const CtlRun run = rig.run(ctl::runIdentify, {"--port", "/dev/ttyS7", "--device", "2"});
        EXPECT_EQ(run.exitCode, ctl::kExitLink);
        EXPECT_EQ(run.err, c.line);
        EXPECT_TRUE(rig.port.writes.empty());
    }
}

}  // namespace
}  // namespace dun7::test
