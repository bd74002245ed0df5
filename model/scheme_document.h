#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/refusal.h"
#include "model/scheme.h"
#include "model/scheme_editing.h"
#include "model/variant.h"

namespace dun7 {

// The scheme the window edits, with what goes with it for the run: the selection, the file it
// was last opened from or saved to, and the two flags the commands ask about. Every change of
// the scheme goes through one place, so a history of scheme values can be kept there.
//
// `modified` (data changed) follows the editor's commands, not a comparison of schemes:
// - every editing command sets it once it is past its guard, also when it then refuses or
//   leaves the scheme as it was;
// - creating, opening and reading leave it as it was;
// - a save clears it once the file is written, a write just before the image goes out, and the
//   exit dialogue when the operator declines to save or to send;
// - selecting is no edit.
// `schemeCreated` is false until the first creation, open or read and stays true afterwards;
// a creation refused for its code changes nothing at all.
class SchemeDocument {
public:
    const Scheme& scheme() const { return scheme_; }
    const Selection& selection() const { return selection_; }
    // The file last opened or saved; empty when there is none.
    const std::string& fileName() const { return fileName_; }
    bool modified() const { return modified_; }
    bool schemeCreated() const { return schemeCreated_; }

    // --- Where a scheme comes from: each starts with nothing selected ----------------------

    // "Создать конфигурацию": the empty scheme of the code, or the code's input error with
    // the document as it was.
    [[nodiscard]] std::optional<Refusal> create(VariantCode code);
    // A scheme taken from a file (after its check and repair); the file becomes the current one.
    void open(Scheme scheme, std::string fileName);
    // A scheme taken from a device (after its check and repair). The file name stays: the file
    // is still where a save offers to go.
    void read(Scheme scheme);

    // --- Editing commands -------------------------------------------------------------------

    // A command that changed the scheme (or gave back the same one): it becomes current.
    void apply(Scheme edited);
    // A command that changed the scheme and warned; the warnings are for the window to show.
    [[nodiscard]] std::vector<Refusal> apply(Edit edit);
    // A command that either changed the scheme or refused; the refusal is for the window.
    [[nodiscard]] std::optional<Refusal> apply(std::variant<Scheme, Refusal> result);
    // A command that stopped at its checks: the scheme stays as it was, the refusal is handed
    // back for the window to show.
    [[nodiscard]] Refusal refuse(Refusal refusal);

    // The in-place output label editor losing the focus: the selected output's label takes
    // the text. A typed label is an edit like any other (without the mark exit would not
    // offer to save it), but merely opening and leaving the editor is not.
    void commitOutputLabel(const std::string& text);

    void select(Selection selection) { selection_ = selection; }

    // --- Where the scheme goes --------------------------------------------------------------

    // The file is written. Saving builds the device byte afresh, so its spare bits are gone
    // from the scheme too, and an input label lost on the way ("(null)") becomes ten blanks.
    void markSaved(std::string fileName);
    // The image is about to go to the device: its device byte is built afresh as for a save.
    // The mark stays even when the sending then fails.
    void markWritten();
    // The operator declined to save or to send the changes on exit.
    void dropChanges() { modified_ = false; }

private:
    void start(Scheme scheme);
    void replace(Scheme scheme);

    Scheme scheme_;
    Selection selection_;
    std::string fileName_;
    bool modified_ = false;
    bool schemeCreated_ = false;
};

}  // namespace dun7
