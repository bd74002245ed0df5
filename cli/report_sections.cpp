/*
 * Builds the plain lines that the text and Markdown report forms both print: the summary, one line
 * per cell and per relay output naming the rows that use them, and the ordered sections after the
 * row table. Rows are reached through the indexes stored in cells and relay outputs, so each such
 * index must be a valid position in report.rows.
 */
#include "cli/report_sections.h"

#include <utility>

#include "cli/scheme_words.h"

namespace dun7::ctl {
namespace {

std::string moduleText(int outputs) {
    // A module with zero outputs reads нет instead of "0 вых.".
    return outputs == 0 ? "нет" : std::to_string(outputs) + " вых.";
}

}  // namespace

std::vector<std::string> summaryLines(const SchemeReport& report) {
    std::string ack = "Вн. квит.: " + presentAbsent(report.externalAck);
    // The input number is appended only when acknowledgement is on and there is at least one
    // input; for example, inputCount 16 adds " (вход 16)".
    if (report.externalAck && report.inputCount > 0)
        ack += " (вход " + std::to_string(report.inputCount) + ")";
    return {"Исполнение " + std::to_string(report.codePart1) + "/" +
                std::to_string(report.codePart2) + ": входов " + std::to_string(report.inputCount) +
                ", ячеек табло " + std::to_string(report.cellCount) + ", МР №1: " +
                moduleText(report.relay1Outputs) + ", МР №2: " + moduleText(report.relay2Outputs),
            "Устр. № " + std::to_string(report.deviceNumber) + ", " + ack,
            "Отпечаток конфигурации: " + report.fingerprint};
}

std::vector<std::string> cellLines(const SchemeReport& report) {
    std::vector<std::string> lines;
    for (const ReportCell& cell : report.cells) {
        std::string line = "ячейка " + std::to_string(cell.number);
        if (!cell.onBoard) line += " (вне табло)";
        line += ": ";
        // A cell without rows reads свободна; otherwise the rows follow the colon, separated by
        // commas, each with its signalling caption.
        if (cell.rows.empty()) line += "свободна";
        for (std::size_t k = 0; k < cell.rows.size(); ++k) {
            const ReportRow& row = report.rows[cell.rows[k]];
            line +=
                (k == 0 ? "" : ", ") + rowTitle(row) + " (" + signalCaption(row.signalType) + ")";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> relayOutputLines(const SchemeReport& report) {
    std::vector<std::string> lines;
    for (const ReportRelayOutput& output : report.relayOutputs) {
        std::string line = relayOutputTitle(output) + ": ";
        if (output.rows.empty()) line += "не используется";
        for (std::size_t k = 0; k < output.rows.size(); ++k)
            line += (k == 0 ? "" : ", ") + rowTitle(report.rows[output.rows[k]]);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ReportSection> sectionsAfterTable(const SchemeReport& report) {
    std::vector<std::string> formulas;
    for (const ReportBlock& block : report.blocks) formulas.push_back(block.formula);
    // This order is the order both forms print; only the checklist entry sets its flag, which the
    // Markdown form turns into task boxes.
    return {{"Функциональные блоки", std::move(formulas)},
            {"Ячейки табло", cellLines(report)},
            {"Выходы МР", relayOutputLines(report)},
            {"Предупреждения", report.warnings},
            {"Проверка на объекте", report.checklist, true}};
}

}  // namespace dun7::ctl
