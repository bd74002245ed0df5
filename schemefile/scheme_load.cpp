/*
 * Moves scheme file contents into and out of the TProgDunClass model. Loading resets the repair
 * flags, lays out the file's variant, sets the device byte and device numbers, then unpacks and
 * checks the image. Labels are applied in a second call. Saving packs the model's working form
 * into its image and copies the code, the device byte and the image next to the given labels.
 */
#include "schemefile/scheme_load.h"

#include "model/records.h"
#include "model/variant.h"
#include "schemefile/scheme_value_file.h"

namespace dun7 {

void loadSchemeContents(TProgDunClass& model, const SchemeFileContents& contents) {
    // Cleared first, so the repairs the check reports afterwards belong to this file alone.
    model.resetRepairs();
    model.image = contents.image;
    // Refuses only a code that is no variant, which a decoded file never carries.
    const VariantCode code{contents.codePart1, contents.codePart2};
    if (model.createConfiguration(code) != TProgDunClass::CreateResult::Created) return;
    model.setDeviceByte(contents.deviceByte);
    // Only the bits under kDeviceIndexMask choose the device numbers; the external-acknowledgement
    // bit is left for applySchemeLabels.
    model.selectDeviceNumbers(contents.deviceByte & kDeviceIndexMask);
    model.unpackImage();
    model.checkAndRefresh();
}

void applySchemeLabels(TProgDunClass& model, const SchemeFileContents& contents) {
    const int n = model.inputCount();
    // Stops at the model's input count or at the labels present, whichever is smaller.
    for (int i = 0; i < n && i < static_cast<int>(contents.labels.inputs.size()); ++i)
        model.setInputLabel(i, contents.labels.inputs[i]);
    for (std::size_t k = 0; k < contents.labels.outputs.size(); ++k)
        model.setOutputLabel(static_cast<int>(k), contents.labels.outputs[k]);
    // The acknowledgement state is shown only when its bit is set and the variant has at least one
    // input.
    if ((contents.deviceByte & kExternalAckBit) != 0 && n != 0) model.showExternalAckState(true);
}

SchemeFileContents schemeContentsOf(TProgDunClass& model, const SchemeLabels& labels) {
    // Packs the image first, so what is copied below reflects the working form as edited.
    model.packImage();
    SchemeFileContents contents;
    contents.codePart1 = model.codePart1();
    contents.codePart2 = model.codePart2();
    contents.deviceByte = model.deviceByte();
    contents.image = model.image;
    contents.labels = labels;
    return contents;
}

std::vector<std::uint8_t> packSchemeFile(TProgDunClass& model, const SchemeLabels& labels) {
    return encodeSchemeFile(schemeContentsOf(model, labels));
}

}  // namespace dun7
