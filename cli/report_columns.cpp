/*
 * Turns one report row into the eleven cells laid out under the headings of reportColumnNames, in
 * the same order, for the text and Markdown tables and the CSV. The reading form blanks cells
 * where the row has nothing: no cell, no delay, no signalling, and block rows without contact or
 * processing. The script form prints every flag through yesNo and the delay as a bare number.
 */
#include "cli/report_columns.h"

#include "cli/scheme_words.h"

namespace dun7::ctl {

std::vector<std::string> reportColumnNames() {
    return {"строка",   "реквизит", "контакт", "обработка",  "сигнализация", "ячейка",
            "задержка", "МР №1",    "МР №2",   "блокировка", "на ФБ"};
}

std::vector<std::string> reportColumnsForReading(const ReportRow& row) {
    // Only the reading form blanks the signalling cell for None; the script form always writes the
    // caption.
    const bool signalled = row.signalType != SignalType::None;
    return {row.name,
            row.label,
            row.isBlock ? "" : (row.normallyOpen ? "НР" : "НЗ"),
            row.isBlock ? "" : (row.externalAck ? "вн. квит." : yesNo(row.processing)),
            signalled ? signalCaption(row.signalType) : "",
            row.cell == 0 ? "" : std::to_string(row.cell),
            row.delaySeconds == 0 ? "" : std::to_string(row.delaySeconds) + " с",
            numberList(row.relay1),
            numberList(row.relay2),
            row.blocking ? "бл" : "",
            numberList(row.usedByBlocks)};
}

std::vector<std::string> reportColumnsForScripts(const ReportRow& row) {
    return {row.name,
            row.label,
            row.isBlock ? "" : (row.normallyOpen ? "НР" : "НЗ"),
            row.isBlock ? "" : yesNo(row.processing),
            signalCaption(row.signalType),
            row.cell == 0 ? "" : std::to_string(row.cell),
            std::to_string(row.delaySeconds),
            numberList(row.relay1, " "),
            numberList(row.relay2, " "),
            yesNo(row.blocking),
            numberList(row.usedByBlocks, " ")};
}

}  // namespace dun7::ctl
