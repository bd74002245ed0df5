// dun7ctl report end to end, read back as a script reads it: the CSV through Python's csv module
// and the JSON through its json module, so that what "one header row, RFC 4180" and "one JSON
// object" promise is checked by parsers that are not ours.

#if defined(DUN7CTL_PATH)

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <string>

#include "model/records.h"
#include "process_run.h"
#include "scheme_builders.h"
#include "schemefile/scheme_file_layout.h"
#include "temp_dir.h"

namespace dun7 {
namespace {

using test::ProcessRun;

// Forwards to test::runProcess with an empty default input, so callers that feed nothing on
// standard input can leave it out.
ProcessRun run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    return test::runProcess(program, args, input);
}

// Every record with the same number of fields as the header, printed as fields joined by "|".
constexpr const char* kReadCsv = R"(
import csv, io, sys
rows = list(csv.reader(io.TextIOWrapper(sys.stdin.buffer, encoding="utf-8", newline="")))
assert all(len(row) == len(rows[0]) for row in rows), "ragged rows"
for row in rows:
    print("|".join(row))
)";

// Prints the top-level keys in document order (json.load keeps it), then the row count with the
// first row's label and relay1 list, the first block's formula, the first checklist line and the
// number of warnings. The test compares the whole output in one go, so key order and every value
// are checked together.
constexpr const char* kReadJson = R"(
import json, sys
report = json.load(sys.stdin)
print(" ".join(report))
print(len(report["rows"]), report["rows"][0]["label"], report["rows"][0]["relay1"])
print(report["blocks"][0]["formula"])
print(report["checklist"][0])
print(len(report["warnings"]))
)";

// 12/4: 16 inputs, "МР №1" with 4 outputs. Input 1's label needs quoting in CSV.
SchemeFileContents scheme() {
    SchemeFileContents file = test::blankScheme(12, 4);
    test::includeAllInProcessing(file);
    SignalRecord pump;
    pump.setSignalType(SignalType::Alarm);
    pump.setCellNumber(1);
    // The report shows this mask as outputs 1 and 3 of "МР №1": "1 3" in the CSV and [1, 3] in the
    // JSON.
    pump.relayMask1 = 0x05;
    pump.setDelayUnits(5);
    pump.setBlocking(true);
    test::putInput(file, 1, pump);
    SignalRecord blockOutput;
    blockOutput.setSignalType(SignalType::Warning);
    blockOutput.setCellNumber(2);
    // The report renders this block as "ФБ 1 = ИЛИ(вход 1, НЕ вход 2)". As a result, inputs 1 and
    // 2 show "1" in the "на ФБ" column and input 16 shows nothing.
    test::putBlock(file, 1, BlockType::Or, {0x81, 0x02}, blockOutput);
    // A comma and double quotes: CSV must quote this field and double its quotes. Python reading
    // it back as one field shows that it did.
    file.labels.inputs[0] = "Нас,\"А\"";
    return file;
}

class ReportForScripts : public ::testing::Test {
protected:
    void SetUp() override {
        python_ = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // Skipping in SetUp also skips the test body, so the scheme is written only when python3
        // can read the reports.
        if (python_.isEmpty()) GTEST_SKIP() << "python3 is not installed";
        test::writeBytes(dir_ / "a.dun", encodeSchemeFile(scheme()));
    }

    // Runs dun7ctl report on the fixture's a.dun in the given format. Its standard output is what
    // the Python scripts parse.
    ProcessRun report(const char* format) {
        return run(QStringLiteral(DUN7CTL_PATH),
                   {QStringLiteral("report"), QString::fromStdString((dir_ / "a.dun").string()),
                    QStringLiteral("--format"), QString::fromLatin1(format)});
    }

    test::TempDir dir_;
    QString python_;
};

TEST_F(ReportForScripts, CsvReadsBackWithPythonsCsvModule) {
    const ProcessRun csv = report("csv");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;

    // The CSV report becomes Python's standard input. The script fails if any row's field count
    // differs from the header's.
    const ProcessRun parsed = run(python_, {QStringLiteral("-c"), QString::fromUtf8(kReadCsv)},
                                  QByteArray::fromStdString(csv.out));

    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    const std::string expected =
        "строка|реквизит|контакт|обработка|сигнализация|ячейка|задержка|МР №1|МР №2|"
        "блокировка|на ФБ\n"
        "вход 1|Нас,\"А\"|НЗ|да|авар.|1|5|1 3||да|1\n"
        "вход 2||НЗ|да|нет||0|||нет|1\n";
    // Only the header and the first two inputs are checked from the front. The tail check covers
    // the last input and the block row, which carries "пред." and cell 2.
    EXPECT_TRUE(parsed.out.starts_with(expected)) << parsed.out;
    EXPECT_TRUE(
        parsed.out.ends_with("вход 16||НЗ|да|нет||0|||нет|\n"
                             "ФБ 1||||пред.|2|0|||нет|\n"))
        << parsed.out;
}

TEST_F(ReportForScripts, JsonIsOneObjectWithTheDocumentedKeys) {
    const ProcessRun json = report("json");
    ASSERT_EQ(json.exitCode, 0) << json.err;

    const ProcessRun parsed = run(python_, {QStringLiteral("-c"), QString::fromUtf8(kReadJson)},
                                  QByteArray::fromStdString(json.out));

    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    // 17 rows are the 16 inputs plus the one block.
    EXPECT_EQ(parsed.out,
              "codePart1 codePart2 inputCount cellCount relay1Outputs relay2Outputs deviceNumber "
              "externalAck fingerprint rows cells relayOutputs blocks repairs warnings checklist\n"
              "17 Нас,\"А\" [1, 3]\n"
              "ФБ 1 = ИЛИ(вход 1, НЕ вход 2)\n"
              "вход 1 «Нас,\"А\"» → авар., ячейка 1, через 5 с, МР №1: 1, 3, блокировка, на ФБ 1\n"
              "0\n");
}

}  // namespace
}  // namespace dun7

#endif
