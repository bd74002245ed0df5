#include "schemefile/scheme_load.h"

#include "model/grid_state.h"
#include "model/records.h"

namespace dun7 {
namespace {

// A window-less load has nobody to show a box to; the load of a decoded file asks nothing.
class NoScreen final : public Ui {
public:
    MsgAnswer show(const MessageBox& box) override { return box.defaultAnswer; }
    void beep() override {}
};

void selectDeviceNumber(TProgDunClass& model, int index) {
    model.portDeviceIndex = index;
    model.deviceIndex = index;
    if (!model.view) return;
    const std::string shown = std::to_string(index + 1);
    model.view->control(StripControl::CBoxUstr).caption = shown;
    model.view->control(StripControl::CBoxUstrZ).caption = shown;
}

}  // namespace

void loadSchemeContents(TProgDunClass& model, const SchemeFileContents& contents) {
    model.resetRepairs();
    model.image = contents.image;
    // Refuses only a code that is no variant, which a decoded file never carries.
    const VariantCode code{contents.codePart1, contents.codePart2};
    if (model.createConfiguration(code) != TProgDunClass::CreateResult::Created) return;
    model.setDeviceByte(contents.deviceByte);
    selectDeviceNumber(model, contents.deviceByte & kDeviceIndexMask);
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
    NoScreen screen;
    TProgDunClass scratch;
    scratch.ui = &screen;
    loadSchemeContents(scratch, contents);
    return scratch.repairNotes;
}

}  // namespace dun7
