/*
 * Reads, checks and replaces the numeric password kept as two bytes in the password file, and
 * tells the operator how a change went. Reading and checking fall back to the built-in master
 * password when the file is missing or is not a regular file. A new password is checked for digits
 * and range before its bytes are written, least significant first, as readPasswordFile reads them.
 */
#include "shell/password.h"

#include <array>
#include <fstream>

#include "platform/files/durable_file.h"
#include "schemefile/regular_file.h"

namespace dun7 {

namespace {

bool allDigits(const std::string& text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

MessageBox plainBox(const char* text) {
    MessageBox box;
    box.text = text;
    return box;
}

}  // namespace

std::optional<std::uint16_t> readPasswordFile(const std::filesystem::path& file) {
    // A FIFO would block the password check until someone writes to it; a folder holds no
    // password. Neither is a password file.
    if (regularFileKind(file) != FileKind::Regular) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<unsigned char, 2> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Least significant byte first: bytes 0x39 then 0x05 give 0x0539, which is 1337; an empty file
    // gives 0.
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::string currentPassword(const std::filesystem::path& file) {
    if (auto stored = readPasswordFile(file)) return std::to_string(*stored);
    return kMasterPassword;
}

bool entryPassesCheck(const std::string& entry, const std::filesystem::path& file) {
    // An empty entry passes whatever the file holds.
    return entry.empty() || entry == currentPassword(file);
}

int accessLevelFor(const std::string& entry, const std::filesystem::path& file) {
    // The master password gives full access even when the file holds another number.
    if (entry == kMasterPassword) return 1;
    if (auto stored = readPasswordFile(file); stored && entry == std::to_string(*stored)) return 1;
    return 0;
}

PasswordChange storeNewPassword(const std::string& entry, const std::filesystem::path& file,
                                WritePermission mayWrite, std::string* whyNot) {
    if (entry.empty()) return PasswordChange::Empty;
    if (!allDigits(entry)) return PasswordChange::NotANumber;
    // Checking after each digit keeps value at most 65535 before the next multiply, so it cannot
    // overflow; "00042" stores 42, after which "42" passes the check and "00042" no longer does.
    std::uint32_t value = 0;
    for (char c : entry) {
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > kMaxPassword) return PasswordChange::TooLarge;
    }
    const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(value & 0xFF),
                                            static_cast<std::uint8_t>((value >> 8) & 0xFF)};
    FileOutcome written = replaceFileContents(file, bytes, mayWrite);
    if (written) return PasswordChange::Stored;
    if (whyNot) *whyNot = std::move(written.reason);
    return PasswordChange::CannotCreate;
}

void reportPasswordChange(PasswordChange outcome, Ui& ui, const std::string& reason) {
    switch (outcome) {
        case PasswordChange::Stored:
            ui.show(plainBox("Пароль заменен!"));
            return;
        // The three refusals fall through to a second box saying the password was not changed;
        // Stored and CannotCreate show one box each.
        case PasswordChange::Empty:
            ui.show(plainBox("Будьте внимательнее при вводе"));
            break;
        case PasswordChange::NotANumber:
            ui.show(plainBox("Пароль - цифровой"));
            break;
        case PasswordChange::TooLarge:
            ui.show(plainBox("Введите число не более 65535"));
            break;
        case PasswordChange::CannotCreate: {
            MessageBox box = plainBox("Файл не удается создать");
            box.details = reason;
            ui.show(box);
            return;
        }
    }
    ui.show(plainBox("Пароль не заменен"));
}

}  // namespace dun7
