#pragma once

#include <ostream>
#include <string>

#include "cli/scheme_report.h"

namespace dun7::ctl {

// The forms of `dun7ctl report`. The text and Markdown forms name the file; CSV and JSON carry
// only the scheme, for scripts.
void writeReportText(const SchemeReport& report, const std::string& path, std::ostream& out);
void writeReportMarkdown(const SchemeReport& report, const std::string& path, std::ostream& out);
// One header row, then one line per row of the scheme; RFC 4180 (CRLF, quoted where needed).
void writeReportCsv(const SchemeReport& report, std::ostream& out);
// One object: rows, cells, relayOutputs, blocks, repairs, warnings, checklist and the variant.
void writeReportJson(const SchemeReport& report, std::ostream& out);

}  // namespace dun7::ctl
