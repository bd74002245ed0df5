// dun7ctl: the programmer's command-line companion. Each command is one entry of the table.
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ctl_command.h"

#if defined(DUN7CTL_WITH_SERIAL_PORT)
#include "cli/device_commands.h"
#include "cli/line_options.h"
#include "link/clock.h"
#include "platform/qt_serial_port.h"
#include "platform/serial_port_list.h"
#endif

namespace {

using dun7::ctl::Args;
using dun7::ctl::Io;

#if defined(DUN7CTL_WITH_SERIAL_PORT)
// The device commands on the machine's serial port and clock.
int onSerialPort(int (*command)(Args, Io, dun7::ctl::DeviceEnvironment&), Args args, Io io) {
    dun7::SerialPortRuntime runtime;
    dun7::QtSerialPortAdapter port;
    dun7::SteadyClock clock;
    dun7::ctl::DeviceEnvironment environment{
        port, clock, {dun7::virtualDeviceFolder(), "/dev"}, {}};
    return command(args, io, environment);
}

int identifyCommand(Args args, Io io) {
    return onSerialPort(dun7::ctl::runIdentify, args, io);
}
int readCommand(Args args, Io io) {
    return onSerialPort(dun7::ctl::runRead, args, io);
}
int writeCommand(Args args, Io io) {
    return onSerialPort(dun7::ctl::runWrite, args, io);
}
#endif

struct Command {
    std::string_view name;
    const char* synopsis;
    int (*run)(Args, Io);
};

constexpr Command kCommands[] = {
    {"show", dun7::ctl::kShowSynopsis, dun7::ctl::runShow},
    {"check", dun7::ctl::kCheckSynopsis, dun7::ctl::runCheck},
    {"diff", dun7::ctl::kDiffSynopsis, dun7::ctl::runDiff},
#if defined(DUN7CTL_WITH_SERIAL_PORT)
    {"identify", dun7::ctl::kIdentifySynopsis, identifyCommand},
    {"read", dun7::ctl::kReadSynopsis, readCommand},
    {"write", dun7::ctl::kWriteSynopsis, writeCommand},
#endif
};

void printUsage(std::ostream& out) {
    out << "использование:\n";
    for (const Command& command : kCommands) out << "  dun7ctl " << command.synopsis << '\n';
#if defined(DUN7CTL_WITH_SERIAL_PORT)
    out << dun7::ctl::kLineOptionsHelp << '\n';
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        printUsage(std::cout);
        return dun7::ctl::kExitDone;
    }
    for (const Command& command : kCommands) {
        if (!args.empty() && args[0] == command.name)
            return command.run(std::span(args).subspan(1), Io{std::cout, std::cerr});
    }
    if (!args.empty()) std::cerr << "dun7ctl: неизвестная команда " << args[0] << '\n';
    printUsage(std::cerr);
    return dun7::ctl::kExitUsage;
}
