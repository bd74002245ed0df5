#pragma once

#include <string>
#include <vector>

#include "model/prog_dun_class.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7 {

// Loading a decoded scheme file into the model, as opening it does: the repair flags reset, the
// create-configuration command lays the file's variant out, the header's device byte sets the
// image's device byte and both device numbers (and the two device number boxes of the grid), the
// image is unpacked, checked, repaired and drawn. Works without a grid (model.view == nullptr). The
// labels are applied by applySchemeLabels.
void loadSchemeContents(TProgDunClass& model, const SchemeFileContents& contents);

// Gives the model the file's labels (drawn into the label panels when a grid is attached) and,
// when the device byte says so, the external-acknowledgement state with its button pressed and
// its label on the last input's row.
void applySchemeLabels(TProgDunClass& model, const SchemeFileContents& contents);

// What a save writes for the model: its variant code, its device byte, its image packed from
// the working form (packImage runs here), and the labels. The caller sets the device byte first.
SchemeFileContents schemeContentsOf(TProgDunClass& model, const SchemeLabels& labels);
std::vector<std::uint8_t> packSchemeFile(TProgDunClass& model, const SchemeLabels& labels);

}  // namespace dun7
