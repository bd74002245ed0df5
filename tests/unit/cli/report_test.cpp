/*
 * Tests how buildSchemeReport turns a scheme file into warnings, block formulas, a commissioning
 * checklist and cross references of board cells and relay outputs. It also tests how the text,
 * Markdown and CSV writers and the report command present that report. Small builders each set one
 * part of a SignalRecord and return it, so a row is written as nested calls. commissioningScheme
 * holds one case of each finding the report is expected to name, and several tests read the same
 * report from it. The form tests check that labels and file names with commas, quotes, line
 * breaks, markup, formula starters or control bytes come out as plain text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/device_batch_summary.h"
#include "cli/report_formats.h"
#include "cli/report_sections.h"
#include "cli/scheme_report.h"
#include "ctl_rig.h"

namespace dun7::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

SignalRecord signal(SignalType type, int cell) {
    SignalRecord r;
    r.setSignalType(type);
    r.setCellNumber(cell);
    return r;
}

// Each bit sets one output of its module, starting from output 1 at bit 0. For example, 0x06 gives
// outputs 2 and 3.
SignalRecord relays(SignalRecord r, std::uint8_t mask1, std::uint8_t mask2) {
    r.relayMask1 = mask1;
    r.relayMask2 = mask2;
    return r;
}

// With tens set, the units count in tens of seconds: 5 units give "через 50 с" in the checklist,
// while 10 units without tens give 10 s.
SignalRecord delayed(SignalRecord r, int units, bool tens = false) {
    r.setDelayUnits(units);
    r.setDelayTens(tens);
    return r;
}

// In the expected formulas, a number with the direct bit reads as "вход N", without it as "НЕ вход
// N", and with the block bit as "ФБ N".
constexpr std::uint8_t kDirect = BlockInput::kDirectBit;
constexpr std::uint8_t kBlock = BlockInput::kFromBlockBit;

// Variant 24/12: 28 inputs, a board of 24 cells, "МР №1" with 4 outputs, "МР №2" with 8.
// Device 6 with the external acknowledgement on input 28. One row or block of every kind, and
// every finding an engineer has to see before commissioning.
SchemeFileContents commissioningScheme() {
    // 0x25 is device 6 with external acknowledgement, and the checklist shows input 28 as the
    // acknowledgement input.
    SchemeFileContents file = blankScheme(24, 12, 0x25);
    includeAllInProcessing(file);
    file.image[kProcessingMaskOffset] &= static_cast<std::uint8_t>(~0x08);  // input 4 out

    // Mask1 0x01 is output 1 of МР №1. Blocking adds "блокировка" to the checklist line.
    SignalRecord pressure = relays(signal(SignalType::Alarm, 1), 0x01, 0);
    pressure.setBlocking(true);
    putInput(file, 1, pressure);
    SignalRecord contactOnly;
    contactOnly.setNormallyOpen(true);
    putInput(file, 3, contactOnly);                        // only a block takes it
    putInput(file, 4, signal(SignalType::Indication, 5));  // not in processing
    // Mask2 0x06 switches outputs 2 and 3 of МР №2. Cell 5 is also used by input 4, which gives
    // the shared-cell warning.
    putInput(file, 5, relays(delayed(signal(SignalType::Warning, 5), 10), 0, 0x06));
    putInput(file, 6, delayed({}, 3));                   // a delay of nothing
    putInput(file, 7, signal(SignalType::Warning, 30));  // beyond the board
    // Only output 2 appears in the checklist and the relay cross reference. Output 5 appears only
    // in the out-of-module warning.
    putInput(file, 8, relays({}, 0x12, 0));              // outputs 2 and 5 of 4
    // 5 units in tens give a 50 s delay. Mask2 0x80 is output 8 of МР №2.
    putInput(file, 9, relays(delayed(signal(SignalType::Alarm, 9), 5, true), 0, 0x80));
    // The first warning reports this load-time repair, and input 10 has no checklist line.
    putInput(file, 10, {0x40, 0, 0, 0});  // loading clears it

    putBlock(file, 1, BlockType::And, {kDirect | 1, 2});
    // Block 4 is never programmed, so its use as an input here gives a warning. The formula still
    // names it as ФБ 4.
    putBlock(file, 2, BlockType::Or, {kDirect | 3, 13, kDirect | kBlock | 1, kDirect | kBlock | 4},
             relays(signal(SignalType::Alarm, 10), 0x02, 0));
    putBlock(file, 3, BlockType::Hysteresis,
             {kDirect | 20, kDirect | 21, kDirect | 22});  // the third is not read
    // Input 40 is past the variant's 28 inputs.
    putBlock(file, 5, BlockType::Nand, {kDirect | 40}, relays({}, 0, 0x01));
    putBlock(file, 6, BlockType::Or, {}, signal(SignalType::Warning, 11));
    putBlock(file, 7, BlockType::And, {kDirect | 14}, signal(SignalType::Indication, 12));
    // 28 input records of 4 bytes, then 9-byte block records: 112 + 9 * 6 = 166 is the first byte
    // of block 7.
    file.image[4 * 28 + 9 * 6] = 0x11;  // block 7's type byte, run as AND by its low bits

    // Trailing spaces are trimmed in the report: this label shows as «Давление».
    file.labels.inputs[0] = "Давление  ";
    file.labels.inputs[4] = "Вентилят.";
    file.labels.inputs[5] = "Резерв    ";
    file.labels.inputs[27] = "Квит.";
    file.labels.outputs[1] = "Гудок";
    file.labels.outputs[2] = "Сирена";
    file.labels.outputs[5] = "Лишний";  // output 6 of a 4-output module
    return file;
}

TEST(SchemeReport, NamesEveryFindingOnceWithTheRowsCellsAndOutputsConcerned) {
    const ctl::SchemeReport report = ctl::buildSchemeReport(commissioningScheme());

    // Repairs first, then the rows in row order, the cells, the relay outputs.
    const std::vector<std::string> expected = {
        "исправлено при загрузке: Вход 10: сигнализация без ячейки сброшена",
        "программатор, исправив схему при открытии, не покажет реквизиты файла",
        "вход 4: задействован, но не включён в обработку",
        "вход 6 «Резерв»: есть реквизит, но вход ничего не делает (нет сигнализации, выходов "
        "МР, не подан на ФБ)",
        "вход 7: ячейка 30 вне табло (ячеек 24)",
        "вход 8: выходы МР №1 5 вне модуля (у него 4 вых.)",
        "ФБ 2, вход 4: ФБ 4 не запрограммирован",
        "ФБ 3, вход 3: подключён, но гистерезис берёт только входы 1 и 2",
        "ФБ 3: выход ни на что не подан (нет сигнализации, выходов МР, не подан на ФБ)",
        "ФБ 5, вход 1: входа 40 в исполнении нет (входов 28)",
        "ФБ 6: ни один вход не подключён",
        "ячейка 5: её зажигают несколько строк: вход 4, вход 5 «Вентилят.»",
        "МР №1, выход 2 «Гудок»: переключают несколько строк: вход 8, ФБ 2",
        "МР №1, выход 3 «Сирена»: есть реквизит, но выход не переключает ни одна строка",
        "МР №1, выход 6 «Лишний»: реквизит у выхода, которого в исполнении нет",
    };
    // ElementsAreArray fixes both the order and the count, so each finding must appear exactly
    // once.
    EXPECT_THAT(report.warnings, ElementsAreArray(expected));
}

TEST(SchemeReport, ShowsBlocksAsFormulasInTheProgrammersTerms) {
    const ctl::SchemeReport report = ctl::buildSchemeReport(commissioningScheme());

    std::vector<std::string> formulas;
    for (const ctl::ReportBlock& block : report.blocks) formulas.push_back(block.formula);
    // Block 4 has no formula because it is not programmed. Block 3 lists only the two inputs it
    // reads, and an empty block shows as "ИЛИ()".
    EXPECT_THAT(formulas, ElementsAre("ФБ 1 = И(вход 1, НЕ вход 2)",
                                      "ФБ 2 = ИЛИ(вход 3, НЕ вход 13, ФБ 1, ФБ 4)",
                                      "ФБ 3 = ГСТ(вход 20, вход 21)", "ФБ 5 = И-НЕ(вход 40)",
                                      "ФБ 6 = ИЛИ()", "ФБ 7 = И(вход 14)"));
}

// Rows that do nothing are left out: input 6 with only a delay, input 10 after its repair, and
// block 3, whose output goes nowhere. Input 28 is listed for the acknowledgement alone.
TEST(SchemeReport, ChecklistHasOneLinePerRowThatActs) {
    const ctl::SchemeReport report = ctl::buildSchemeReport(commissioningScheme());

    EXPECT_THAT(
        report.checklist,
        ElementsAre(
            "вход 1 «Давление» → авар., ячейка 1, МР №1: 1, блокировка, на ФБ 1",
            "вход 2 → на ФБ 1", "вход 3 → на ФБ 2", "вход 4 → инд., ячейка 5, не в обработке",
            "вход 5 «Вентилят.» → пред., ячейка 5, через 10 с, МР №2: 2, 3",
            "вход 7 → пред., ячейка 30", "вход 8 → МР №1: 2",
            "вход 9 → авар., ячейка 9, через 50 с, МР №2: 8", "вход 13 → на ФБ 2",
            "вход 14 → на ФБ 7", "вход 20 → на ФБ 3", "вход 21 → на ФБ 3",
            "вход 28 «Квит.» → внешнее квитирование", "ФБ 1 = И(вход 1, НЕ вход 2) → на ФБ 2",
            "ФБ 2 = ИЛИ(вход 3, НЕ вход 13, ФБ 1, ФБ 4) → авар., ячейка 10, МР №1: 2",
            "ФБ 5 = И-НЕ(вход 40) → МР №2: 1", "ФБ 6 = ИЛИ() → пред., ячейка 11",
            "ФБ 7 = И(вход 14) → инд., ячейка 12"));
}

TEST(SchemeReport, CrossReferencesCellsAndRelayOutputs) {
    const ctl::SchemeReport report = ctl::buildSchemeReport(commissioningScheme());

    // Block 4 is not counted, so six of the seven block numbers give rows.
    EXPECT_EQ(report.rows.size(), 28u + 6u);  // every input, and the programmed blocks
    EXPECT_THAT(ctl::cellLines(report),
                IsSupersetOf({"ячейка 1: вход 1 «Давление» (авар.)", "ячейка 2: свободна",
                              "ячейка 5: вход 4 (инд.), вход 5 «Вентилят.» (пред.)",
                              "ячейка 10: ФБ 2 (авар.)", "ячейка 30 (вне табло): вход 7 (пред.)"}));
    // 24 board cells, plus cell 30, which lies beyond the board.
    EXPECT_EQ(report.cells.size(), 25u);
    // Every output of both modules is listed, used or not. Outputs past a module's size, such as
    // output 5 of МР №1 from input 8 and the labelled output 6, are not listed.
    EXPECT_THAT(
        ctl::relayOutputLines(report),
        ElementsAre("МР №1, выход 1: вход 1 «Давление»", "МР №1, выход 2 «Гудок»: вход 8, ФБ 2",
                    "МР №1, выход 3 «Сирена»: не используется", "МР №1, выход 4: не используется",
                    "МР №2, выход 1: ФБ 5", "МР №2, выход 2: вход 5 «Вентилят.»",
                    "МР №2, выход 3: вход 5 «Вентилят.»", "МР №2, выход 4: не используется",
                    "МР №2, выход 5: не используется", "МР №2, выход 6: не используется",
                    "МР №2, выход 7: не используется", "МР №2, выход 8: вход 9"));
}

TEST(SchemeReport, AnUntouchedSchemeHasNothingToWarnAbout) {
    // With nothing programmed, the rows are the inputs alone.
    const ctl::SchemeReport report = ctl::buildSchemeReport(blankScheme(12, 0));

    EXPECT_THAT(report.warnings, ::testing::IsEmpty());
    EXPECT_THAT(report.checklist, ::testing::IsEmpty());
    EXPECT_THAT(report.relayOutputs, ::testing::IsEmpty());
    EXPECT_EQ(report.rows.size(), 12u);
}

// The label and the fields a script reads, in CSV cells that must survive commas, quotes and
// line breaks in a label.
TEST(SchemeReportForms, CsvQuotesOnlyWhatNeedsIt) {
    SchemeFileContents file = blankScheme(6, 6);
    putInput(file, 1, relays(delayed(signal(SignalType::Warning, 2), 4), 0x05, 0));
    file.labels.inputs[0] = "а,\"б\"";
    file.labels.inputs[1] = "в\nг";
    std::ostringstream out;
    ctl::writeReportCsv(ctl::buildSchemeReport(file), out);

    const std::vector<std::string> lines = linesOf(out.str());
    ASSERT_GE(lines.size(), 3u);
    // linesOf splits at "\n", so the "\r" at each line end shows that CSV rows end in CRLF.
    EXPECT_EQ(lines[0],
              "строка,реквизит,контакт,обработка,сигнализация,ячейка,задержка,МР №1,МР №2,"
              "блокировка,на ФБ\r");
    // The label has a comma and quotes, so it is quoted with its quotes doubled. Mask1 0x05 gives
    // "1 3", with outputs separated by spaces inside one cell.
    EXPECT_EQ(lines[1], "вход 1,\"а,\"\"б\"\"\",НЗ,нет,пред.,2,4,1 3,,нет,\r");
    // A control byte in a label is written as \xNN, never as a line break of its own.
    EXPECT_EQ(lines[2], "вход 2,в\\x0Aг,НЗ,нет,нет,,0,,,нет,\r");
}

// A spreadsheet runs a cell that starts with = + - or @ as a formula: such a label is text
// behind an apostrophe, and still quoted when it needs it.
TEST(SchemeReportForms, CsvKeepsALabelThatLooksLikeAFormulaText) {
    SchemeFileContents file = blankScheme(6, 6);
    const std::pair<std::string, std::string> labels[] = {
        {"=1+2", "'=1+2"},         {"+7", "'+7"},  {"-давл.", "'-давл."},
        {"@A1,B1", "\"'@A1,B1\""}, {"a=b", "a=b"}, {"", ""},
    };
    // The six labels go to the first six inputs, which are rows 1 to 6 after the header.
    for (std::size_t k = 0; k < std::size(labels); ++k) file.labels.inputs[k] = labels[k].first;
    std::ostringstream out;
    ctl::writeReportCsv(ctl::buildSchemeReport(file), out);

    const std::vector<std::string> lines = linesOf(out.str());
    ASSERT_GT(lines.size(), std::size(labels));
    for (std::size_t k = 0; k < std::size(labels); ++k) {
        EXPECT_EQ(lines[k + 1], "вход " + std::to_string(k + 1) + "," + labels[k].second +
                                    ",НЗ,нет,нет,,0,,,нет,\r");
    }
}

// A file name may hold any byte but '/' and 0: a control byte in it is shown, not sent to the
// terminal, wherever dun7ctl names the file.
TEST(SchemeReportForms, FileNamesAreShownWithTheirControlBytesWritten) {
    const ctl::SchemeReport report = ctl::buildSchemeReport(blankScheme(6, 6));
    // Escape and newline bytes in the name must be shown as \x1B and \x0A in the text report, in
    // the command's error line and in the batch summary.
    const std::string name = "щит\x1b[2J\n.dun";
    const std::string shown = "щит\\x1B[2J\\x0A.dun";
    std::ostringstream text;
    ctl::writeReportText(report, name, text);
    EXPECT_TRUE(text.str().starts_with("Файл: " + shown + "\n")) << text.str();
    std::ostringstream markdown;
    ctl::writeReportMarkdown(report, name, markdown);
    // In Markdown, the backslash of each shown escape is doubled and [ is escaped as well, so the
    // heading shows the name rather than markup.
    EXPECT_TRUE(markdown.str().starts_with("# Отчёт по схеме щит\\\\x1B\\[2J\\\\x0A.dun\n"))
        << markdown.str();

    TempDir dir;
    const std::string missing = (dir / name).string();
    const CtlRun run = runCtl(ctl::runReport, {missing});
    EXPECT_EQ(run.exitCode, 2);
    // The folder part of the path is printed as is, followed by the shown name.
    EXPECT_EQ(run.err, "dun7ctl: " + (dir / "").string() + shown +
                           ": Файл не удается открыть: файл не существует\n");

    DeviceBatchReport batch;
    batch.lines.push_back({3, {ctl::kExitDone, "прочитано", "папка/" + name}});
    std::ostringstream summary;
    ctl::printBatchSummary(batch, summary);
    // The summary starts with the device line number 3, then the status, then the path, which
    // keeps its folder part.
    EXPECT_THAT(summary.str(), HasSubstr("3           прочитано  папка/" + shown + "\n"));
}

TEST(SchemeReportForms, TextAndMarkdownEndWithWarningsAndTheChecklist) {
    const ctl::SchemeReport report = ctl::buildSchemeReport(commissioningScheme());
    std::ostringstream text;
    ctl::writeReportText(report, "a.dun", text);
    std::ostringstream markdown;
    ctl::writeReportMarkdown(report, "a.dun", markdown);

    EXPECT_THAT(text.str(), HasSubstr("\nПредупреждения:\nисправлено при загрузке: Вход 10"));
    EXPECT_THAT(text.str(), HasSubstr("\nПроверка на объекте:\nвход 1 «Давление» → авар."));
    EXPECT_THAT(markdown.str(), HasSubstr("\n## Предупреждения\n\n- исправлено при загрузке"));
    EXPECT_THAT(markdown.str(),
                HasSubstr("\n## Проверка на объекте\n\n- [ ] вход 1 «Давление» → авар."));
    // In Markdown, warnings are a list, the checklist is made of "- [ ]" task items, and rows are
    // table lines.
    EXPECT_THAT(markdown.str(), HasSubstr("\n| вход 1 | Давление | НЗ | да | авар. | 1 |"));
}

TEST(SchemeReportForms, MarkdownShowsMarkupInALabelAsText) {
    SchemeFileContents file = blankScheme(6, 6);
    putInput(file, 1, signal(SignalType::Alarm, 1));
    file.labels.inputs[0] = "*a|b_";
    std::ostringstream out;
    ctl::writeReportMarkdown(ctl::buildSchemeReport(file), "x.dun", out);

    // *, | and _ are backslash-escaped in both the table cell and the checklist line.
    EXPECT_THAT(out.str(), HasSubstr("| вход 1 | \\*a\\|b\\_ |"));
    EXPECT_THAT(out.str(), HasSubstr("- [ ] вход 1 «\\*a\\|b\\_» → авар., ячейка 1"));
}

struct CommandCase {
    const char* name;
    std::vector<std::string> args;  // "FILE" stands for a scheme file
    int exitCode;
    const char* out;  // stdout starts with it
    const char* err;  // stderr contains it
};

TEST(CtlReport, ExitCodesAndFormats) {
    TempDir dir;
    const std::string path = writeScheme(dir, "a.dun", commissioningScheme());
    // Four bytes are too short for any variant, so the loader must refuse the file and the message
    // names it.
    writeBytes(dir / "short.dun", {0, 12, 4, 0});
    const CommandCase cases[] = {
        {"text by default", {"FILE"}, 0, "Файл: FILE\nИсполнение 24/12: входов 28", ""},
        {"csv", {"FILE", "--format", "csv"}, 0, "строка,реквизит,", ""},
        {"json, option first", {"--format=json", "FILE"}, 0, "{\n  \"codePart1\": 24,", ""},
        {"markdown", {"FILE", "--format", "md"}, 0, "# Отчёт по схеме FILE\n", ""},
        {"no file", {}, 1, "", "использование: dun7ctl report FILE"},
        {"two files", {"FILE", "FILE"}, 1, "", "использование: dun7ctl report"},
        {"unknown format", {"FILE", "--format", "xml"}, 1, "", "формат xml неизвестен"},
        {"format twice", {"FILE", "--format", "csv", "--format", "md"}, 1, "", "использование"},
        {"format without value", {"FILE", "--format"}, 1, "", "использование"},
        {"unknown option", {"FILE", "--json"}, 1, "", "использование"},
        {"missing file",
         {(dir / "none.dun").string()},
         2,
         "",
         "Файл не удается открыть: файл не существует"},
        {"not a scheme file", {(dir / "short.dun").string()}, 2, "", "short.dun"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args;
        // "FILE" is replaced by the written scheme's path in the arguments.
        for (const std::string& arg : c.args) args.push_back(arg == "FILE" ? path : arg);
        const CtlRun run = runCtl(ctl::runReport, args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        std::string out = c.out;
        // Only the first "FILE" in the expected output is replaced. Each expected start holds at
        // most one.
        if (const std::size_t at = out.find("FILE"); at != std::string::npos)
            out.replace(at, 4, path);
        EXPECT_TRUE(run.out.starts_with(out)) << run.out.substr(0, 200);
        // An empty expected error matches any stderr, so successful cases check only stdout and
        // the exit code.
        EXPECT_THAT(run.err, HasSubstr(c.err));
    }
}

}  // namespace
}  // namespace dun7::test
