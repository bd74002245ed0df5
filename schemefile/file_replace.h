#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace dun7 {

// Writes the bytes to a temporary file beside the target and renames it over the target, so
// that the target holds either its old bytes or all the new ones, never a part. Returns false
// (and leaves the target as it was, with no temporary file behind) when the folder is missing
// or not writable, when a directory is in the way, or when an existing target is write-protected.
// A symbolic link is written through: the file it names is replaced, the link stays.
bool replaceFileContents(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace dun7
