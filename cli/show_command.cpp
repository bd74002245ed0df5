/*
 * Implements the show command: it parses its arguments, reads one scheme file and prints either
 * JSON or a text view of the records as stored, before any repair. showText prints the variant,
 * the device number and the configuration fingerprint. It then prints the input table, the two
 * block tables and the output labels, all read through StoredScheme and worded by the scheme_words
 * helpers. Last come the notes repairsOnLoad gives for what loading would change. With --textconv
 * the file line is left out, so the output depends only on the file's content.
 */
#include <string>
#include <vector>

#include "cli/ctl_command.h"
#include "cli/scheme_input.h"
#include "cli/scheme_json.h"
#include "cli/scheme_words.h"
#include "cli/stored_records.h"
#include "cli/text_table.h"
#include "model/fingerprint.h"
#include "schemefile/scheme_value_file.h"

namespace dun7::ctl {
namespace {

// labels.outputs keeps 8 slots per relay module, so the labels of module 2 start at index 8.
constexpr int kOutputsPerModule = 8;

// A module with 0 outputs is absent.
std::string moduleText(int outputs) {
    return outputs == 0 ? "нет" : std::to_string(outputs) + " вых.";
}

void showInputs(const StoredScheme& s, std::ostream& out) {
    TextTable table;
    table.addRow({"Вход", "Реквизит", "Обработка", "Контакт", "Сигнализация", "Задержка", "МР №1",
                  "МР №2", "Блокировка"});
    // The input count comes from the variant's dimensions, and label i belongs to input i.
    for (int i = 0; i < s.inputCount(); ++i) {
        const SignalRecord r = s.input(i);
        table.addRow({std::to_string(i + 1), quoted(s.file.labels.inputs[i]),
                      yesNo(s.processing(i)), contactText(r), signalText(r), delayText(r),
                      outputsText(r.relayMask1), outputsText(r.relayMask2),
                      r.blocking() ? "бл" : ""});
    }
    table.print(out);
}

void showBlocks(const StoredScheme& s, std::ostream& out) {
    TextTable table;
    table.addRow({"ФБ", "Тип", "Вход 1", "Вход 2", "Вход 3", "Вход 4"});
    TextTable outputs;
    outputs.addRow({"Выход ФБ", "Сигнализация", "Задержка", "МР №1", "МР №2", "Блокировка"});
    int defined = 0;
    // All kBlockCount slots are scanned and free ones skipped, but rows keep the slot number, so
    // the table may show blocks 1 and 4 with nothing between.
    for (int b = 0; b < static_cast<int>(kBlockCount); ++b) {
        const BlockRecord block = s.block(b);
        if (block.isFree()) continue;
        ++defined;
        std::vector<std::string> row = {std::to_string(b + 1), blockTypeText(block.blockType)};
        // One column per element of blockInputs, under the four input headers.
        for (const BlockInput& input : block.blockInputs) row.push_back(blockInputText(input));
        table.addRow(std::move(row));
        const SignalRecord& r = block.blockOutput;
        outputs.addRow({std::to_string(b + 1), signalText(r), delayText(r),
                        outputsText(r.relayMask1), outputsText(r.relayMask2),
                        r.blocking() ? "бл" : ""});
    }
    // Both tables are filled before this test; when no block is defined, one line stands in for
    // them.
    if (defined == 0) {
        out << "Функциональные блоки: нет\n";
        return;
    }
    out << "Функциональные блоки:\n";
    table.print(out);
    out << '\n';
    outputs.print(out);
}

void showOutputLabels(const StoredScheme& s, std::ostream& out) {
    // Output counts per module come from the variant; a module with none gets no line.
    const int modules[] = {s.dims.relay1Outputs, s.dims.relay2Outputs};
    for (int m = 0; m < 2; ++m) {
        if (modules[m] == 0) continue;
        out << "Реквизиты выходов МР №" << m + 1 << ":";
        // The cap of 8 keeps one module's loop inside its own 8 label slots.
        for (int k = 0; k < modules[m] && k < kOutputsPerModule; ++k)
            out << (k == 0 ? " " : ", ") << k + 1 << " "
                << quoted(s.file.labels.outputs[m * kOutputsPerModule + k]);
        out << '\n';
    }
}

// Without a path, the text git diff compares: nothing in it depends on where the file lies.
void showText(const std::string* path, const StoredScheme& s,
              const std::vector<std::string>& repairs, std::ostream& out) {
    // File names can contain control bytes, so the path goes through printable.
    if (path) out << "Файл: " << printable(*path) << '\n';
    out << "Исполнение " << s.file.codePart1 << '/' << s.file.codePart2 << ": входов "
        << s.dims.inputCount << " (входы БВК " << s.dims.cellCount << ", дискретные входы МР "
        << s.dims.relayInputCount << "), МР №1: " << moduleText(s.dims.relay1Outputs)
        << ", МР №2: " << moduleText(s.dims.relay2Outputs) << '\n';
    out << "Устр. № " << s.deviceNumber() << ", Вн. квит.: " << presentAbsent(s.externalAck())
        << '\n';
    out << "Отпечаток конфигурации: " << configurationFingerprint(s.file.image) << "\n\n";
    showInputs(s, out);
    out << '\n';
    showBlocks(s, out);
    out << '\n';
    showOutputLabels(s, out);
    // Repairs are only listed here; the shown records stay as stored.
    if (repairs.empty()) return;
    out << "\nПри загрузке будет исправлено:\n";
    for (const std::string& note : repairs) out << note << '\n';
}

}  // namespace

int runShow(Args args, Io io) {
    const std::string* path = nullptr;
    bool json = false;
    bool textconv = false;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            json = true;
        } else if (arg == "--textconv") {
            textconv = true;
        } else if (arg.starts_with("--") || path) {
            return usageError(io, kShowSynopsis);
        } else {
            path = &arg;
        }
    }
    // A path is required, and --json and --textconv cannot be combined.
    if (!path || (json && textconv)) return usageError(io, kShowSynopsis);

    const std::optional<SchemeFileContents> file = readSchemeArgument(*path, io.err);
    if (!file) return kExitBadFile;
    // StoredScheme keeps a reference into *file, which lives until the function returns.
    const StoredScheme scheme{*file};
    const std::vector<std::string> repairs = repairsOnLoad(*file);
    if (json) {
        writeSchemeJson(*file, repairs, SchemeJsonForm::Show, io.out);
    } else {
        // In --textconv mode showText gets nullptr and prints no file line.
        showText(textconv ? nullptr : path, scheme, repairs, io.out);
    }
    return kExitDone;
}

}  // namespace dun7::ctl
