#include "schemefile/scheme_load.h"

#include "model/records.h"
#include "model/variant.h"
#include "schemefile/scheme_value_file.h"

namespace dun7 {

void loadSchemeContents(TProgDunClass& model, const SchemeFileContents& contents) {
    model.resetRepairs();
    model.image = contents.image;
    // Refuses only a code that is no variant, which a decoded file never carries.
    const VariantCode code{contents.codePart1, contents.codePart2};
    if (model.createConfiguration(code) != TProgDunClass::CreateResult::Created) return;
    model.setDeviceByte(contents.deviceByte);
    model.selectDeviceNumbers(contents.deviceByte & kDeviceIndexMask);
    model.unpackImage();
    model.checkAndRefresh();
}

void applySchemeLabels(TProgDunClass& model, const SchemeFileContents& contents) {
    const int n = model.inputCount();
    for (int i = 0; i < n && i < static_cast<int>(contents.labels.inputs.size()); ++i)
        model.setInputLabel(i, contents.labels.inputs[i]);
    for (std::size_t k = 0; k < contents.labels.outputs.size(); ++k)
        model.setOutputLabel(static_cast<int>(k), contents.labels.outputs[k]);
    if ((contents.deviceByte & kExternalAckBit) != 0 && n != 0) model.showExternalAckState(true);
}

std::vector<std::string> repairsOnLoad(const SchemeFileContents& contents) {
    // The model refuses to lay out a code that is no variant and so repairs nothing.
    if (!isValidVariant(contents.codePart1, contents.codePart2)) return {};
    return schemeFromFile(contents).repairs;
}

}  // namespace dun7
