#include "editor/model_scheme.h"

#include "model/scheme_image.h"

namespace dun7 {

Scheme schemeOfModel(const TProgDunClass& model) {
    Scheme scheme = schemeFromImage({model.codePart1(), model.codePart2()}, model.packedImage());
    // A write or a save builds the device byte afresh from these two.
    scheme.deviceIndex = model.deviceIndex;
    scheme.externalAck = model.externalAck();
    scheme.deviceByteSpare = 0;
    for (int i = 0; i < scheme.inputCount(); ++i) scheme.inputLabels[i] = model.inputLabel(i);
    for (int k = 0; k < Scheme::kOutputLabelCount; ++k)
        scheme.outputLabels[k] = model.outputLabel(k);
    return scheme;
}

}  // namespace dun7
