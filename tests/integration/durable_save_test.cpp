// What a save asks of the disk, seen from outside the program: dun7ctl import writes a scheme
// file the way every save does, and strace shows the flushes around the rename.

#if defined(DUN7CTL_PATH)

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "process_run.h"
#include "scheme_builders.h"
#include "schemefile/scheme_file_layout.h"
#include "temp_dir.h"

namespace dun7 {
namespace {

namespace fs = std::filesystem;

// A missing or unreadable log leaves the stream failed, so the loop never runs and the result is
// empty.
std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// strace -y writes a descriptor with what it names: "fsync(3</tmp/x>) = 0".
bool flushOf(const std::string& line, const std::string& folder) {
    return has(line, "fsync(") && line.ends_with("= 0") && has(line, "<" + folder + ">");
}
// Unlike flushOf, this matches a flush of any file inside the folder, such as
// "fsync(4</tmp/x/name>) = 0", and not of the folder itself.
bool flushOfAFileIn(const std::string& line, const std::string& folder) {
    return has(line, "fsync(") && line.ends_with("= 0") && has(line, "<" + folder + "/");
}

TEST(DurableSave, TheFileIsFlushedBeforeTheRenameAndTheFolderAfter) {
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty()) GTEST_SKIP() << "strace is not installed (scripts/install-deps.sh)";
    test::TempDir dir;
    // Canonical, because strace -y prints resolved paths. A temporary folder reached through a
    // link would otherwise never match.
    const std::string folder = fs::canonical(dir.path()).string();
    const fs::path scheme = dir / "scheme.dun";
    // Exporting a known scheme yields the JSON to import, so the imported out.dun can be compared
    // byte for byte with scheme.dun.
    test::writeBytes(scheme, encodeSchemeFile(test::blankScheme(12, 4, 0x05)));
    const test::ProcessRun exported =
        test::runProcess(DUN7CTL_PATH, {"export", QString::fromStdString(scheme.string())});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    std::ofstream(dir / "scheme.json") << exported.out;
    // out.dun already exists, so the import must replace a file rather than create one.
    test::writeBytes(dir / "out.dun", {'o', 'l', 'd'});

    const fs::path log = dir / "strace.log";
    // -f follows child processes and threads, and -y names each descriptor's file. Only the flush,
    // rename and link calls are logged.
    const test::ProcessRun traced = test::runProcess(
        strace, {"-f", "-y", "-o", QString::fromStdString(log.string()), "-e",
                 "trace=fsync,fdatasync,rename,renameat,renameat2,linkat", DUN7CTL_PATH, "import",
                 QString::fromStdString((dir / "scheme.json").string()), "-o",
                 QString::fromStdString((dir / "out.dun").string())});
    // strace cannot attach where ptrace is forbidden, as in some containers; that is a skip, not a
    // failure.
    if (traced.exitCode != 0 && has(traced.err, "ptrace"))
        GTEST_SKIP() << "strace may not trace here: " << traced.err;
    ASSERT_EQ(traced.exitCode, 0) << traced.err;
    EXPECT_EQ(test::readBytes(dir / "out.dun"), test::readBytes(scheme));

    const std::vector<std::string> lines = linesOf(log);
    std::optional<std::size_t> rename;
    // The last successful rename whose target is "out.dun" counts. The target appears as a bare
    // name, as renameat writes it relative to a folder descriptor.
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (has(lines[k], "rename") && has(lines[k], "\"out.dun\")") && lines[k].ends_with("= 0"))
            rename = k;
    }
    ASSERT_TRUE(rename) << "no rename onto out.dun in:\n" << traced.err;
    bool fileFlushed = false;
    // The file flush must come before the rename and the folder flush after it. A folder flush
    // before the rename does not count.
    for (std::size_t k = 0; k < *rename; ++k) fileFlushed |= flushOfAFileIn(lines[k], folder);
    bool folderFlushed = false;
    for (std::size_t k = *rename + 1; k < lines.size(); ++k)
        folderFlushed |= flushOf(lines[k], folder);
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    EXPECT_TRUE(fileFlushed) << all;
    EXPECT_TRUE(folderFlushed) << all;
    // The temporary name is short, beside the target, and gone.
    EXPECT_TRUE(has(lines[*rename], "\".dun7-")) << lines[*rename];
    // The sorted listing must hold exactly the four known names, so no temporary file remains.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"out.dun", "scheme.dun", "scheme.json", "strace.log"}));
}

}  // namespace
}  // namespace dun7

#endif
