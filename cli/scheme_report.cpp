/*
 * Builds a commissioning cross-reference from a scheme file: the file is loaded with its repairs,
 * then one row per input and one per programmed block are added, block inputs are resolved to
 * those rows, and warnings are collected per row, per light-board cell and per relay output.
 * Checklist lines are written last, one for each row that does something. The order of steps
 * matters: block inputs find input rows by index, the cell and relay passes read the finished
 * rows, and checklist lines read the block formulas. Cells and relay outputs keep indexes into
 * report.rows, so rows are never reordered once added.
 */
#include "cli/scheme_report.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "cli/scheme_words.h"
#include "model/block_type.h"
#include "model/fingerprint.h"
#include "model/scheme.h"
#include "model/scheme_image.h"
#include "schemefile/scheme_value_file.h"

namespace dun7::ctl {
namespace {

// Bits in a relay mask, one per output; the output label index below also counts eight per module.
constexpr int kOutputsPerModule = 8;
// Marks a block slot with no row (a free block) or a block input whose source cannot be found; no
// real row index reaches this value.
constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// Labels are stored padded with blanks; a control byte would break the line it is printed in.
std::string reportLabel(const std::string& stored) {
    const std::size_t first = stored.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // If a non-blank byte exists, a last one exists too. For "  ab " first is 2 and last is 3,
    // giving "ab"; an all-blank label gives an empty string.
    const std::size_t last = stored.find_last_not_of(' ');
    return printable(stored.substr(first, last - first + 1));
}

// Output numbers a mask switches on a module of `count` outputs; those beyond it go to `beyond`.
std::vector<int> switchedOutputs(std::uint8_t mask, int count, std::vector<int>& beyond) {
    std::vector<int> outputs;
    // Bit k stands for output k+1. For mask 0x25 and count 4, bits 0, 2 and 5 give outputs {1, 3},
    // and output 6 goes to `beyond`.
    for (int k = 0; k < kOutputsPerModule; ++k) {
        if ((mask >> k & 1) == 0) continue;
        (k < count ? outputs : beyond).push_back(k + 1);
    }
    return outputs;
}

// The fields a signal record gives a row, input or block output alike.
void takeSignalRecord(ReportRow& row, const SignalRecord& r, const VariantDimensions& dims) {
    row.signalType = r.signalType();
    row.cell = r.cellNumber();
    // Zero delay units is reported as 0 seconds without asking delaySeconds().
    row.delaySeconds = r.delayUnits() == 0 ? 0 : r.delaySeconds();
    row.blocking = r.blocking();
    row.relay1 = switchedOutputs(r.relayMask1, dims.relay1Outputs, row.relay1Missing);
    row.relay2 = switchedOutputs(r.relayMask2, dims.relay2Outputs, row.relay2Missing);
}

std::string sourceText(const BlockInput& input) {
    // An inverted source from block 3 reads "НЕ ФБ 3"; a direct input 13 reads "вход 13".
    return std::string(input.direct() ? "" : "НЕ ") + (input.fromBlock() ? "ФБ " : "вход ") +
           std::to_string(input.number());
}

// The inputs a block of this type evaluates: a hysteresis block has two.
std::size_t evaluatedInputs(const BlockRecord& record) {
    // A type code blockTypeOf cannot map is not Hysteresis, so such a block is taken to evaluate
    // all its inputs.
    return blockTypeOf(record) == BlockType::Hysteresis ? 2 : kBlockInputCount;
}

std::string blockTypeName(const BlockRecord& record) {
    const std::optional<BlockType> type = blockTypeOf(record);
    // An unknown stored type code is shown from the raw record byte.
    return type ? blockTypeText(blockTypeCode(*type)) : blockTypeText(record.blockType);
}

std::string rowNames(const SchemeReport& report, const std::vector<std::size_t>& rows) {
    std::string text;
    for (const std::size_t r : rows) {
        if (!text.empty()) text += ", ";
        // `rows` holds indexes into report.rows.
        text += rowTitle(report.rows[r]);
    }
    return text;
}

// Input rows are added first and in order, so input n sits at index n-1 of report.rows; addBlocks
// relies on this.
void addInputRows(SchemeReport& report, const Scheme& scheme) {
    const VariantDimensions dims = scheme.dimensions();
    for (int i = 0; i < dims.inputCount; ++i) {
        ReportRow row;
        row.number = i + 1;
        row.name = "вход " + std::to_string(i + 1);
        const auto input = static_cast<std::size_t>(i);
        row.label = reportLabel(scheme.inputLabels[input]);
        const SignalRecord& r = scheme.inputs[input];
        row.normallyOpen = r.normallyOpen();
        row.processing = scheme.processing[input];
        // Only the last input of the variant is marked, and only when the scheme enables external
        // acknowledgement.
        row.externalAck = scheme.externalAck && i == dims.inputCount - 1;
        takeSignalRecord(row, r, dims);
        report.rows.push_back(std::move(row));
    }
}

// What is wrong with the inputs of each block, by block number - 1.
using BlockInputFaults = std::array<std::vector<std::string>, kBlockCount>;

// Block output rows and formulas; the rows each block takes learn which block uses them.
BlockInputFaults addBlocks(SchemeReport& report, const Scheme& scheme) {
    BlockInputFaults faults;
    const VariantDimensions dims = scheme.dimensions();
    // Maps block index to its row index in report.rows, or kNoRow for a free block.
    std::array<std::size_t, kBlockCount> blockRow;
    blockRow.fill(kNoRow);
    // All block rows are added before any input is resolved, so a block may take the output of a
    // block with a higher number.
    for (std::size_t b = 0; b < kBlockCount; ++b) {
        const BlockRecord& record = scheme.blocks[b];
        if (record.isFree()) continue;
        ReportRow row;
        row.isBlock = true;
        row.number = static_cast<int>(b) + 1;
        row.name = "ФБ " + std::to_string(b + 1);
        takeSignalRecord(row, record.blockOutput, dims);
        blockRow[b] = report.rows.size();
        report.rows.push_back(std::move(row));
    }
    for (std::size_t b = 0; b < kBlockCount; ++b) {
        if (blockRow[b] == kNoRow) continue;
        const BlockRecord& record = scheme.blocks[b];
        const std::string block = "ФБ " + std::to_string(b + 1);
        std::string terms;
        for (std::size_t k = 0; k < evaluatedInputs(record); ++k) {
            const BlockInput& input = record.blockInputs[k];
            const int n = input.number();
            // Input number 0 means not connected; it adds no term and no fault.
            if (n == 0) continue;
            if (!terms.empty()) terms += ", ";
            terms += sourceText(input);
            const std::string where = block + ", вход " + std::to_string(k + 1) + ": ";
            std::size_t source = kNoRow;
            if (input.fromBlock()) {
                // A number above kBlockCount, or one naming a free block, leaves source at kNoRow.
                // For example, n = 3 with block 3 free reports "ФБ 3 не запрограммирован".
                if (n <= static_cast<int>(kBlockCount)) source = blockRow[n - 1];
                if (source == kNoRow)
                    faults[b].push_back(where + "ФБ " + std::to_string(n) + " не запрограммирован");
            } else {
                // Input rows come first, so input n is row n-1. For example, n = 20 on a 16-input
                // variant gives no row and a fault.
                if (n <= dims.inputCount) source = static_cast<std::size_t>(n - 1);
                if (source == kNoRow)
                    faults[b].push_back(where + "входа " + std::to_string(n) +
                                        " в исполнении нет (входов " +
                                        std::to_string(dims.inputCount) + ")");
            }
            if (source == kNoRow) continue;
            std::vector<int>& users = report.rows[source].usedByBlocks;
            // One block's inputs are scanned together, so its entries are consecutive. A block
            // taking the same source twice is listed once, and since blocks are scanned in
            // ascending order the list stays sorted.
            if (users.empty() || users.back() != static_cast<int>(b) + 1)
                users.push_back(static_cast<int>(b) + 1);
        }
        // The editor stores nothing there; a file may, and the block would not read it.
        for (std::size_t k = evaluatedInputs(record); k < kBlockInputCount; ++k) {
            if (record.blockInputs[k].number() != 0)
                faults[b].push_back(block + ", вход " + std::to_string(k + 1) +
                                    ": подключён, но гистерезис берёт только входы 1 и 2");
        }
        // Counts only evaluated inputs; a hysteresis block wired only on inputs 3 and up gets this
        // fault as well.
        if (terms.empty()) faults[b].push_back(block + ": ни один вход не подключён");
        // The formula is recorded even for a faulty block; report.blocks follows block number
        // order.
        report.blocks.push_back(
            {static_cast<int>(b) + 1, block + " = " + blockTypeName(record) + "(" + terms + ")"});
    }
    return faults;
}

// Loading keeps mask bits beyond a module's outputs (only a missing module is repaired).
void noteMissingOutputs(SchemeReport& report, const std::string& title,
                        const std::vector<int>& missing, int module, int count) {
    // A mask with no bits beyond the module gives no warning.
    if (missing.empty()) return;
    report.warnings.push_back(title + ": выходы МР №" + std::to_string(module) + " " +
                              numberList(missing) + " вне модуля (у него " + std::to_string(count) +
                              " вых.)");
}

// The findings of each row, in row order.
void addRowWarnings(SchemeReport& report, const BlockInputFaults& blockFaults) {
    for (const ReportRow& row : report.rows) {
        const std::string title = rowTitle(row);
        if (row.isBlock) {
            // Block rows are numbered 1..8, so number - 1 indexes the faults from addBlocks. These
            // are placed before the row's other warnings.
            const auto& faults = blockFaults[static_cast<std::size_t>(row.number - 1)];
            report.warnings.insert(report.warnings.end(), faults.begin(), faults.end());
        }
        // Blocks have no processing flag, and the acknowledgement input is exempt.
        if (!row.isBlock && !row.processing && !row.doesNothing() && !row.externalAck)
            report.warnings.push_back(title + ": задействован, но не включён в обработку");
        if (!row.label.empty() && row.doesNothing())
            report.warnings.push_back(title +
                                      ": есть реквизит, но вход ничего не делает (нет "
                                      "сигнализации, выходов МР, не подан на ФБ)");
        if (row.isBlock && row.doesNothing())
            report.warnings.push_back(title +
                                      ": выход ни на что не подан (нет сигнализации, выходов "
                                      "МР, не подан на ФБ)");
        // Cell 0 means none and never exceeds the count.
        if (row.cell > report.cellCount)
            report.warnings.push_back(title + ": ячейка " + std::to_string(row.cell) +
                                      " вне табло (ячеек " + std::to_string(report.cellCount) +
                                      ")");
        noteMissingOutputs(report, title, row.relay1Missing, 1, report.relay1Outputs);
        noteMissingOutputs(report, title, row.relay2Missing, 2, report.relay2Outputs);
    }
}

void addCells(SchemeReport& report) {
    std::map<int, std::vector<std::size_t>> byCell;
    // operator[] creates an empty entry for every board cell, so each one is listed even if
    // unused. The map keeps cells in ascending order, and cells beyond the board enter only when a
    // row names them.
    for (int c = 1; c <= report.cellCount; ++c) byCell[c];
    for (std::size_t r = 0; r < report.rows.size(); ++r)
        if (report.rows[r].cell != 0) byCell[report.rows[r].cell].push_back(r);
    for (auto& [cell, rows] : byCell) {
        if (rows.size() > 1)
            report.warnings.push_back("ячейка " + std::to_string(cell) +
                                      ": её зажигают несколько строк: " + rowNames(report, rows));
        // onBoard is false only for cells numbered above the board's count.
        report.cells.push_back({cell, cell <= report.cellCount, std::move(rows)});
    }
}

void addRelayOutputs(SchemeReport& report, const Scheme& scheme) {
    const int counts[] = {report.relay1Outputs, report.relay2Outputs};
    for (int m = 1; m <= 2; ++m) {
        for (int k = 1; k <= kOutputsPerModule; ++k) {
            // Module 2, output 3 takes label index (2-1)*8 + 3-1 = 10.
            ReportRelayOutput output{
                m,
                k,
                reportLabel(scheme.outputLabels[static_cast<std::size_t>((m - 1) * 8 + k - 1)]),
                {}};
            // Outputs beyond the module get no entry in relayOutputs. Mask bits naming them were
            // already warned about through noteMissingOutputs; here only a stray label is
            // reported.
            if (k > counts[m - 1]) {
                if (!output.label.empty())
                    report.warnings.push_back(relayOutputTitle(output) +
                                              ": реквизит у выхода, которого в исполнении нет");
                continue;
            }
            // Collects indexes of rows whose mask switches this output, in row order.
            for (std::size_t r = 0; r < report.rows.size(); ++r) {
                const std::vector<int>& outputs =
                    m == 1 ? report.rows[r].relay1 : report.rows[r].relay2;
                if (std::find(outputs.begin(), outputs.end(), k) != outputs.end())
                    output.rows.push_back(r);
            }
            if (output.rows.size() > 1)
                report.warnings.push_back(
                    relayOutputTitle(output) +
                    ": переключают несколько строк: " + rowNames(report, output.rows));
            if (output.rows.empty() && !output.label.empty())
                report.warnings.push_back(
                    relayOutputTitle(output) +
                    ": есть реквизит, но выход не переключает ни одна строка");
            report.relayOutputs.push_back(std::move(output));
        }
    }
}

// "вход 5 «Вентилят.» → пред., ячейка 5, через 10 с, МР №2: 2, 3"; a block shows its formula.
std::string checklistLine(const SchemeReport& report, const ReportRow& row) {
    std::vector<std::string> parts;
    // The acknowledgement input says so first, even with nothing else set.
    if (row.externalAck) parts.emplace_back("внешнее квитирование");
    if (row.signalType != SignalType::None)
        parts.push_back(signalCaption(row.signalType) + ", ячейка " + std::to_string(row.cell));
    if (row.delaySeconds != 0) parts.push_back("через " + std::to_string(row.delaySeconds) + " с");
    if (!row.relay1.empty()) parts.push_back("МР №1: " + numberList(row.relay1));
    if (!row.relay2.empty()) parts.push_back("МР №2: " + numberList(row.relay2));
    if (row.blocking) parts.emplace_back("блокировка");
    if (!row.usedByBlocks.empty()) parts.push_back("на ФБ " + numberList(row.usedByBlocks));
    if (!row.isBlock && !row.processing && !row.externalAck) parts.emplace_back("не в обработке");
    std::string line = rowTitle(row);
    // A block row's title is replaced by its formula, found by block number.
    if (row.isBlock) {
        for (const ReportBlock& block : report.blocks)
            if (block.number == row.number) line = block.formula;
    }
    line += " →";
    // The first part follows the arrow after a space, the rest after ", ".
    for (std::size_t p = 0; p < parts.size(); ++p) line += (p == 0 ? " " : ", ") + parts[p];
    return line;
}

}  // namespace

std::string rowTitle(const ReportRow& row) {
    // A row without a label shows only its name.
    return row.label.empty() ? row.name : row.name + " «" + row.label + "»";
}

std::string relayOutputTitle(const ReportRelayOutput& output) {
    std::string title =
        "МР №" + std::to_string(output.module) + ", выход " + std::to_string(output.output);
    return output.label.empty() ? title : title + " «" + output.label + "»";
}

std::string numberList(const std::vector<int>& numbers, const char* separator) {
    std::string text;
    for (const int n : numbers) {
        if (!text.empty()) text += separator;
        text += std::to_string(n);
    }
    return text;
}

SchemeReport buildSchemeReport(const SchemeFileContents& file) {
    // Opened as the programmer opens it: checked and repaired, the labels taken all the same.
    const LoadedScheme loaded = schemeFromFile(file);
    const Scheme& scheme = loaded.scheme;

    SchemeReport report;
    const VariantDimensions dims = scheme.dimensions();
    report.codePart1 = scheme.code.part1;
    report.codePart2 = scheme.code.part2;
    report.inputCount = dims.inputCount;
    report.cellCount = dims.cellCount;
    report.relay1Outputs = dims.relay1Outputs;
    report.relay2Outputs = dims.relay2Outputs;
    // deviceIndex counts from 0; the report counts from 1.
    report.deviceNumber = scheme.deviceIndex + 1;
    report.externalAck = scheme.externalAck;
    // Taken from the image of the repaired scheme, so it may differ from one computed over the
    // file's raw bytes.
    report.fingerprint = configurationFingerprint(imageOf(scheme));
    report.repairs = loaded.repairs;
    for (const std::string& note : report.repairs)
        report.warnings.push_back("исправлено при загрузке: " + note);
    // One extra warning is added whenever any repair was made, after the repair notes.
    if (!report.repairs.empty())
        report.warnings.emplace_back(
            "программатор, исправив схему при открытии, не покажет реквизиты файла");

    addInputRows(report, scheme);
    const BlockInputFaults blockFaults = addBlocks(report, scheme);
    addRowWarnings(report, blockFaults);
    addCells(report);
    addRelayOutputs(report, scheme);
    // Rows that do nothing get no checklist line; lines follow row order, inputs first, then
    // blocks.
    for (const ReportRow& row : report.rows)
        if (!row.doesNothing()) report.checklist.push_back(checklistLine(report, row));
    return report;
}

}  // namespace dun7::ctl
