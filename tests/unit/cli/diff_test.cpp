/*
 * Runs the diff command through runCtl on pairs of scheme files written into a temporary folder,
 * and checks its exit code, standard output and error text. A changed field should give one line
 * in the programmer's wording, equal files give exit 0 with no output, and any difference gives
 * exit 3. Files of different variants give a single line that names both variants. A table of bad
 * arguments and unusable paths for show, export, import, check and diff expects exit 1 for usage
 * errors, exit 2 for files that cannot be opened or are no scheme files, and no standard output in
 * every case.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ctl_rig.h"

namespace dun7::test {
namespace {

// 24/8: 32 inputs, both relay modules with 4 outputs each.
SchemeFileContents baseScheme() {
    // The third argument is the device byte: the expected diff below reads 0x00 as device 1 with
    // no external acknowledgement, and 0x24 as device 5 with it.
    SchemeFileContents file = blankScheme(24, 8, 0x00);
    // Input records are 4 bytes each, so offset 4 * 6 is the seventh record.
    putBytes(file, 4 * 6, {0x41, 0x01, 0x00, 0x02});  // input 7: warning, cell 1, delay 2 s
    // Offset 4 * 32 is just past the 32 input records, and the diff reports changes here as ФБ 1,
    // so this is block 1's 9-byte record.
    putBytes(file, 4 * 32, {0x01, 0x81, 0x82, 0, 0, 0, 0, 0, 0});
    file.labels.inputs[6] = "Насос";
    return file;
}

// Expected lines come in file order: header fields, then input 7's label before its delay, then
// block 1, then output labels. The hidden output label, the fill byte and the free block's
// leftovers also change but must give no line.
TEST(CtlDiff, OneLinePerDifferingFieldInTheProgramsWords) {
    TempDir dir;
    SchemeFileContents changed = baseScheme();
    changed.deviceByte = 0x24;  // device 5, external acknowledgement
    putBytes(changed, 4 * 6, {0x41, 0x01, 0x00, 0x05});
    changed.labels.inputs[6] = "Насос 2";
    // Only the first three bytes of block 1 are overwritten. The type byte and the byte for input
    // 2 change, while input 1 keeps 0x81, so the block gives exactly two lines.
    putBytes(changed, 4 * 32, {0x03, 0x81, 0x41});
    // Label slot 9 shows as output 2 of МР №2, so there are 8 slots per module. The base label is
    // ten spaces, which the diff prints inside the quotes.
    changed.labels.outputs[9] = "Гудок";
    changed.labels.outputs[15] = "не видна";  // output 8 of "МР №2": the variant has 4
    // Bytes nobody reads: fill, and the leftovers of a free block.
    changed.image[190] = 0xFF;
    putBytes(changed, 4 * 32 + 9, {0x00, 0x85});
    const std::string a = writeScheme(dir, "a.dun", baseScheme());
    const std::string b = writeScheme(dir, "b.dun", changed);

    // runCtl passes the arguments to the command and collects its exit code and both output
    // streams as strings.
    const CtlRun run = runCtl(ctl::runDiff, {a, b});

    // Exit 3 marks files that differ; exit 0 is kept for equal files, as the next test checks.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(linesOf(run.out), (std::vector<std::string>{
                                    "Устр. №: 1 -> 5",
                                    "Вн. квит.: нет -> есть",
                                    "Вход 7: реквизит \"Насос\" -> \"Насос 2\"",
                                    "Вход 7: задержка 2 с -> 5 с",
                                    "ФБ 1: тип И -> ИЛИ",
                                    "ФБ 1: вход 2 прямой вход УСО 2 -> инверсный выход ФБ 1",
                                    "МР №2, выход 2: реквизит \"          \" -> \"Гудок\"",
                                }));
}

TEST(CtlDiff, EqualFilesAndFilesOfDifferentVariants) {
    TempDir dir;
    const std::string a = writeScheme(dir, "a.dun", baseScheme());
    const std::string same = writeScheme(dir, "same.dun", baseScheme());
    // A 12/4 scheme cannot be compared field by field with a 24/8 one.
    const std::string other = writeScheme(dir, "other.dun", blankScheme(12, 4));

    const CtlRun equal = runCtl(ctl::runDiff, {a, same});
    EXPECT_EQ(equal.exitCode, 0);
    EXPECT_EQ(equal.out, "");

    const CtlRun variants = runCtl(ctl::runDiff, {a, other});
    EXPECT_EQ(variants.exitCode, 3);
    // Only the variant line is printed, and no field lines follow it.
    EXPECT_EQ(variants.out, "Исполнение различается: 24/8 -> 12/4\n");
}

TEST(CtlCommands, RefuseBadArgumentsAndFilesThatAreNoSchemeFiles) {
    TempDir dir;
    const std::string good = writeScheme(dir, "good.dun", baseScheme());
    const std::string missing = (dir / "missing.dun").string();
    const std::string notScheme = (dir / "note.txt").string();
    writeBytes(notScheme, Bytes{'h', 'e', 'l', 'l', 'o'});
    const std::string fifo = (dir / "fifo.dun").string();
    // ASSERT rather than EXPECT because the FIFO cases below are meaningless without it. The
    // command must detect that the path is not a regular file before it tries to read it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    using Command = int (*)(ctl::Args, ctl::Io);
    const struct {
        const char* name;
        Command command;
        std::vector<std::string> args;
        int exitCode;
        // A part of the expected error text: the loop looks for it anywhere in stderr.
        const char* err;
    } cases[] = {
        {"show without file",
         ctl::runShow,
         {},
         1,
         "использование: dun7ctl show FILE [--json | --textconv]"},
        {"show in two forms", ctl::runShow, {good, "--json", "--textconv"}, 1, "использование:"},
        {"export without file", ctl::runExport, {}, 1, "использование: dun7ctl export FILE"},
        {"export two files", ctl::runExport, {good, good}, 1, "использование:"},
        {"import without -o", ctl::runImport, {good}, 1, "использование: dun7ctl import JSON"},
        {"import -o without file", ctl::runImport, {good, "-o"}, 1, "использование:"},
        {"export not a scheme", ctl::runExport, {notScheme}, 2, "не является файлом схемы"},
        {"import a FIFO",
         ctl::runImport,
         {fifo, "-o", missing},
         2,
         "Файл не удается открыть: это не обычный файл"},
        {"show unknown option", ctl::runShow, {good, "--yaml"}, 1, "использование:"},
        {"show two files", ctl::runShow, {good, good}, 1, "использование:"},
        {"check two files", ctl::runCheck, {good, good}, 1, "использование: dun7ctl check FILE"},
        {"diff one file", ctl::runDiff, {good}, 1, "использование: dun7ctl diff A B"},
        {"show missing", ctl::runShow, {missing}, 2, "Файл не удается открыть: файл не существует"},
        {"show directory", ctl::runShow, {dir.path().string()}, 2, "это папка, а не файл схемы"},
        // Opening a FIFO would wait for a writer for ever.
        {"check a FIFO", ctl::runCheck, {fifo}, 2, "Файл не удается открыть: это не обычный файл"},
        {"diff with a FIFO", ctl::runDiff, {good, fifo}, 2, "Файл не удается открыть"},
        {"check not a scheme",
         ctl::runCheck,
         {notScheme},
         2,
         "Файл не является файлом схемы ДУН-7 или повреждён"},
        {"diff with a missing side", ctl::runDiff, {good, missing}, 2, "missing.dun"},
    };
    // Each case runs on its own. SCOPED_TRACE adds the case name to any failure, and the
    // empty-stdout check makes sure a refused command prints nothing that a script could mistake
    // for a result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CtlRun run = runCtl(c.command, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace dun7::test
