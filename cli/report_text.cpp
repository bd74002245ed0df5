/*
 * Writes the plain-text report: the file name, the summary lines, the rows aligned by TextTable
 * with the headings as its first row, then each section from sectionsAfterTable. Unlike the
 * Markdown form, no text is escaped and the checklist gets no tick boxes.
 */
#include "cli/report_columns.h"
#include "cli/report_formats.h"
#include "cli/report_sections.h"
#include "cli/scheme_words.h"
#include "cli/text_table.h"

namespace dun7::ctl {
namespace {

// A heading followed by its lines, or "Heading: нет" when there are none.
void section(std::ostream& out, const char* heading, const std::vector<std::string>& lines) {
    out << '\n' << heading << ':';
    // An empty section stays on the heading's line as "Heading: нет".
    if (lines.empty()) {
        out << " нет\n";
        return;
    }
    out << '\n';
    for (const std::string& line : lines) out << line << '\n';
}

}  // namespace

void writeReportText(const SchemeReport& report, const std::string& path, std::ostream& out) {
    out << "Файл: " << printable(path) << '\n';
    for (const std::string& line : summaryLines(report)) out << line << '\n';

    out << "\nСтроки схемы:\n";
    TextTable table;
    table.addRow(reportColumnNames());
    for (const ReportRow& row : report.rows) table.addRow(reportColumnsForReading(row));
    table.print(out);

    for (const ReportSection& next : sectionsAfterTable(report)) {
        section(out, next.heading, next.lines);
    }
}

}  // namespace dun7::ctl
