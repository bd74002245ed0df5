#pragma once

#include <string>
#include <vector>

#include "cli/scheme_report.h"

namespace dun7::ctl {

// The lines of the report's sections that the text and Markdown forms share; each form adds its
// own headings and list marks.

// Variant, device number and external acknowledgement, fingerprint.
std::vector<std::string> summaryLines(const SchemeReport& report);
// "ячейка 5: вход 5 «Вентилят.» (пред.)", "ячейка 6: свободна".
std::vector<std::string> cellLines(const SchemeReport& report);
// "МР №1, выход 2 «Сирена»: вход 1, ФБ 2", "МР №1, выход 3: не используется".
std::vector<std::string> relayOutputLines(const SchemeReport& report);

// The sections after the table of rows, in their order: blocks, cells, relay outputs,
// warnings, and last the checklist to tick on site.
struct ReportSection {
    const char* heading;
    std::vector<std::string> lines;
    bool checklist = false;
};
std::vector<ReportSection> sectionsAfterTable(const SchemeReport& report);

}  // namespace dun7::ctl
