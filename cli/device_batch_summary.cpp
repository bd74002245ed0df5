/*
 * Puts the results of a command on several devices into the summary's words. An exit code becomes
 * a result phrase, the report becomes a table with device, result and file columns, and each
 * device gets its file path inside the output folder.
 */
#include "cli/device_batch_summary.h"

#include "cli/ctl_command.h"
#include "cli/scheme_words.h"
#include "cli/text_table.h"

namespace dun7::ctl {

std::string batchFailureText(int exitCode) {
    switch (exitCode) {
        case kExitDone:
            return "выполнено";
        case kExitBadFile:
            return "файл не читается, не является файлом схемы или не записан";
        case kExitLink:
            return "сбой связи";
        case kExitDevice:
            return "не ДУН-7 или другое исполнение";
        case kExitVerify:
            return "записанное отличается от переданного";
        default:
            // Codes without a case of their own, such as kExitUsage and kExitFound, read as
            // "ошибка" followed by the number.
            return "ошибка " + std::to_string(exitCode);
    }
}

void printBatchSummary(const DeviceBatchReport& report, std::ostream& out) {
    TextTable table;
    table.addRow({"устройство", "результат", "файл"});
    for (const DeviceBatchLine& line : report.lines) {
        table.addRow({std::to_string(line.deviceNumber), line.outcome.result,
                      line.outcome.file.empty() ? "-" : printable(line.outcome.file)});
    }
    table.print(out);
}

std::string batchFilePath(const std::string& folder, int deviceNumber) {
    // A slash is added only when the folder lacks a trailing one, so "out" and "out/" both give
    // "out/" followed by batchFileName.
    const bool separated = !folder.empty() && folder.back() == '/';
    return folder + (separated ? "" : "/") + batchFileName(deviceNumber);
}

}  // namespace dun7::ctl
