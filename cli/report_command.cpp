/*
 * Runs the report command. It takes exactly one scheme path and at most one --format, given as
 * --format=X or as --format X. It then reads the file and writes the report in the chosen form to
 * io.out. Bad arguments end in usageError and an unreadable file in kExitBadFile.
 */
#include <string>

#include "cli/ctl_command.h"
#include "cli/report_formats.h"
#include "cli/scheme_input.h"
#include "cli/scheme_report.h"

namespace dun7::ctl {

int runReport(Args args, Io io) {
    const std::string* path = nullptr;
    std::string format = "text";
    bool formatGiven = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (arg == "--format" || arg.starts_with("--format=")) {
            // A second --format in either spelling is a usage error, not an override.
            if (formatGiven) return usageError(io, kReportSynopsis);
            formatGiven = true;
            if (arg != "--format") {
                format = arg.substr(std::string("--format=").size());
            } else if (k + 1 < args.size()) {
                // Consumes the next argument as the value, so in "--format csv file" the word file
                // is still taken as the path.
                format = args[++k];
            } else {
                return usageError(io, kReportSynopsis);
            }
        } else if (arg.starts_with("--") || path) {
            return usageError(io, kReportSynopsis);
        } else {
            path = &arg;
        }
    }
    if (!path) return usageError(io, kReportSynopsis);
    // The format is checked only after the whole command line, so a missing path is reported
    // before an unknown format.
    if (format != "text" && format != "csv" && format != "json" && format != "md") {
        io.err << "dun7ctl: формат " << format << " неизвестен (text, csv, json или md)\n";
        return usageError(io, kReportSynopsis);
    }

    const std::optional<SchemeFileContents> file = readSchemeArgument(*path, io.err);
    if (!file) return kExitBadFile;
    const SchemeReport report = buildSchemeReport(*file);
    if (format == "csv") {
        writeReportCsv(report, io.out);
    } else if (format == "json") {
        writeReportJson(report, io.out);
    } else if (format == "md") {
        writeReportMarkdown(report, *path, io.out);
    } else {
        writeReportText(report, *path, io.out);
    }
    return kExitDone;
}

}  // namespace dun7::ctl
