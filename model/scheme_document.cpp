/*
 * Keeps the edited scheme together with its selection, file name and two flags, and routes every
 * change of the scheme through two private helpers. start serves create, open and read: it swaps
 * in the new scheme, clears the selection and sets schemeCreated, and leaves modified alone.
 * replace serves every apply overload and commitOutputLabel: it swaps in the scheme and sets
 * modified. Refusals go back to the caller, and refuse sets modified even though the scheme stays.
 * markSaved and markWritten zero the device byte's spare bits and clear modified.
 */
#include "model/scheme_document.h"

#include <utility>

namespace dun7 {

void SchemeDocument::start(Scheme scheme) {
    scheme_ = std::move(scheme);
    selection_ = Selection{};
    schemeCreated_ = true;
}

void SchemeDocument::replace(Scheme scheme) {
    scheme_ = std::move(scheme);
    modified_ = true;
}

std::optional<Refusal> SchemeDocument::create(VariantCode code) {
    std::variant<Scheme, Refusal> created = createConfiguration(code);
    // Returning before start leaves the scheme, the selection and schemeCreated exactly as they
    // were.
    if (const Refusal* refusal = std::get_if<Refusal>(&created)) return *refusal;
    start(std::get<Scheme>(std::move(created)));
    return std::nullopt;
}

void SchemeDocument::open(Scheme scheme, std::string fileName) {
    start(std::move(scheme));
    fileName_ = std::move(fileName);
}

void SchemeDocument::read(Scheme scheme) {
    start(std::move(scheme));
}

void SchemeDocument::apply(Scheme edited) {
    replace(std::move(edited));
}

std::vector<Refusal> SchemeDocument::apply(Edit edit) {
    replace(std::move(edit.scheme));
    return std::move(edit.warnings);
}

std::optional<Refusal> SchemeDocument::apply(std::variant<Scheme, Refusal> result) {
    // A refusal goes through refuse, so modified is set although the scheme is unchanged.
    if (const Refusal* refusal = std::get_if<Refusal>(&result)) return refuse(*refusal);
    replace(std::get<Scheme>(std::move(result)));
    return std::nullopt;
}

Refusal SchemeDocument::refuse(Refusal refusal) {
    // The command got as far as marking the data changed before it checked anything.
    modified_ = true;
    return refusal;
}

void SchemeDocument::commitOutputLabel(const std::string& text) {
    // For output -1 (nothing selected) or an unchanged text the copy equals the current scheme, so
    // replace is skipped and modified stays clear.
    Scheme labelled = setOutputLabel(scheme_, selection_.outputLabel, text);
    if (labelled != scheme_) replace(std::move(labelled));
}

void SchemeDocument::markSaved(std::string fileName) {
    scheme_.deviceByteSpare = 0;
    // An input label lost on the way is saved, and shown from now on, as ten blanks.
    for (std::string& label : scheme_.inputLabels)
        if (label == "(null)") label = std::string(Scheme::kLabelChars, ' ');
    fileName_ = std::move(fileName);
    modified_ = false;
}

// Unlike markSaved, this keeps the labels and the file name.
void SchemeDocument::markWritten() {
    scheme_.deviceByteSpare = 0;
    modified_ = false;
}

}  // namespace dun7
