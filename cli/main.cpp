// dun7ctl: the programmer's command-line companion. Each command is one entry of the table.
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ctl_command.h"

namespace {

using dun7::ctl::Args;
using dun7::ctl::Io;

struct Command {
    std::string_view name;
    const char* synopsis;
    int (*run)(Args, Io);
};

constexpr Command kCommands[] = {
    {"show", dun7::ctl::kShowSynopsis, dun7::ctl::runShow},
    {"check", dun7::ctl::kCheckSynopsis, dun7::ctl::runCheck},
    {"diff", dun7::ctl::kDiffSynopsis, dun7::ctl::runDiff},
};

void printUsage(std::ostream& out) {
    out << "использование:\n";
    for (const Command& command : kCommands) out << "  dun7ctl " << command.synopsis << '\n';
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
