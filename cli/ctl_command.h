#pragma once

#include <ostream>
#include <span>
#include <string>

namespace dun7::ctl {

// Exit codes of dun7ctl.
inline constexpr int kExitDone = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitBadFile = 2;  // file unreadable or not a scheme file
inline constexpr int kExitFound = 3;    // `check` found records to repair, `diff` differences
inline constexpr int kExitLink = 4;     // link failure
inline constexpr int kExitDevice = 5;   // not a device of this family, or another variant
inline constexpr int kExitVerify = 6;   // `write --verify`: the device holds something else

// The arguments after the command name.
using Args = std::span<const std::string>;

// What every command gets: its arguments and the two output streams.
struct Io {
    std::ostream& out;
    std::ostream& err;
};

// Synopses, for the usage text and for a command's own complaint about its arguments.
inline constexpr const char* kShowSynopsis = "show FILE [--json | --textconv]";
inline constexpr const char* kCheckSynopsis = "check FILE";
inline constexpr const char* kDiffSynopsis = "diff A B";
inline constexpr const char* kExportSynopsis = "export FILE [--json]";
inline constexpr const char* kImportSynopsis = "import JSON -o FILE";
inline constexpr const char* kReportSynopsis = "report FILE [--format text|csv|json|md]";

// Prints "использование: dun7ctl " and the synopsis to err; returns kExitUsage.
int usageError(Io io, const char* synopsis);

// The scheme file commands; each returns the program's exit code.
int runShow(Args args, Io io);
int runCheck(Args args, Io io);
int runDiff(Args args, Io io);
int runExport(Args args, Io io);
int runImport(Args args, Io io);
int runReport(Args args, Io io);

}  // namespace dun7::ctl
