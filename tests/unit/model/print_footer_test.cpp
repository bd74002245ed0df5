/*
 * Checks the footer line printed on each sheet, which joins source name, moment, fingerprint and
 * sheet count with " · ". Also checks the display name and proposed PDF path derived from a scheme
 * source.
 */
#include "model/print_footer.h"

#include <gtest/gtest.h>

namespace dun7 {
namespace {

// Fields run year, month, day, hour, minute, as the expected 13.12.2026 14:05 shows.
constexpr PrintMoment kMoment{2026, 12, 13, 14, 5};

TEST(PrintFooter, NamesSourceMomentFingerprintAndSheet) {
    EXPECT_EQ(printFooterLine("щит 3.dun", kMoment, "A2C5-3517", 1, 2),
              "щит 3.dun · 13.12.2026 14:05 · отпечаток A2C5-3517 · лист 1 из 2");
    // Single digits are padded: a sheet read in another month must not be misread.
    EXPECT_EQ(printFooterLine("устройство 5", {2027, 1, 2, 3, 4}, "0000-0001", 2, 2),
              "устройство 5 · 02.01.2027 03:04 · отпечаток 0000-0001 · лист 2 из 2");
}

TEST(PrintFooter, LeavesOutWhatIsNotKnownRatherThanPrintingItBlank) {
    EXPECT_EQ(printFooterLine("", kMoment, "A2C5-3517", 1, 1),
              "13.12.2026 14:05 · отпечаток A2C5-3517 · лист 1 из 1");
    // An empty name or fingerprint drops its segment together with its separator.
    EXPECT_EQ(printFooterLine("", kMoment, "", 1, 1), "13.12.2026 14:05 · лист 1 из 1");
}

TEST(PrintFooter, SourceNameAndProposedPdf) {
    const struct {
        SchemeSource source;
        const char* name;
        const char* pdf;
    } cases[] = {
        {SchemeSource::file("/home/оператор/схемы/щит 3.dun"), "щит 3.dun",
         "/home/оператор/схемы/щит 3.pdf"},
        // Only the last dot of the name part starts the extension.
        {SchemeSource::file("/home/а.б/щит.1.dun"), "щит.1.dun", "/home/а.б/щит.1.pdf"},
        {SchemeSource::file("/home/а.б/щит"), "щит", "/home/а.б/щит.pdf"},
        {SchemeSource::file("/home/x/.dun"), ".dun", "/home/x/.dun.pdf"},
        {SchemeSource::file("щит.dun"), "щит.dun", "щит.pdf"},
        {SchemeSource::device(5), "устройство 5", "/home/x/устройство 5.pdf"},
        {SchemeSource{}, "", ""},
    };
    // The name is the last path component. The PDF path replaces the part after that name's last
    // dot with pdf, or appends .pdf when the name has no dot. A name whose only dot is its first
    // character counts as having none, so .dun becomes .dun.pdf.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.filePath);
        EXPECT_EQ(schemeSourceName(c.source), c.name);
        EXPECT_EQ(printFileName(c.source, "/home/x"), c.pdf);
    }
    // A trailing slash on the directory is not doubled.
    EXPECT_EQ(printFileName(SchemeSource::device(12), "/home/x/"), "/home/x/устройство 12.pdf");
}

}  // namespace
}  // namespace dun7
