#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/ui.h"
#include "platform/files/durable_file.h"

namespace dun7 {

// The built-in password; it serves until a password file exists.
inline constexpr const char* kMasterPassword = "8173";
// Opened by its bare name, i.e. in the working directory.
inline constexpr const char* kPasswordFileName = "FParol.dat";
inline constexpr std::uint32_t kMaxPassword = 65535;
inline constexpr std::size_t kMaxPasswordLength = 5;

// The number stored in the password file: its first two bytes, least significant first; a
// short file's missing bytes count as zero. Nothing when the file cannot be opened or is no
// regular file (a folder, a FIFO).
std::optional<std::uint16_t> readPasswordFile(const std::filesystem::path& file);

// What an entry is compared with: the stored number in decimal without leading zeros, or the
// master password when there is no readable password file.
std::string currentPassword(const std::filesystem::path& file);

// The password dialog lets an entry through when it is the current password or empty (an
// empty entry means working at the lower access level).
bool entryPassesCheck(const std::string& entry, const std::filesystem::path& file);

// Access level an entry that passed the check gives: 1 for the master password or the stored
// number, 0 otherwise (the empty entry).
int accessLevelFor(const std::string& entry, const std::filesystem::path& file);

enum class PasswordChange {
    Stored,
    Empty,         // nothing typed
    NotANumber,    // something other than decimal digits got into the field (pasted text)
    TooLarge,      // above 65535
    CannotCreate,  // the file could not be written; the old one is kept
};

// Stores a new password. The two bytes go to a temporary file in the same folder that then
// replaces the old file, so a failed change never leaves a damaged or missing password file;
// a write-protected password file is not replaced (see replaceFileContents). When the file
// cannot be written and whyNot is given, it receives the system's reason.
[[nodiscard]] PasswordChange storeNewPassword(const std::string& entry,
                                              const std::filesystem::path& file,
                                              WritePermission mayWrite = processMayWrite,
                                              std::string* whyNot = nullptr);

// The operator's messages for the outcome of a change, in the order they are shown; the reason
// a file could not be created goes under its box.
void reportPasswordChange(PasswordChange outcome, Ui& ui, const std::string& reason = {});

}  // namespace dun7
