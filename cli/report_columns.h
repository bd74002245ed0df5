#pragma once

#include <string>
#include <vector>

#include "cli/scheme_report.h"

namespace dun7::ctl {

// The columns of a report row, shared by the table of the text and Markdown forms and the CSV.
// Block outputs have no contact and no processing: those cells stay empty.

// Column headings: строка, реквизит, контакт, обработка, сигнализация, ячейка, задержка, МР №1,
// МР №2, блокировка, на ФБ.
std::vector<std::string> reportColumnNames();
// For reading: "10 с", outputs "2, 3", empty cells where the row has nothing.
std::vector<std::string> reportColumnsForReading(const ReportRow& row);
// For scripts: delay in whole seconds (0 for none), outputs and blocks as numbers separated by
// blanks, "да"/"нет" for every flag.
std::vector<std::string> reportColumnsForScripts(const ReportRow& row);

}  // namespace dun7::ctl
