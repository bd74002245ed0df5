#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace dun7 {

// Whether this process may write an existing file. The rename that replaces a file needs only
// the folder's permission, so without this check a write-protected file would be replaced.
using WritePermission = bool (*)(const std::filesystem::path& existing);

// The system's answer; an administrator may write anything. Tests that run as one put their
// own judgement in its place.
bool processMayWrite(const std::filesystem::path& existing);

// Writes the bytes to a temporary file beside the target and renames it over the target, so
// that the target holds either its old bytes or all the new ones, never a part. Returns false
// (and leaves the target as it was, with no temporary file behind) when the folder is missing
// or not writable, when a directory is in the way, or when an existing target is write-protected.
// A symbolic link is written through: the file it names is replaced, the link stays. The
// replaced file keeps its permissions.
[[nodiscard]] bool replaceFileContents(const std::filesystem::path& target,
                                       std::span<const std::uint8_t> bytes,
                                       WritePermission mayWrite = processMayWrite);

}  // namespace dun7
