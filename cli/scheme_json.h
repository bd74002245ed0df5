#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "schemefile/scheme_file_layout.h"

namespace dun7::ctl {

enum class SchemeJsonForm {
    Show,    // the meaning of the stored values (dun7ctl show --json)
    Export,  // the same keys, and beside them whatever else the file holds, for importScheme
};

// One JSON object describing a scheme file as stored, before any repair; repairs are the notes
// of what loading would repair. The export form adds the bytes that carry no meaning (the padding
// after a label's ending zero, the unused bits of the device byte and of the processing mask,
// the fill behind the block records, the image's own device byte, the contact bit of a block
// output) so that a file can be rebuilt from it byte for byte.
void writeSchemeJson(const SchemeFileContents& file, const std::vector<std::string>& repairs,
                     SchemeJsonForm form, std::ostream& out);

// The scheme file an export describes. Every key of the export form must be there (but
// `repairs` and `fingerprint`, which follow from the rest) and no other; a value of the wrong
// type or out of range, a label the file cannot hold, or a fingerprint that differs from the
// built image's is refused with a message that starts with the path of the field at fault,
// such as "inputs[3].cellNumber: 40 вне диапазона 0..31" (indices count from 0).
std::variant<SchemeFileContents, std::string> importSchemeJson(std::string_view json);

}  // namespace dun7::ctl
