// A write-protected password file, as an operator without write permission meets it. Permission
// bits do not bind an administrator, so when the tests run as one the change is tried by a
// child process that has become an unprivileged user.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "shell/password.h"
#include "temp_dir.h"

namespace dun7::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kUnprivileged = 65534;  // the system's "nobody"
constexpr int kCouldNotDropPrivileges = 99;

std::vector<char> contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The outcome of a password change run as the owner of `folder` (not an administrator).
int changeAsUnprivilegedOwner(const fs::path& folder, const fs::path& file) {
    if (::geteuid() != 0) return static_cast<int>(storeNewPassword("4321", file));
    if (::chown(folder.c_str(), kUnprivileged, kUnprivileged) != 0 ||
        ::chown(file.c_str(), kUnprivileged, kUnprivileged) != 0) {
        return kCouldNotDropPrivileges;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivileged) != 0 ||
            ::setuid(kUnprivileged) != 0) {
            ::_exit(kCouldNotDropPrivileges);
        }
        ::_exit(static_cast<int>(storeNewPassword("4321", file)));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return kCouldNotDropPrivileges;
    return WEXITSTATUS(status);
}

TEST(PasswordFilePermission, AWriteProtectedFileIsNotReplaced) {
    TempDir dir;
    // The operator owns the folder, so a rename over the file would be allowed.
    const fs::path folder = dir / "work";
    fs::create_directory(folder);
    const fs::path file = folder / kPasswordFileName;
    { std::ofstream(file, std::ios::binary) << "\x11\x22"; }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const int outcome = changeAsUnprivilegedOwner(folder, file);
    if (outcome == kCouldNotDropPrivileges) GTEST_SKIP() << "cannot run as an unprivileged user";

    EXPECT_EQ(outcome, static_cast<int>(PasswordChange::CannotCreate));
    EXPECT_EQ(contents(file), (std::vector<char>{0x11, 0x22}));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace dun7::test
