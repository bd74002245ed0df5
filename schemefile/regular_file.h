#pragma once

#include <filesystem>

namespace dun7 {

// What a name given for a file of ours refers to, following symbolic links. Only a regular
// file may be opened: opening a FIFO for reading blocks until a writer comes, a terminal or
// other device may block or never end.
enum class FileKind {
    Missing,  // nothing there, or it cannot even be looked at
    Regular,
    Folder,
    Special,  // FIFO, socket, device
};

[[nodiscard]] FileKind regularFileKind(const std::filesystem::path& path);

}  // namespace dun7
