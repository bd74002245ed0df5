/*
 * Sorts the programmer's arguments into help, version, an error or a run with at most one scheme
 * file; help is looked for among all options before version is, so "-v -h" gives help.
 */
#include "shell/command_line.h"

#include <algorithm>

namespace dun7 {

namespace {

bool isOption(const std::string& arg) {
    // A lone "-" is a file name like any other.
    return arg.size() > 1 && arg.front() == '-';
}

}  // namespace

ProgrammerCommandLine parseProgrammerCommandLine(const std::vector<std::string>& args) {
    using Action = ProgrammerCommandLine::Action;
    // Only the first "--" ends the options; any later "--" counts as a file name.
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    for (auto it = args.begin(); it != optionsEnd; ++it) {
        if (*it == "--help" || *it == "-h") return {Action::Help, {}, {}};
    }
    for (auto it = args.begin(); it != optionsEnd; ++it) {
        if (*it == "--version" || *it == "-v") return {Action::Version, {}, {}};
    }

    ProgrammerCommandLine line;
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (it == optionsEnd) continue;
        // Past the first "--" a leading "-" no longer marks an option.
        if (it < optionsEnd && isOption(*it))
            return {Action::Error, {}, "неизвестный параметр " + *it};
        // One window shows one scheme.
        if (line.schemeFile) return {Action::Error, {}, "лишний аргумент " + *it};
        line.schemeFile = *it;
    }
    return line;
}

}  // namespace dun7
