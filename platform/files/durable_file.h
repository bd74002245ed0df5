#pragma once

// Reading and replacing the program's own files (scheme files, the password file, the virtual
// device's memory). Plain C++ on purpose: the Qt-free core calls it, the system calls stay in
// the .cpp.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace dun7 {

// Why a file could not be read or written, as far as the program tells the operator apart.
enum class FileFault {
    None,
    Missing,       // the file (when reading) or its folder (when writing) is not there
    Folder,        // a folder stands where the file should be
    NotRegular,    // a FIFO, socket or device
    NoPermission,  // including a write-protected file that a rename would have replaced
    ReadOnly,      // a file system mounted read-only
    NoSpace,       // the disk or the operator's quota is full
    NameTooLong,
    Other,  // anything else; the reason is the system's own text
};

struct FileOutcome {
    FileFault fault = FileFault::None;
    // The operator's words for the fault (UTF-8, Russian for the faults above, else the
    // system's text); empty when nothing went wrong. Shown after the program's own message.
    std::string reason;

    bool ok() const { return fault == FileFault::None; }
    explicit operator bool() const { return ok(); }
};

// Whether this process may write an existing file. The rename that replaces a file needs only
// the folder's permission, so without this check a write-protected file would be replaced.
using WritePermission = bool (*)(const std::filesystem::path& existing);

// The system's answer; an administrator may write anything. Tests that run as one put their
// own judgement in its place.
bool processMayWrite(const std::filesystem::path& existing);

// Replaces the target's contents so that, even after a crash or a power cut, it holds either
// its old bytes or all the new ones, never a part or nothing:
//   - the bytes go to a new file in the target's folder, unnamed where the file system allows
//     (else under a short name ".dun7-XXXXXXXX.tmp", so that a target of the longest name the
//     system allows can still be replaced), and are flushed to the disk;
//   - that file gets the old file's permissions and is renamed over the target, and the
//     folder is flushed so that the rename itself survives;
//   - while the temporary file has a name, SIGINT, SIGTERM and SIGHUP (when the process leaves
//     them to the system) remove it before the process ends.
// On any failure the target is left as it was, no temporary file stays behind, and the outcome
// says why. A write-protected target is refused; a symbolic link is written through (the file
// it names is replaced, the link stays).
[[nodiscard]] FileOutcome replaceFileContents(const std::filesystem::path& target,
                                              std::span<const std::uint8_t> bytes,
                                              WritePermission mayWrite = processMayWrite);

struct FileStart {
    FileOutcome outcome;
    std::vector<std::uint8_t> bytes;  // at most the number asked for
};

// Reads the first maxBytes bytes of a regular file (all of a shorter one). Anything else is
// refused without being opened for long: a FIFO would block until a writer comes, a terminal
// or another device might never end.
[[nodiscard]] FileStart readFileStart(const std::filesystem::path& path, std::size_t maxBytes);

// Seams for the tests of the replace: a hook run once the temporary file has its name and just
// before it is renamed over the target, and a switch that makes the unnamed temporary file
// count as refused by the file system. Both are process-wide; tests set them and put them back.
namespace durable_file_seam {
using NamedHook = void (*)(const std::filesystem::path& temporary);
void setBeforeRename(NamedHook hook);
void setUnnamedRefused(bool refused);
}  // namespace durable_file_seam

}  // namespace dun7
