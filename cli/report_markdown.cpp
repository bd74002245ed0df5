/*
 * Writes the report as Markdown: a title with the path, summary bullets, a pipe table of the rows
 * with its separator row, then one level-two section per entry of sectionsAfterTable, with the
 * checklist's lines as task boxes. Every piece of path or scheme text passes through escaped, so
 * labels neither start markup nor split the table's columns.
 */
#include "cli/report_columns.h"
#include "cli/report_formats.h"
#include "cli/report_sections.h"
#include "cli/scheme_words.h"

namespace dun7::ctl {
namespace {

// Labels are the operator's text: a character Markdown reads as markup is shown as itself.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // The pipe is escaped too, so a label holding | stays inside its table cell.
        if (std::string_view("\\`*_[]<>#|").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

void section(std::ostream& out, const char* heading, const std::vector<std::string>& lines,
             const char* mark = "- ") {
    out << "\n## " << heading << "\n\n";
    // An empty section still gets its heading, with a single нет line instead of items.
    if (lines.empty()) out << "нет\n";
    for (const std::string& line : lines) out << mark << escaped(line) << '\n';
}

void tableRow(std::ostream& out, const std::vector<std::string>& cells) {
    out << '|';
    for (const std::string& cell : cells) out << ' ' << escaped(cell) << " |";
    out << '\n';
}

}  // namespace

void writeReportMarkdown(const SchemeReport& report, const std::string& path, std::ostream& out) {
    out << "# Отчёт по схеме " << escaped(printable(path)) << "\n\n";
    for (const std::string& line : summaryLines(report)) out << "- " << escaped(line) << '\n';

    out << "\n## Строки схемы\n\n";
    const std::vector<std::string> names = reportColumnNames();
    tableRow(out, names);
    out << '|';
    for (std::size_t k = 0; k < names.size(); ++k) out << "---|";
    out << '\n';
    for (const ReportRow& row : report.rows) tableRow(out, reportColumnsForReading(row));

    for (const ReportSection& next : sectionsAfterTable(report)) {
        section(out, next.heading, next.lines, next.checklist ? "- [ ] " : "- ");
    }
}

}  // namespace dun7::ctl
