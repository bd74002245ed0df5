#include "model/print_footer.h"

#include <cstdio>
#include <string_view>

namespace dun7 {

namespace {

constexpr const char* kSeparator = " · ";

std::string deviceName(int number) {
    return "устройство " + std::to_string(number);
}

// Plain text work on UTF-8 paths: the separators and the dot are ASCII, so no byte of a Cyrillic
// letter is taken for one. Only Windows separates with '\\'; elsewhere it may be in a name.
#ifdef _WIN32
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif

bool isSeparator(char c) {
    return std::string_view(kSeparators).find(c) != std::string_view::npos;
}

std::size_t nameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? 0 : slash + 1;
}

// The path with the extension of its last component replaced ("щит 3.dun" -> "щит 3.pdf"), or
// the extension added when it has none; a leading dot ("/x/.dun") is a name, not an extension.
std::string withExtension(const std::string& path, const char* extension) {
    const std::size_t start = nameStart(path);
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > start;
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

}  // namespace

std::string schemeSourceName(const SchemeSource& source) {
    switch (source.kind) {
        case SchemeSource::Kind::File:
            return source.filePath.substr(nameStart(source.filePath));
        case SchemeSource::Kind::Device:
            return deviceName(source.deviceNumber);
        case SchemeSource::Kind::None:
            break;
    }
    return {};
}

std::string printFileName(const SchemeSource& source, const std::string& deviceFolder) {
    switch (source.kind) {
        case SchemeSource::Kind::File:
            return withExtension(source.filePath, ".pdf");
        case SchemeSource::Kind::Device: {
            std::string folder = deviceFolder;
            if (!folder.empty() && !isSeparator(folder.back())) folder += '/';
            return folder + deviceName(source.deviceNumber) + ".pdf";
        }
        case SchemeSource::Kind::None:
            break;
    }
    return {};
}

std::string printFooterLine(const std::string& sourceName, const PrintMoment& moment,
                            const std::string& fingerprint, int sheet, int sheets) {
    char when[40];
    std::snprintf(when, sizeof when, "%02d.%02d.%04d %02d:%02d", moment.day, moment.month,
                  moment.year, moment.hour, moment.minute);
    std::string line;
    if (!sourceName.empty()) line += sourceName + kSeparator;
    line += when;
    if (!fingerprint.empty()) line += kSeparator + ("отпечаток " + fingerprint);
    line += kSeparator + ("лист " + std::to_string(sheet) + " из " + std::to_string(sheets));
    return line;
}

}  // namespace dun7
