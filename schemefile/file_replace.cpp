#include "schemefile/file_replace.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <system_error>

namespace dun7 {
namespace {

namespace fs = std::filesystem;

// A name of our own beside the target: the target's name, a mark and a number unlikely to be
// in use by anyone else writing there at the same time.
fs::path temporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string suffix = ".~" + std::to_string(static_cast<unsigned long long>(ticks)) +
                                   "-" + std::to_string(counter++) + ".tmp";
        fs::path candidate = target;
        candidate += suffix;
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec) return candidate;
    }
    return {};
}

bool writeAll(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

}  // namespace

// Opening for appending neither creates (the file exists) nor changes anything, but fails as
// opening for writing would on a write-protected file.
bool processMayWrite(const fs::path& existing) {
    std::ofstream probe(existing, std::ios::binary | std::ios::app);
    return static_cast<bool>(probe);
}

bool replaceFileContents(const fs::path& requested, std::span<const std::uint8_t> bytes,
                         WritePermission mayWrite) {
    std::error_code ec;
    fs::path target = requested;
    if (fs::is_symlink(target, ec)) {
        target = fs::weakly_canonical(target, ec);
        if (ec) return false;
    }
    const fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) return false;
    if (exists && !mayWrite(target)) return false;

    const fs::path temporary = temporaryBeside(target);
    if (temporary.empty()) return false;
    if (!writeAll(temporary, bytes)) {
        fs::remove(temporary, ec);
        return false;
    }
    if (exists) fs::permissions(temporary, status.permissions(), fs::perm_options::replace, ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace dun7
