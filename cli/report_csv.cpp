#include <string_view>

#include "cli/report_columns.h"
#include "cli/report_formats.h"

namespace dun7::ctl {
namespace {

// RFC 4180: a field holding a comma, a quote or a line break is quoted, its quotes doubled.
// A spreadsheet takes a cell that starts with = + - or @ for a formula and runs it: a label
// such as "=1+2" gets an apostrophe in front, which the spreadsheet shows as text.
std::string csvField(const std::string& value) {
    const bool formulaLike =
        !value.empty() && std::string_view("=+-@").find(value.front()) != std::string_view::npos;
    const std::string text = formulaLike ? "'" + value : value;
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + '"';
}

void csvRecord(std::ostream& out, const std::vector<std::string>& fields) {
    for (std::size_t k = 0; k < fields.size(); ++k)
        out << (k == 0 ? "" : ",") << csvField(fields[k]);
    out << "\r\n";
}

}  // namespace

void writeReportCsv(const SchemeReport& report, std::ostream& out) {
    csvRecord(out, reportColumnNames());
    for (const ReportRow& row : report.rows) csvRecord(out, reportColumnsForScripts(row));
}

}  // namespace dun7::ctl
