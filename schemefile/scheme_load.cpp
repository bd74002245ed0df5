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

class TextField final : public EntryField {
public:
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    void setBackground(Rgb) override {}

private:
    std::string text_;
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

void loadSchemeContents(TProgDunClass& model, EntryField& edit1, EntryField& edit2,
                        const SchemeFileContents& contents) {
    model.resetRepairs();
    model.setCodePart1(contents.codePart1);
    model.setCodePart2(contents.codePart2);
    model.deriveDimensions();
    model.image = contents.image;
    edit1.setText(std::to_string(contents.codePart1));
    edit2.setText(std::to_string(contents.codePart2));
    // Refuses only a code that is no variant, which a decoded file never carries.
    if (model.Button2Click(edit1, edit2)) return;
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
    TextField edit1;
    TextField edit2;
    TProgDunClass scratch;
    scratch.ui = &screen;
    loadSchemeContents(scratch, edit1, edit2, contents);
    return scratch.repairNotes;
}

}  // namespace dun7
