// Any bytes as the JSON of `dun7ctl import`. What it refuses must be refused with a message, never
// a crash; what it accepts must survive the round trip: export the built file and import that
// again, and the same bytes come out.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/scheme_json.h"
#include "fuzz_support.h"
#include "schemefile/scheme_file_layout.h"
#include "schemefile/scheme_value_file.h"

namespace {

using dun7::SchemeFileContents;

std::variant<SchemeFileContents, std::string> import(std::string_view json) {
    return dun7::ctl::importSchemeJson(json);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto first = import(json);
    if (const auto* complaint = std::get_if<std::string>(&first)) {
        FUZZ_CHECK(!complaint->empty());
        return 0;
    }
    const std::vector<std::uint8_t> bytes =
        dun7::encodeSchemeFile(std::get<SchemeFileContents>(first));
    const std::optional<SchemeFileContents> decoded = dun7::decodeSchemeFile(bytes);
    FUZZ_CHECK(decoded.has_value());
    FUZZ_CHECK(dun7::encodeSchemeFile(*decoded) == bytes);

    std::ostringstream exported;
    dun7::ctl::writeSchemeJson(*decoded, dun7::repairsOnLoad(*decoded),
                               dun7::ctl::SchemeJsonForm::Export, exported);
    const auto second = import(exported.str());
    FUZZ_CHECK(std::holds_alternative<SchemeFileContents>(second));
    FUZZ_CHECK(dun7::encodeSchemeFile(std::get<SchemeFileContents>(second)) == bytes);
    return 0;
}
