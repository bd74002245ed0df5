/*
 * Tests the show and check commands, run through runCtl on scheme files written into a temporary
 * folder. faultyScheme builds one file whose stored values loading would change: show must report
 * what the file stores and add the list of repairs, while check prints only the repairs and
 * reports them through exit code 3. compact strips the layout from show's JSON so its fragments
 * can be searched as plain substrings. storedFingerprint gives the expected fingerprint, computed
 * from the image as the file stores it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ctl_rig.h"
#include "model/fingerprint.h"

namespace dun7::test {
namespace {

// 12/4 (16 inputs; inputs 13..16 in slots 24..27), device 6 with external acknowledgement,
// input 2 with signalling but no cell and block 2 of type 7: loading repairs both. Block 3's
// type byte 11 loads as an AND block.
// The fingerprint of a file's image as stored; the device byte does not count.
std::string storedFingerprint(const SchemeFileContents& file) {
    return configurationFingerprint(file.image);
}

// Each call builds a fresh copy, so the check test can alter one, and
// storedFingerprint(faultyScheme()) matches what writeScheme wrote.
SchemeFileContents faultyScheme() {
    SchemeFileContents file = blankScheme(12, 4, 0x25);
    file.image[kDeviceByteOffset] = 0x00;  // the header's device byte is the one that counts
    // Offset 4 * slot addresses an input's four-byte record: slot 1 is input 2 and slot 2 is input
    // 3, as the JSON expectations below pair them.
    putBytes(file, 4 * 1, {0x40, 0, 0, 0});
    putBytes(file, 4 * 2, {0x65, 0x03, 0x00, 0x85});
    file.image[kProcessingMaskOffset] = 0x04;  // input 3 in processing
    putBytes(file, 4 * 16 + 9, {0x07, 0x81, 0x42, 0, 0, 0xC7, 0x08, 0, 0x4A});
    putBytes(file, 4 * 16 + 18, {0x11, 0x81});
    file.labels.inputs[0] = "a\"b\\\x01\n\t";
    // Labels are indexed by input number, not by slot: index 12 is input 13, which the JSON
    // reports at slot 24.
    file.labels.inputs[12] = "Насос";
    file.labels.outputs[3] = "Сирена";
    return file;
}

// The JSON text without the blanks and line breaks between tokens, so that assertions do not
// depend on the indentation.
std::string compact(const std::string& json) {
    std::string out;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        // Inside a string every character is kept, and a backslash copies the character after it
        // too, so an escaped quote such as \" does not end the string.
        if (inString) {
            out += c;
            if (c == '\\') {
                out += json[++i];
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c != ' ' && c != '\n') {
            out += c;
        }
    }
    return out;
}

TEST(CtlShow, JsonGivesTheStoredValuesAndWhatLoadingWouldRepair) {
    TempDir dir;
    const std::string path = writeScheme(dir, "faulty.dun", faultyScheme());

    const CtlRun run = runCtl(ctl::runShow, {path, "--json"});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string json = compact(run.out);
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
    // Each fragment only has to appear somewhere in the compacted text; their order relative to
    // each other is not checked.
    for (const char* expected : {
             R"({"codePart1":12,"codePart2":4,"inputCount":16,"cellCount":12,)"
             R"("relayInputCount":4,"relay1Outputs":4,"relay2Outputs":0,"deviceNumber":6,)"
             R"("externalAck":true,"inputs":[)",
             R"({"number":1,"slot":0,"label":"a\"b\\\u0001\n\t","processing":false,)",
             // Stored as it is, although loading clears it.
             R"({"number":2,"slot":1,"label":"          ","processing":false,"signalType":1,)"
             R"("cellNumber":0,)",
             R"({"number":3,"slot":2,"label":"          ","processing":true,"signalType":1,)"
             R"("cellNumber":5,"normallyOpen":true,"relayMask1":3,"relayMask2":0,)"
             R"("delayUnits":5,"delayTens":false,"blocking":true})",
             R"({"number":13,"slot":24,"label":"Насос",)",
             R"({"number":2,"blockType":7,"inputs":[{"direct":true,"fromBlock":false,"number":1},)"
             R"({"direct":false,"fromBlock":true,"number":2},)"
             R"({"direct":false,"fromBlock":false,"number":0},)"
             R"({"direct":false,"fromBlock":false,"number":0}],)"
             R"("output":{"signalType":3,"cellNumber":7,"relayMask1":8,"relayMask2":0,)"
             R"("delayUnits":10,"delayTens":true,"blocking":false}})",
             R"("outputLabels":["          ","          ","          ","Сирена",)",
             R"("repairs":["Вход 2: сигнализация без ячейки сброшена",)"
             R"("ФБ 2: неизвестный тип 07, блок удалён"],)",
         }) {
        EXPECT_NE(json.find(expected), std::string::npos) << expected;
    }
    // The fingerprint must be the object's last member, taken over the stored image.
    EXPECT_TRUE(json.ends_with(R"("fingerprint":")" + storedFingerprint(faultyScheme()) + R"("})"))
        << json;
}

TEST(CtlShow, TextSpeaksTheProgramsWords) {
    TempDir dir;
    const std::string path = writeScheme(dir, "faulty.dun", faultyScheme());

    const CtlRun run = runCtl(ctl::runShow, {path});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    // Guards the indexing below; the first line is not checked.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1],
              "Исполнение 12/4: входов 16 (входы БВК 12, дискретные входы МР 4), МР №1: 4 вых., "
              "МР №2: нет");
    EXPECT_EQ(lines[2], "Устр. № 6, Вн. квит.: есть");
    EXPECT_EQ(lines[3], "Отпечаток конфигурации: " + storedFingerprint(faultyScheme()));
    for (const char* expected :
         {"пред., ячейка 5", "НР", "бл", "\"Насос\"", "неизвестный тип 07", "И (байт 11)",
          "Реквизиты выходов МР №1: 1 \"          \"", "При загрузке будет исправлено:"}) {
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
    }
}

TEST(CtlCheck, ListsEachRepairAndSaysSoInItsExitCode) {
    TempDir dir;
    const std::string faulty = writeScheme(dir, "faulty.dun", faultyScheme());
    SchemeFileContents sound = faultyScheme();
    // Zeroing the first byte of slot 1's record and rewriting the block's first byte is enough for
    // check to find nothing to repair, as the second run asserts.
    putBytes(sound, 4 * 1, {0x00});
    putBytes(sound, 4 * 16 + 9, {0x03});
    const std::string clean = writeScheme(dir, "clean.dun", sound);

    const CtlRun repaired = runCtl(ctl::runCheck, {faulty});
    // One line per repair, in the same order and wording as the repairs list that show prints.
    EXPECT_EQ(repaired.exitCode, 3);
    EXPECT_EQ(linesOf(repaired.out),
              (std::vector<std::string>{"Вход 2: сигнализация без ячейки сброшена",
                                        "ФБ 2: неизвестный тип 07, блок удалён"}));

    const CtlRun nothing = runCtl(ctl::runCheck, {clean});
    EXPECT_EQ(nothing.exitCode, 0);
    // A file that needs no repair gives exit 0 and prints nothing at all.
    EXPECT_EQ(nothing.out, "");

    // Device number 32 is a repair too; show still reports what the file stores.
    sound.deviceByte = 0x3F;
    const std::string device32 = writeScheme(dir, "device32.dun", sound);
    const CtlRun renumbered = runCtl(ctl::runCheck, {device32});
    EXPECT_EQ(renumbered.exitCode, 3);
    EXPECT_EQ(renumbered.out, "Номер устройства: 32 вне диапазона 1..31, заменён на 1\n");
    const CtlRun shown = runCtl(ctl::runShow, {device32, "--json"});
    // Not compacted here, so the match includes the space that show's indentation puts after the
    // colon.
    EXPECT_NE(shown.out.find("\"deviceNumber\": 32,"), std::string::npos) << shown.out;
}

}  // namespace
}  // namespace dun7::test
