/*
 * Tests replaceFileContents and readFileStart against real files in temporary folders. Each
 * replace test runs once per Way, with WayScope telling durable_file_seam to refuse the unnamed
 * temporary file so that the named one is used. The tests check that a replace writes through a
 * symbolic link, keeps the target's permissions and leaves no extra entry, and that a failure maps
 * to a FileFault and a reason while leaving the folder as it was. A forked child fires a signal
 * from the seam's before-rename hook to check the cleanup. A 64 KiB tmpfs mount, which needs an
 * administrator, supplies a full disk and a read-only file system.
 */
#include "platform/files/durable_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace dun7::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The names are sorted so that comparisons do not depend on directory order; a temporary file left
// behind shows up as an extra name.
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Both ways the replace names its file: unnamed first where the file system allows, a named
// temporary file where it does not.
enum class Way { Unnamed, Named };
constexpr Way kWays[] = {Way::Unnamed, Way::Named};
const char* nameOf(Way way) {
    return way == Way::Unnamed ? "unnamed temporary file" : "named temporary file";
}

// Sets the seam for one pass of a loop. The destructor allows unnamed files again, so a failing
// ASSERT that leaves the scope early does not carry the refusal into later tests.
class WayScope {
public:
    explicit WayScope(Way way) { durable_file_seam::setUnnamedRefused(way == Way::Named); }
    ~WayScope() { durable_file_seam::setUnnamedRefused(false); }
};

const Bytes kOld = {'o', 'l', 'd'};
// The zero byte means a write that stopped at the first zero would leave the file visibly short.
const Bytes kNew = {'n', 'e', 'w', 0, 1, 2};

TEST(DurableFile, ReplacesWholeKeepingPermissionsAndWritingThroughALink) {
    for (const Way way : kWays) {
        SCOPED_TRACE(nameOf(way));
        WayScope scope(way);
        TempDir dir;
        const fs::path real = dir / "real.dun";
        // The old contents are far longer than kNew, so the check fails if the replace overwrote
        // only the start instead of replacing the whole file.
        writeBytes(real, Bytes(2000, 0xAA));
        fs::permissions(real,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::create_symlink(real, dir / "link.dun");

        const FileOutcome outcome = replaceFileContents(dir / "link.dun", kNew);

        ASSERT_TRUE(outcome.ok()) << outcome.reason;
        EXPECT_TRUE(outcome.reason.empty());
        // The replace must follow the link to real.dun and leave the link itself in place.
        EXPECT_TRUE(fs::is_symlink(dir / "link.dun"));
        EXPECT_EQ(readBytes(real), kNew);
        EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"link.dun", "real.dun"}));
    }
}

// The longest name a Linux file system allows: a temporary name derived from it would not fit.
TEST(DurableFile, ANameOfTheLongestLengthSaves) {
    for (const Way way : kWays) {
        SCOPED_TRACE(nameOf(way));
        WayScope scope(way);
        TempDir dir;
        // 251 + 4 = 255 characters; one more character, as tried below, goes past the limit.
        const std::string longest = std::string(251, 'x') + ".dun";
        ASSERT_EQ(longest.size(), 255u);
        writeBytes(dir / longest, kOld);

        const FileOutcome outcome = replaceFileContents(dir / longest, kNew);

        ASSERT_TRUE(outcome.ok()) << outcome.reason;
        EXPECT_EQ(readBytes(dir / longest), kNew);
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{longest});

        // A name one character too long is refused as NameTooLong, and nothing is created beside
        // the existing file.
        const FileOutcome tooLong = replaceFileContents(dir / (longest + "x"), kNew);
        EXPECT_EQ(tooLong.fault, FileFault::NameTooLong);
        EXPECT_EQ(tooLong.reason, "слишком длинное имя файла");
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{longest});
    }
}

TEST(DurableFile, AFailedReplaceSaysWhyAndLeavesEverythingAsItWas) {
    enum class Obstacle { MissingFolder, FolderInTheWay, FileForAFolder, Fifo, WriteProtected };
    const struct {
        const char* name;
        Obstacle obstacle;
        FileFault fault;
        const char* reason;
    } cases[] = {
        {"missing folder", Obstacle::MissingFolder, FileFault::Missing, "папка не существует"},
        {"folder as the target", Obstacle::FolderInTheWay, FileFault::Folder,
         "это папка, а не файл"},
        {"a file where a folder should be", Obstacle::FileForAFolder, FileFault::Missing,
         "часть пути не является папкой"},
        {"a FIFO as the target", Obstacle::Fifo, FileFault::NotRegular, "это не обычный файл"},
        {"write-protected file", Obstacle::WriteProtected, FileFault::NoPermission,
         "нет прав доступа"},
    };
    // The write-protected case is made with a permission predicate instead of file modes, so its
    // outcome does not depend on the privileges of the process running the tests.
    const auto refuseWriting = [](const fs::path&) { return false; };
    for (const Way way : kWays) {
        WayScope scope(way);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(way)) + ", " + c.name);
            TempDir dir;
            writeBytes(dir / "old.dun", kOld);
            fs::path target = dir / "scheme.dun";
            WritePermission mayWrite = processMayWrite;
            switch (c.obstacle) {
                case Obstacle::MissingFolder:
                    target = dir / "missing" / "scheme.dun";
                    break;
                case Obstacle::FolderInTheWay:
                    fs::create_directory(target);
                    break;
                case Obstacle::FileForAFolder:
                    // The path runs through a regular file; this is still reported as Missing, but
                    // with its own reason.
                    target = dir / "old.dun" / "scheme.dun";
                    break;
                case Obstacle::Fifo:
                    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
                    break;
                case Obstacle::WriteProtected:
                    target = dir / "old.dun";
                    mayWrite = refuseWriting;
                    break;
            }
            // Taken after the obstacle is built, so any entry the replace leaves behind shows as a
            // difference.
            const std::vector<std::string> before = entriesOf(dir.path());

            const FileOutcome outcome = replaceFileContents(target, kNew, mayWrite);

            EXPECT_FALSE(outcome.ok());
            EXPECT_EQ(outcome.fault, c.fault);
            EXPECT_EQ(outcome.reason, c.reason);
            // In every case old.dun must keep its contents, including the write-protected case,
            // where it is the target.
            EXPECT_EQ(readBytes(dir / "old.dun"), kOld);
            EXPECT_EQ(entriesOf(dir.path()), before) << "a temporary file was left behind";
        }
    }
}

TEST(DurableFile, ReadingSaysWhyAFileCannotBeOpened) {
    TempDir dir;
    writeBytes(dir / "scheme.dun", kNew);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const struct {
        const char* name;
        fs::path path;
        FileFault fault;
        const char* reason;
    } cases[] = {
        {"missing", dir / "missing.dun", FileFault::Missing, "файл не существует"},
        {"folder", dir.path(), FileFault::Folder, "это папка, а не файл"},
        // Opening it for reading would wait for a writer for ever.
        {"FIFO", dir / "fifo", FileFault::NotRegular, "это не обычный файл"},
        {"through a file", dir / "scheme.dun" / "x", FileFault::Missing,
         "часть пути не является папкой"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At most 100 bytes are read; each failing case must return no bytes at all.
        const FileStart start = readFileStart(c.path, 100);
        EXPECT_EQ(start.outcome.fault, c.fault);
        EXPECT_EQ(start.outcome.reason, c.reason);
        EXPECT_TRUE(start.bytes.empty());
    }
    const FileStart whole = readFileStart(dir / "scheme.dun", 100);
    ASSERT_TRUE(whole.outcome.ok());
    EXPECT_EQ(whole.bytes, kNew);
    // A limit of 2 returns only the first two bytes of the file.
    EXPECT_EQ(readFileStart(dir / "scheme.dun", 2).bytes, (Bytes{'n', 'e'}));
}

// ---- Signals -------------------------------------------------------------------------------

int signalToRaise = 0;
// The before-rename hook receives only a path, so the signal number comes from the global that the
// child sets just before installing the hook.
void raiseSignal(const fs::path&) {
    ::raise(signalToRaise);
}

// Written only by the handler; volatile sig_atomic_t is the type a signal handler may set.
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void requestStop(int) {
    stopRequested = 1;
}

// Exit codes of the child; kReturned needs a successful replace and, with a handler, a handler
// that has run.
constexpr int kReturned = 0;
constexpr int kFailed = 3;

// Runs a replace in a child process that receives `signal` at the moment the temporary file
// has its name; returns the child's wait status.
int interruptedReplace(const fs::path& target, Way way, int signal, bool ownHandler) {
    // The seam is changed only in the child, so the parent's settings stay untouched and no
    // WayScope is needed here.
    const pid_t child = ::fork();
    if (child == 0) {
        // With its own handler installed, the signal only sets stopRequested and the replace runs
        // on; without one, the signal's default action ends the child.
        if (ownHandler) {
            struct sigaction action {};
            action.sa_handler = requestStop;
            sigemptyset(&action.sa_mask);
            ::sigaction(signal, &action, nullptr);
        }
        durable_file_seam::setUnnamedRefused(way == Way::Named);
        signalToRaise = signal;
        durable_file_seam::setBeforeRename(raiseSignal);
        const bool replaced = replaceFileContents(target, kNew).ok();
        ::_exit(replaced && (!ownHandler || stopRequested) ? kReturned : kFailed);
    }
    int status = 0;
    // Returns -1 if the fork or the wait fails; otherwise the raw wait status, read with the W*
    // macros.
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return status;
}

TEST(DurableFile, ASignalWhileTheTemporaryFileIsNamedRemovesIt) {
    for (const Way way : kWays) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(nameOf(way)) + ", signal " + std::to_string(signal));
            TempDir dir;
            writeBytes(dir / "scheme.dun", kOld);

            const int status = interruptedReplace(dir / "scheme.dun", way, signal, false);

            // The child must die by the signal itself, not exit, and no temporary entry may remain
            // beside the untouched file.
            ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
            EXPECT_EQ(WTERMSIG(status), signal);
            EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"scheme.dun"});
            EXPECT_EQ(readBytes(dir / "scheme.dun"), kOld);
        }
    }
}

// A program that stops on its own terms (the virtual device saves its memory on the way out)
// keeps its handler: the save goes on to the end.
TEST(DurableFile, AProcessWithItsOwnHandlerFinishesTheSave) {
    for (const Way way : kWays) {
        SCOPED_TRACE(nameOf(way));
        TempDir dir;
        writeBytes(dir / "scheme.dun", kOld);

        const int status = interruptedReplace(dir / "scheme.dun", way, SIGTERM, true);

        // The handler caught the signal, and the save completed with the new contents in place.
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), kReturned);
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"scheme.dun"});
        EXPECT_EQ(readBytes(dir / "scheme.dun"), kNew);
    }
}

// ---- A full disk and a read-only file system -----------------------------------------------

// A small file system of its own; only an administrator may mount one.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const fs::path& where) : where_(where) {
        fs::create_directories(where_);
        // The mount fails without privileges, and mounted_ stays false, so the test can be
        // skipped.
        mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFileSystem() {
        // A lazy unmount, so the mount goes even if something still holds it.
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Remounting keeps the same 64 KiB size and only adds read-only.
    bool makeReadOnly() {
        return ::mount("tmpfs", where_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

void fillUp(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, 'f');
    // Up to 64 blocks of 4096 bytes, far more than 64 KiB; the loop stops once the stream fails,
    // leaving the file system full.
    for (int k = 0; k < 64 && out; ++k) out.write(block.data(), block.size());
}

TEST(DurableFile, AFullDiskAndAReadOnlyFileSystemAreNamed) {
    TempDir dir;
    SmallFileSystem small(dir / "small");
    if (!small.mounted()) GTEST_SKIP() << "mounting a file system needs an administrator";
    const fs::path target = dir / "small" / "scheme.dun";
    writeBytes(target, kOld);
    fillUp(dir / "small" / "filler");

    for (const Way way : kWays) {
        SCOPED_TRACE(nameOf(way));
        WayScope scope(way);
        // 16384 bytes cannot fit on the full file system; the old contents and the entry list must
        // stay unchanged in both Ways.
        const FileOutcome outcome = replaceFileContents(target, Bytes(16384, 0x55));
        EXPECT_EQ(outcome.fault, FileFault::NoSpace);
        EXPECT_EQ(outcome.reason, "нет места на диске");
        EXPECT_EQ(readBytes(target), kOld);
        EXPECT_EQ(entriesOf(dir / "small"), (std::vector<std::string>{"filler", "scheme.dun"}));
    }

    // The filler goes first so that the next failures come from the read-only mount and not from a
    // lack of space.
    fs::remove(dir / "small" / "filler");
    ASSERT_TRUE(small.makeReadOnly());
    // Both an existing file and a name that does not exist yet must be refused as ReadOnly.
    for (const fs::path& name : {target, dir / "small" / "new.dun"}) {
        SCOPED_TRACE(name.filename().string());
        const FileOutcome outcome = replaceFileContents(name, kNew);
        EXPECT_EQ(outcome.fault, FileFault::ReadOnly);
        EXPECT_EQ(outcome.reason, "файловая система только для чтения");
        EXPECT_EQ(readBytes(target), kOld);
    }
}

}  // namespace
}  // namespace dun7::test
