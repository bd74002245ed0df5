// --help and --version of the three programs as a user meets them on a text console or over
// ssh: no display and no Qt platform chosen. The programmer must answer without starting its
// windows; a bad line still ends with the usage on stderr and exit code 1.

#if defined(DUN7CTL_PATH) && defined(DUN7PROG_PATH)

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <ostream>
#include <string>

#include "common/version.h"

namespace dun7 {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Copies the caller's environment and removes the three variables, so Qt finds neither an X11 nor
// a Wayland display and has no platform forced, as on a text console or over ssh.
ProgramRun runWithoutDisplay(const char* program, const QStringList& args) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(program), args);
    ProgramRun run;
    // If the program fails to start within 5 s or to finish within 30 s, the run comes back with
    // exit code -1 and empty output, and the test fails on the exit code.
    if (!process.waitForStarted(5000) || !process.waitForFinished(30000)) return run;
    // A crash counts as -1 too, so it can never pass a case that expects 0 or 1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// One invocation of one program and what it must produce; the name doubles as the gtest case name.
struct Case {
    const char* name;
    const char* program;
    QStringList args;
    int exitCode;
    std::string out;  // stdout starts with it; "=" in front: stdout is exactly the rest
    std::string err;  // stderr contains it; empty: stderr is empty
};

// gtest prints the parameter in failure messages; printing only the name keeps the QStringList out
// of them.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, AnswersWithoutADisplay) {
    const Case& c = GetParam();
    const ProgramRun run = runWithoutDisplay(c.program, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // Example: out "=" demands an empty stdout, as in the bad-line cases, while "использование:
    // dun7prog" only checks the start of the help text.
    if (c.out.starts_with("=")) {
        EXPECT_EQ(run.out, c.out.substr(1));
    } else {
        EXPECT_TRUE(run.out.starts_with(c.out)) << run.out;
    }
    // An empty expected err makes any warning printed beside the help or the version fail the
    // case.
    if (c.err.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// Appended to a program name, it gives the whole expected version output: "dun7prog" + " " +
// kVersion + "\n".
const std::string kVersionLine = std::string(" ") + kVersion + "\n";
const char* const kProg = DUN7PROG_PATH;
const char* const kCtl = DUN7CTL_PATH;
const char* const kSim = DUN7SIM_PATH;

// The lambda names each test after Case::name, so names must be unique and use only letters,
// digits and underscores. The cases check that help found after Qt options, a file or a format
// still wins, and that a missing or unknown command or option exits 1 with empty stdout and the
// usage on stderr.
INSTANTIATE_TEST_SUITE_P(
    Programs, CommandLine,
    ::testing::Values(
        Case{"prog_help", kProg, {"--help"}, 0, "использование: dun7prog [ФАЙЛ.dun]\n", ""},
        Case{"prog_short_help", kProg, {"-h"}, 0, "использование: dun7prog [ФАЙЛ.dun]\n", ""},
        Case{"prog_help_among_qt_options",
             kProg,
             {"-style", "fusion", "--help"},
             0,
             "использование: dun7prog",
             ""},
        Case{"prog_version", kProg, {"--version"}, 0, "=dun7prog" + kVersionLine, ""},
        Case{
            "prog_version_after_a_file", kProg, {"a.dun", "-v"}, 0, "=dun7prog" + kVersionLine, ""},
        Case{"ctl_help",
             kCtl,
             {"--help"},
             0,
             "использование:\n  dun7ctl show FILE [--json | --textconv]\n",
             ""},
        Case{"ctl_version", kCtl, {"--version"}, 0, "=dun7ctl" + kVersionLine, ""},
        Case{"ctl_show_help",
             kCtl,
             {"show", "--help"},
             0,
             "использование: dun7ctl show FILE [--json | --textconv]\nРасшифровывает",
             ""},
        Case{"ctl_import_help",
             kCtl,
             {"import", "--help"},
             0,
             "использование: dun7ctl import JSON -o FILE\nСобирает",
             ""},
        Case{"ctl_check_help", kCtl, {"check", "-h"}, 0, "использование: dun7ctl check FILE\n", ""},
        Case{"ctl_report_help_after_a_format",
             kCtl,
             {"report", "--format", "md", "--help"},
             0,
             "использование: dun7ctl report FILE [--format text|csv|json|md]\nПерекрёстный",
             ""},
        Case{"ctl_diff_help_after_a_file",
             kCtl,
             {"diff", "a.dun", "--help"},
             0,
             "использование: dun7ctl diff A B\n",
             ""},
        Case{"ctl_read_help",
             kCtl,
             {"read", "--port", "dun7sim-1", "--help"},
             0,
             "использование: dun7ctl read --port P --device N|LIST|found -o FILE|DIR [--json] "
             "[параметры линии]\n",
             ""},
        Case{"ctl_no_command",
             kCtl,
             {},
             1,
             "=",
             "использование:\n  dun7ctl show FILE [--json | --textconv]"},
        Case{"ctl_unknown_command",
             kCtl,
             {"--colour"},
             1,
             "=",
             "dun7ctl: неизвестная команда --colour\nиспользование:"},
        Case{"ctl_bad_show_line",
             kCtl,
             {"show"},
             1,
             "=",
             "использование: dun7ctl show FILE [--json | --textconv]"},
        Case{"sim_help", kSim, {"--help"}, 0, "использование: dun7sim [--variant 12/4[,...]]", ""},
        Case{"sim_version", kSim, {"--version"}, 0, "=dun7sim" + kVersionLine, ""},
        Case{"sim_bad_line",
             kSim,
             {"--colour"},
             1,
             "=",
             "dun7sim: неизвестный параметр --colour\nиспользование: dun7sim"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dun7

#endif
