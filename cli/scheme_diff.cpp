/*
 * Compares two scheme files field by field through StoredScheme views and collects one readable
 * line per differing field. Each compared value is first turned into the words the report would
 * show, so two values count as different only when their texts differ. The comparison runs in a
 * fixed order: device, inputs, blocks, then output labels. A differing variant returns early,
 * because the two images then have different layouts.
 */
#include "cli/scheme_diff.h"

#include "cli/scheme_words.h"
#include "cli/stored_records.h"

namespace dun7::ctl {
namespace {

constexpr int kOutputsPerModule = 8;

class DiffLines {
public:
    // "subject: what a -> b" (or "subject: a -> b") when the two texts differ.
    void field(const std::string& subject, const std::string& what, const std::string& a,
               const std::string& b) {
        // Equal texts add nothing, so bytes that map to the same wording never show up as a
        // change.
        if (a == b) return;
        lines.push_back(subject + ": " + (what.empty() ? "" : what + " ") + a + " -> " + b);
    }

    // The fields of a signal record, for an input or a block output.
    void signal(const std::string& subject, const SignalRecord& a, const SignalRecord& b) {
        field(subject, "сигнализация", signalText(a), signalText(b));
        field(subject, "задержка", delayText(a), delayText(b));
        field(subject, "выходы МР №1", outputsText(a.relayMask1), outputsText(b.relayMask1));
        field(subject, "выходы МР №2", outputsText(a.relayMask2), outputsText(b.relayMask2));
        field(subject, "блокировка", presentAbsent(a.blocking()), presentAbsent(b.blocking()));
    }

    std::vector<std::string> lines;
};

// A free block is nothing, whatever its other bytes hold: loading clears them.
BlockRecord meaningOf(const BlockRecord& record) {
    return record.isFree() ? BlockRecord{} : record;
}

std::string variantText(const SchemeFileContents& f) {
    return std::to_string(f.codePart1) + "/" + std::to_string(f.codePart2);
}

}  // namespace

std::vector<std::string> schemeDifferences(const SchemeFileContents& fa,
                                           const SchemeFileContents& fb) {
    if (fa.codePart1 != fb.codePart1 || fa.codePart2 != fb.codePart2)
        return {"Исполнение различается: " + variantText(fa) + " -> " + variantText(fb)};

    const StoredScheme a{fa};
    const StoredScheme b{fb};
    DiffLines diff;
    diff.field("Устр. №", "", std::to_string(a.deviceNumber()), std::to_string(b.deviceNumber()));
    diff.field("Вн. квит.", "", presentAbsent(a.externalAck()), presentAbsent(b.externalAck()));

    // Both schemes share the variant here, so a.inputCount() also bounds b's inputs and both label
    // lists.
    for (int i = 0; i < a.inputCount(); ++i) {
        const std::string subject = "Вход " + std::to_string(i + 1);
        const SignalRecord ra = a.input(i);
        const SignalRecord rb = b.input(i);
        diff.field(subject, "реквизит", quoted(fa.labels.inputs[i]), quoted(fb.labels.inputs[i]));
        diff.field(subject, "обработка", yesNo(a.processing(i)), yesNo(b.processing(i)));
        diff.field(subject, "контакт", contactText(ra), contactText(rb));
        diff.signal(subject, ra, rb);
    }

    for (int k = 0; k < static_cast<int>(kBlockCount); ++k) {
        // Both blocks pass through meaningOf first, so two free blocks compare equal however their
        // stored bytes differ.
        const BlockRecord ba = meaningOf(a.block(k));
        const BlockRecord bb = meaningOf(b.block(k));
        const std::string subject = "ФБ " + std::to_string(k + 1);
        diff.field(subject, "тип", blockTypeText(ba.blockType), blockTypeText(bb.blockType));
        for (std::size_t n = 0; n < kBlockInputCount; ++n)
            diff.field(subject, "вход " + std::to_string(n + 1), blockInputText(ba.blockInputs[n]),
                       blockInputText(bb.blockInputs[n]));
        // Block outputs go through signal() but not contactText, so the stored contact bit of a
        // block output never appears in the differences.
        diff.signal("Выход ФБ " + std::to_string(k + 1), ba.blockOutput, bb.blockOutput);
    }

    const int modules[] = {a.dims.relay1Outputs, a.dims.relay2Outputs};
    for (int m = 0; m < 2; ++m) {
        // Only the outputs the variant has are compared, at most eight per module; labels are
        // stored eight per module, so module 2, output 3 is outputs[8 + 2] = outputs[10].
        for (int k = 0; k < modules[m] && k < kOutputsPerModule; ++k) {
            const std::size_t at = static_cast<std::size_t>(m * kOutputsPerModule + k);
            diff.field("МР №" + std::to_string(m + 1) + ", выход " + std::to_string(k + 1),
                       "реквизит", quoted(fa.labels.outputs[at]), quoted(fb.labels.outputs[at]));
        }
    }
    return diff.lines;
}

}  // namespace dun7::ctl
