#include "schemefile/scheme_file_commands.h"

#include <system_error>

#include "platform/files/durable_file.h"
#include "schemefile/save_file_name.h"
#include "schemefile/scheme_file_layout.h"
#include "schemefile/scheme_file_messages.h"
#include "schemefile/scheme_file_reader.h"
#include "schemefile/scheme_load.h"
#include "schemefile/utf8_path.h"

namespace dun7 {
namespace {

namespace text = scheme_file_text;

// The scheme's labels, input labels in input order.
SchemeLabels labelsOf(const TProgDunClass& model) {
    SchemeLabels labels = SchemeLabels::blank(model.inputCount());
    for (int i = 0; i < model.inputCount(); ++i) labels.inputs[i] = model.inputLabel(i);
    for (std::size_t k = 0; k < labels.outputs.size(); ++k)
        labels.outputs[k] = model.outputLabel(static_cast<int>(k));
    return labels;
}

}  // namespace

SchemeFileCommands::SchemeFileCommands(TProgDunClass& model, Ui& ui, SchemeFileWindow& window)
    : model_(model), ui_(ui), window_(window) {}

std::string SchemeFileCommands::windowTitle(const std::string& fileName) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(pathFromUtf8(fileName), ec);
    return text::kTitlePrefix + (ec ? fileName : utf8FromPath(full));
}

void SchemeFileCommands::warn(const char* message, const char* caption, std::string reason) {
    ui_.show(
        {message, caption, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, std::move(reason)});
}

bool SchemeFileCommands::OpenFileClick() {
    const std::optional<std::string> chosen = window_.chooseOpenPath();
    return chosen && openFile(*chosen);
}

bool SchemeFileCommands::openFile(const std::string& path) {
    // Everything is read and judged before the model is touched: a file that is cut short or
    // carries no variant code leaves the scheme on screen as it was.
    SchemeReadResult read = readSchemeFile(pathFromUtf8(path));
    if (read.status == SchemeReadStatus::CannotOpen || read.status == SchemeReadStatus::Folder) {
        warn(text::kCannotOpen, text::kOpenCaption, std::move(read.reason));
        return false;
    }
    if (read.status == SchemeReadStatus::NotSchemeFile) {
        warn(text::kNotSchemeFile, text::kOpenCaption);
        return false;
    }
    const SchemeFileContents& contents = *read.contents;

    window_.showVariantCode({contents.codePart1, contents.codePart2});
    loadSchemeContents(model_, contents);
    currentFileName_ = path;
    window_.setTitle(windowTitle(currentFileName_));
    if (model_.errorsCorrected == 1) {
        ui_.show({text::kRepaired, text::kRepairedCaption, MsgIcon::Error, MsgButtons::Ok,
                  MsgAnswer::Ok});
    }
    // Applied after a repair too: the repair concerns records, not the labels, and the button is
    // what the next save or write puts into the device byte.
    applySchemeLabels(model_, contents);
    return true;
}

bool SchemeFileCommands::SaveFileClick(EntryField& edit1, EntryField& edit2) {
    if (model_.accessLevel == 0) {
        warn(text::kLevelRefusal, text::kLevelRefusalCaption);
        return false;
    }
    if (model_.schemeCreated == 0) {
        if (model_.confirmSchemeCreated()) window_.runExitCommand();
        return false;
    }
    if (model_.readVariantCode(&edit1, &edit2)) return false;
    model_.deriveDimensions();
    window_.focusFirstControl();
    if (model_.modified == 0) {
        const MsgAnswer answer = ui_.show({text::kUnchangedQuestion, text::kSaveQuestionCaption,
                                           MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No});
        if (answer != MsgAnswer::Yes) return false;
    }

    std::uint8_t deviceByte = static_cast<std::uint8_t>(model_.deviceIndex & kDeviceIndexMask);
    if (model_.externalAck()) deviceByte |= kExternalAckBit;
    model_.setDeviceByte(deviceByte);
    model_.replaceLostInputLabels();
    const SchemeLabels labels = labelsOf(model_);

    std::string fileName;
    for (;;) {
        const std::optional<std::string> chosen = window_.chooseSavePath();
        if (!chosen) return false;
        if (const std::optional<std::string> accepted = schemeSaveName(*chosen)) {
            fileName = *accepted;
            break;
        }
        warn(text::kBadName, text::kBadNameCaption);
    }

    const std::vector<std::uint8_t> bytes = packSchemeFile(model_, labels);
    if (FileOutcome written = replaceFileContents(pathFromUtf8(fileName), bytes); !written) {
        warn(text::kCannotCreate, text::kCreateCaption, std::move(written.reason));
        return false;
    }
    model_.modified = 0;
    currentFileName_ = fileName;
    window_.setTitle(windowTitle(currentFileName_));
    return true;
}

}  // namespace dun7
