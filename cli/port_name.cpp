#include "cli/port_name.h"

#include <filesystem>
#include <system_error>

#include "schemefile/utf8_path.h"

namespace dun7::ctl {

std::string resolvePortName(const std::string& given, const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (given.find('/') != std::string::npos) {
        // Lexically only: a dun7sim link must stay the link, so messages name what was given.
        const fs::path absolute = fs::absolute(pathFromUtf8(given), error);
        return error ? given : utf8FromPath(absolute.lexically_normal());
    }
    // A Windows name ("COM3") is found in no folder and goes to the port as it is.
    for (const std::string& folder : folders) {
        const fs::path candidate = pathFromUtf8(folder) / pathFromUtf8(given);
        if (fs::exists(candidate, error)) return utf8FromPath(candidate);
    }
    return given;
}

}  // namespace dun7::ctl
