/*
 * Tests how the device commands read their command line and reach the serial line. Bad options are
 * refused with a usage error before the port is opened or written, and valid line options reach
 * the opened port and the clock. --retries and --timeout bound the wait for a silent device,
 * --json turns the result into one object on stdout, and port names either resolve to paths or
 * produce a one-line explanation of why they cannot be opened. Each case runs a command through a
 * fresh DeviceRig and checks the port's recorded opens and writes alongside the command's output.
 */
#include <gtest/gtest.h>

#include "cli/line_options.h"
#include "cli/port_name.h"
#include "device_rig.h"

namespace dun7::test {
namespace {

using Command = int (*)(ctl::Args, ctl::Io, ctl::DeviceEnvironment&);

// One refused command line: a fragment stderr must contain and the command name the usage line
// must show.
struct BadLine {
    const char* name;
    Command command;
    std::vector<std::string> args;
    const char* complaint;
    const char* synopsis;
};

// Device numbers 0 and 32 and pauses 0 and 101 are each refused. Parity letters are case
// sensitive, --confirm is unknown outside write, and an option left without a value at the end of
// the line is its own error.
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
        // Every bad line exits with kExitUsage and prints both the complaint and the command's
        // usage line on stderr.
        const CtlRun run = rig.run(c.command, c.args);
        EXPECT_EQ(run.exitCode, ctl::kExitUsage);
        EXPECT_TRUE(contains(run.err, c.complaint)) << run.err;
        EXPECT_TRUE(contains(run.err, std::string("использование: dun7ctl ") + c.synopsis))
            << run.err;
        EXPECT_TRUE(run.out.empty());
        // Neither opened nor written: options are checked before the port is touched.
        EXPECT_TRUE(rig.port.opens.empty());
        EXPECT_TRUE(rig.port.writes.empty());
    }
}

// The line options reach the port and the link: rate, parity, stop bits, the pause before the
// request, and the address.
TEST(DeviceOptions, LineOptionsReachThePortAndTheLink) {
    // The first case shows the defaults of 9600 baud, no parity, two stop bits and a 25 ms pause.
    // The second sets every option, with --port last, so option order does not matter.
    struct Case {
        std::vector<std::string> args;
        LineSettings settings;
        std::int64_t pauseMs;
    } cases[] = {
        {{"--port", "/dev/ttyS9", "--device", "9"}, {"/dev/ttyS9", 9600, Parity::None, 2}, 25},
        {{"--baud", "14400", "--parity", "E", "--stop", "1", "--device", "9", "--pause", "7",
          "--port", "/dev/ttyUSB0"},
         {"/dev/ttyUSB0", 14400, Parity::Even, 1},
         7},
    };
    for (const Case& c : cases) {
        DeviceRig rig;
        // Identify answers with variant 24/43, which the output names ДУН-7.
        queueReply(rig.port, identifyReply(24, 43));
        const CtlRun run = rig.run(ctl::runIdentify, c.args);

        EXPECT_EQ(run.exitCode, ctl::kExitDone) << run.err;
        EXPECT_EQ(run.out, "устройство 9: исполнение 24/43, ДУН-7\n");
        ASSERT_EQ(rig.port.opens.size(), 1u);
        const LineSettings& opened = rig.port.opens[0];
        EXPECT_EQ(opened, c.settings);
        // The clock records exactly one sleep, the pause before the single identify request.
        EXPECT_EQ(rig.clock.sleeps, std::vector<std::int64_t>{c.pauseMs});
        EXPECT_EQ(rig.requests(), (std::vector<std::pair<int, int>>{{9, 17}}));
        EXPECT_FALSE(rig.port.isOpen()) << "the port is closed when the command ends";
    }
}

// --retries and --timeout set how long a silent device is waited for: the attempts at it and
// the fixed part of each read's wait (a header read also gets 100 ms per byte). The defaults
// are the programmer's: five attempts of 25 + 1300 + 300 ms.
TEST(DeviceOptions, RetriesAndTimeoutBoundTheWaitForASilentDevice) {
    // With --timeout 200 the middle term of each attempt falls from 1300 to 500, which is 200 plus
    // the same 300 that stands on top of the timeout in the default 1300. The 25 ms pause and the
    // last 300 stay unchanged.
    struct Case {
        std::vector<std::string> more;
        std::size_t attempts;
        std::int64_t elapsedMs;
    } cases[] = {
        {{}, 5, 5 * (25 + 1300 + 300)},
        {{"--retries", "2"}, 2, 2 * (25 + 1300 + 300)},
        {{"--timeout", "200", "--retries", "1"}, 1, 25 + 500 + 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.more));
        DeviceRig rig;
        std::vector<std::string> args = {"--port", "/dev/ttyS9", "--device", "3"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const CtlRun run = rig.run(ctl::runIdentify, args);
        EXPECT_EQ(run.exitCode, ctl::kExitLink);
        // Each attempt writes one request frame, so the write count equals the number of attempts.
        EXPECT_EQ(rig.port.writes.size(), c.attempts);
        // The elapsed time is read off the fake clock, so it matches the sum exactly.
        EXPECT_EQ(rig.clock.now, c.elapsedMs);
    }
}

// --json on a single-device command: one object on stdout, the usual line on stderr.
TEST(DeviceOptions, JsonOnASingleDeviceIsOneObject) {
    // A successful identify prints the object on stdout and the usual line on stderr.
    DeviceRig rig;
    queueReply(rig.port, identifyReply(24, 43));
    const CtlRun run =
        rig.run(ctl::runIdentify, {"--port", "/dev/ttyS9", "--device", "9", "--json"});
    EXPECT_EQ(run.exitCode, ctl::kExitDone) << run.err;
    EXPECT_EQ(run.out,
              "{\n  \"device\": 9,\n  \"result\": \"ok\",\n  \"exitCode\": 0,\n"
              "  \"variant\": \"24/43\",\n  \"message\": \"ДУН-7\"\n}\n");
    EXPECT_EQ(run.err, "устройство 9: исполнение 24/43, ДУН-7\n");

    // A silent device with one attempt still prints an object, with result link-failure, exit code
    // 4 and the no-reply message.
    DeviceRig silent;
    const CtlRun failed = silent.run(
        ctl::runIdentify, {"--port", "/dev/ttyS9", "--device", "9", "--json", "--retries", "1"});
    EXPECT_EQ(failed.exitCode, ctl::kExitLink);
    EXPECT_TRUE(contains(failed.out, "\"result\": \"link-failure\",\n  \"exitCode\": 4"))
        << failed.out;
    EXPECT_TRUE(contains(failed.out, "\"message\": \"устройство 9 /dev/ttyS9 не отвечает"))
        << failed.out;
}

TEST(DeviceOptions, PortNamesResolveToPathsTheLinkOpens) {
    // Two folders searched in order, registered before dev; ttyUSB0 exists in both and ttyACM1
    // only in dev.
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
    // A bare name found in neither folder, like COM3, comes back unchanged. A relative path is
    // made absolute against the current directory with .. folded away, and an absolute path is
    // kept as is.
    EXPECT_EQ(ctl::resolvePortName("COM3", folders), "COM3");
    EXPECT_EQ(ctl::resolvePortName("./links/../sim", folders), cwd + "/sim");
    EXPECT_EQ(ctl::resolvePortName("/dev/pts/4", folders), "/dev/pts/4");
}

// One line in the operator's language says it all: the programmer's message, the why and the
// remedy, in place of the window's box.
TEST(DeviceOptions, PortThatCannotBeOpenedIsALinkFailureSaidInOneLine) {
    // Each kind of open refusal gets its own line on stderr, and each is a link failure: access
    // denied names the owning group, a plain failure quotes the system's message, and a port in
    // use names the holding program and process.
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
        // Nothing was written because the open failed.
        EXPECT_TRUE(rig.port.writes.empty());
    }
}

// A bare name is a registered dun7sim or a device file; found as neither, the likeliest cause
// is a virtual device that is not running. The name is shown as given, controls and all.
TEST(DeviceOptions, ABareNameFoundNowhereIsAVirtualDeviceNotRunning) {
    // An empty folder is the only search path, so neither name resolves.
    TempDir dir;
    const std::string tail =
        " не запущен, и устройства с таким именем нет; запустите dun7sim или назовите порт "
        "путём, например /dev/ttyUSB0\n";
    // The second name holds the control byte 0x1B, which the message shows escaped as \x1B rather
    // than raw.
    const std::pair<std::string, std::string> cases[] = {
        {"dun7sim-4",
         "dun7ctl: dun7sim-4: невозможно открыть последовательный порт: dun7sim "
         "dun7sim-4" +
             tail},
        {"bus\x1b[2J",
         "dun7ctl: bus\\x1B[2J: невозможно открыть последовательный порт: "
         "dun7sim bus\\x1B[2J" +
             tail},
    };
    for (const auto& [name, line] : cases) {
        DeviceRig rig;
        rig.portFolders = {dir.path().string()};
        const CtlRun run = rig.run(ctl::runIdentify, {"--port", name, "--device", "4"});
        EXPECT_EQ(run.exitCode, ctl::kExitLink);
        EXPECT_EQ(run.err, line);
        // The port is never opened, because the name fails to resolve first.
        EXPECT_TRUE(rig.port.opens.empty());
    }
}

}  // namespace
}  // namespace dun7::test
