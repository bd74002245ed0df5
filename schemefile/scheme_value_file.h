#pragma once

#include <string>
#include <vector>

#include "model/scheme.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7 {

// A scheme as opening its file gives it, and one note per record the open repaired (empty when
// nothing was repaired; the open then shows no repair box).
struct LoadedScheme {
    Scheme scheme;
    std::vector<std::string> repairs;
};

// What opening a decoded scheme file gives: the header's device byte stands in for image byte
// 204, the records are taken and repaired, and the labels come as decoded, also after a repair.
// Input labels go only onto the variant's inputs; a label the contents lack stays ten blanks.
// The external acknowledgement is the header's, as the device byte names it: the last input
// keeps its record and processing bit, as the device would.
[[nodiscard]] LoadedScheme schemeFromFile(const SchemeFileContents& contents);

// What opening the contents would repair, one note per record (schemeFromFile's repairs); empty
// when nothing would be repaired, also for a code that is no variant.
std::vector<std::string> repairsOnLoad(const SchemeFileContents& contents);

// What a save writes for the scheme: the device byte built afresh from the device number and
// the external acknowledgement (the spare bits go), in the header and in the image alike; the
// variant's input labels, an input label lost on the way ("(null)") as ten blanks; the sixteen
// output labels as they are. No label padding: a save writes blanks after a short label's zero.
// encodeSchemeFile of it is the saved file.
//
// A device read writes the same: the scheme a device gives carries blank labels.
[[nodiscard]] SchemeFileContents fileOf(const Scheme& scheme);

}  // namespace dun7
