/*
 * Checks that importing an exported scheme gives back the same bytes, that export contains
 * everything show --json prints and in the same order, and that import refuses each faulty field
 * by its JSON path without touching the target file. It also checks how write and open failures
 * are reported, that show --textconv equals the plain table without the file line, and the JSON
 * reader's syntax errors, nesting limit, escapes and number handling. randomFile builds arbitrary
 * images of a variant's exact length for the round trip. edited changes one exported text in place
 * by searching for a nearby anchor first, so that each faulty case differs from the good export in
 * one spot.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "cli/json_reader.h"
#include "ctl_rig.h"
#include "model/variant.h"

namespace dun7::test {
namespace {

Bytes readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Binary mode writes the text byte for byte without newline translation. The temporary stream is
// flushed and closed at the end of the statement, before the file is read.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Any bytes at all behind a valid header, of the variant's exact length: records the loader
// would repair, stray bits, fill that is not zero, labels with bytes after their ending zero.
// Files the programmer writes are among them, so this is more than the files check passes.
Bytes randomFile(std::mt19937& random, const VariantEntry& variant) {
    // The file length depends only on the input count, so the image has exactly the size the
    // loader expects for this variant.
    Bytes bytes(scheme_file::sizeFor(variant.dimensions.inputCount));
    for (std::uint8_t& b : bytes) {
        // Zeros often, so that labels end early and records are partly empty.
        b = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random());
    }
    bytes[0] = 0;
    bytes[scheme_file::kCodePart1Offset] = static_cast<std::uint8_t>(variant.codePart1);
    bytes[scheme_file::kCodePart2Offset] = static_cast<std::uint8_t>(variant.codePart2);
    // Device number 32 exports as stored but is refused on import: it names no device.
    if ((bytes[scheme_file::kHeaderDeviceByteOffset] & kDeviceIndexMask) == kDeviceIndexMask)
        bytes[scheme_file::kHeaderDeviceByteOffset] &= static_cast<std::uint8_t>(~0x01);
    return bytes;
}

// The fixed seed makes every round reproducible from its number. The byte-for-byte comparison
// means export must carry even the bytes the loader would repair or ignore, not only what the
// programmer shows.
TEST(CtlExportImport, ImportOfAnExportGivesTheFileByteForByte) {
    TempDir dir;
    std::mt19937 random(20240611);
    const auto variants = variantTable();
    for (int round = 0; round < 300; ++round) {
        // round % size cycles through the variant table, so 300 rounds cover every entry when the
        // table has at most 300 of them.
        const VariantEntry& variant = variants[static_cast<std::size_t>(round) % variants.size()];
        const Bytes original = randomFile(random, variant);
        const std::filesystem::path file = dir / "original.dun";
        // The same three file names are reused and overwritten on every round.
        writeBytes(file, original);

        const CtlRun exported = runCtl(ctl::runExport, {file.string()});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        writeText(dir / "scheme.json", exported.out);
        const std::filesystem::path rebuilt = dir / "rebuilt.dun";
        const CtlRun imported =
            runCtl(ctl::runImport, {(dir / "scheme.json").string(), "-o", rebuilt.string()});
        ASSERT_EQ(imported.exitCode, 0) << imported.err << "\nround " << round;
        ASSERT_EQ(readAll(rebuilt), original)
            << "round " << round << ", variant " << variant.codePart1 << "/" << variant.codePart2;
    }
}

// show --json's members, in its order, are all in the export with the same values; the export
// only adds.
void expectContainedInOrder(const ctl::JsonValue& show, const ctl::JsonValue& exported,
                            const std::string& path) {
    ASSERT_EQ(show.kind, exported.kind) << path;
    if (show.kind == ctl::JsonValue::Kind::Object) {
        std::size_t at = 0;
        for (std::size_t k = 0; k < show.keys.size(); ++k) {
            while (at < exported.keys.size() && exported.keys[at] != show.keys[k]) ++at;
            ASSERT_LT(at, exported.keys.size()) << path << "." << show.keys[k];
            expectContainedInOrder(show.items[k], exported.items[at], path + "." + show.keys[k]);
        }
    } else if (show.kind == ctl::JsonValue::Kind::Array) {
        ASSERT_EQ(show.items.size(), exported.items.size()) << path;
        for (std::size_t k = 0; k < show.items.size(); ++k)
            expectContainedInOrder(show.items[k], exported.items[k],
                                   path + "[" + std::to_string(k) + "]");
    } else {
        EXPECT_EQ(show.text, exported.text) << path;
        EXPECT_EQ(show.flag, exported.flag) << path;
    }
}

// Variant 9 and seed 5 give one fixed random file. Export is given --json as well and must still
// succeed.
TEST(CtlExportImport, ExportIsShowJsonWithNothingLeftOut) {
    TempDir dir;
    std::mt19937 random(5);
    const std::string path = (dir / "a.dun").string();
    writeBytes(path, randomFile(random, variantTable()[9]));
    const CtlRun show = runCtl(ctl::runShow, {path, "--json"});
    const CtlRun exported = runCtl(ctl::runExport, {path, "--json"});
    ASSERT_EQ(exported.exitCode, 0);
    const auto showJson = ctl::parseJson(show.out);
    const auto exportJson = ctl::parseJson(exported.out);
    ASSERT_TRUE(std::holds_alternative<ctl::JsonValue>(showJson));
    ASSERT_TRUE(std::holds_alternative<ctl::JsonValue>(exportJson));
    expectContainedInOrder(std::get<ctl::JsonValue>(showJson), std::get<ctl::JsonValue>(exportJson),
                           "");
    // The fingerprint member is always the last one in the export.
    EXPECT_EQ(std::get<ctl::JsonValue>(exportJson).keys.back(), "fingerprint");
}

// 12/4 (16 inputs, 64 fill bytes), input 4 with a signal in cell 5, block 2 of type AND.
SchemeFileContents knownScheme() {
    // Device byte 0x25 exports as deviceNumber 6 with externalAck true. The faulty cases below
    // search for these values.
    SchemeFileContents file = blankScheme(12, 4, 0x25);
    putBytes(file, 4 * 3, {0x45, 0x01, 0x00, 0x03});
    // Block 2 is the only programmed block, so the first "blockType": 1 in the export belongs to
    // it, and the block cases anchor there.
    putBlock(file, 2, BlockType::And, {0x81, 0x82});
    file.labels.inputs[0] = "Насос";
    file.labels.outputs[3] = "Сирена";
    return file;
}

// The first occurrence of `from` after the first occurrence of `anchor`, replaced.
std::string edited(std::string json, const std::string& anchor, const std::string& from,
                   const std::string& to) {
    const std::size_t start = json.find(anchor);
    EXPECT_NE(start, std::string::npos) << anchor;
    const std::size_t at = json.find(from, start);
    EXPECT_NE(at, std::string::npos) << from;
    if (start == std::string::npos || at == std::string::npos) return json;
    return json.replace(at, from.size(), to);
}

// Every case imports a JSON text with one faulty spot into a target that already holds "old". The
// import must exit 2, print the path-prefixed message after ": ", and leave the target's bytes as
// they were.
TEST(CtlExportImport, RefusesEveryFaultyFieldByItsPathAndWritesNothing) {
    TempDir dir;
    const std::string scheme = writeScheme(dir, "known.dun", knownScheme());
    const std::string good = runCtl(ctl::runExport, {scheme}).out;
    // The 12/4 image has 64 fill bytes, exported as 128 hex digits. Replacing them with "00"
    // leaves one byte.
    const std::string fill64(128, '0');
    const struct {
        const char* anchor;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"\"number\": 4,", "\"cellNumber\": 5", "\"cellNumber\": 40",
         "inputs[3].cellNumber: 40 вне диапазона 0..31"},
        {"{", "\"codePart2\": 4", "\"codePart2\": 5", "codePart1/codePart2: исполнения 12/5 нет"},
        {"{", "\"inputCount\": 16", "\"inputCount\": 15",
         "inputCount: 15, а у исполнения 12/4 их 16"},
        {"{", "\"externalAck\": true,", "", "externalAck: ключа нет"},
        {"{", "{", "{\"comment\": \"\",", "comment: неизвестный ключ"},
        {"{", "{", "{\"a\\u001b[2J\": 0,", "a\\x1B[2J: неизвестный ключ"},
        {"{", "\"deviceNumber\": 6", "\"deviceNumber\": \"6\"",
         "deviceNumber: ожидалось целое число"},
        // 32 fits the device byte but names no device on the line.
        {"{", "\"deviceNumber\": 6", "\"deviceNumber\": 32",
         "deviceNumber: 32 вне диапазона 1..31"},
        {"\"number\": 4,", "\"relayMask1\": 1", "\"relayMask1\": 1.0",
         "inputs[3].relayMask1: ожидалось целое число, а не 1.0"},
        {"\"number\": 2,", "\"processing\": false", "\"processing\": 0",
         "inputs[1].processing: ожидалось true или false"},
        {"\"number\": 2,", "\"signalType\": 0", "\"signalType\": 4",
         "inputs[1].signalType: 4 вне диапазона 0..3"},
        {"{", "\"Насос\"", "\"Насосная №12\"",
         "inputs[0].label: знаков 12, а в файле место для 10"},
        {"{", "\"Насос\"", "\"Нас\\u263a\"",
         "inputs[0].label: знака U+263A нет в кодировке Windows-1251"},
        {"{", "\"Насос\"", "\"Нас\\u0000\"", "inputs[0].label: знак U+0000 кончал бы реквизит"},
        {"{", "\"labelPadding\": \"\"", "\"labelPadding\": \"2020\"",
         "inputs[0].labelPadding: ожидалась пустая строка или 4 байт (8 шестнадцатеричных цифр)"},
        {"\"number\": 2,", "\"labelPadding\": \"\"", "\"labelPadding\": \"2G\"",
         "inputs[1].labelPadding: ожидались шестнадцатеричные цифры, по две на байт"},
        {"\"blocks\"", "\"number\": 1", "\"number\": 5",
         "blocks[0].number: 5, а по месту в списке 1"},
        {"\"blockType\": 1", "\"number\": 1", "\"number\": 64",
         "blocks[1].inputs[0].number: 64 вне диапазона 0..63"},
        {"\"blockType\": 1", "\"blocking\": false", "\"blocking\": null",
         "blocks[1].output.blocking: ожидалось true или false"},
        {"\"outputLabels\"", "\"Сирена\"", "7", "outputLabels[3]: ожидалась строка"},
        {"{", "\"deviceByteSpareBits\": 0", "\"deviceByteSpareBits\": 1",
         "deviceByteSpareBits: 1: здесь только биты 6 и 7"},
        {"{", "\"processingSpareBits\": 0", "\"processingSpareBits\": 8",
         "processingSpareBits: бит 3 — это вход 4, его задаёт inputs[3].processing"},
        {"{", fill64.c_str(), "00", "imageFill: ожидалось 64 байт (128 шестнадцатеричных цифр)"},
        {"{", "\"fingerprint\": \"", "\"fingerprint\": \"0", "fingerprint: 0"},
        {"\"outputLabelPadding\"", "[", "{", "JSON, строка"},
        {"{", "\"imageDeviceByte\"", "\"codePart1\"", "имя \"codePart1\" уже было в этом объекте"},
    };
    // The same target is reset before every case, so a case that wrote anything would fail the
    // final comparison.
    const std::filesystem::path target = dir / "out.dun";
    const Bytes before = {'o', 'l', 'd'};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        writeText(dir / "faulty.json", edited(good, c.anchor, c.from, c.to));
        writeBytes(target, before);
        const CtlRun run =
            runCtl(ctl::runImport, {(dir / "faulty.json").string(), "-o", target.string()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(std::string(": ") + c.message), std::string::npos) << run.err;
        EXPECT_EQ(readAll(target), before);
    }
    // The keys that only restate the rest may be left out.
    const std::string lean = good.substr(0, good.find(",\n  \"repairs\"")) + "\n}\n";
    writeText(dir / "lean.json", lean);
    const CtlRun run =
        runCtl(ctl::runImport, {(dir / "lean.json").string(), "-o", target.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err << lean;
    EXPECT_EQ(readAll(target), encodeSchemeFile(knownScheme()));
}

// The programmer's message, then the system's reason, on one line.
TEST(CtlExportImport, AFileThatCannotBeWrittenIsReportedWithItsReason) {
    TempDir dir;
    const std::string scheme = writeScheme(dir, "known.dun", knownScheme());
    writeText(dir / "scheme.json", runCtl(ctl::runExport, {scheme}).out);
    const struct {
        std::string target;
        const char* reason;
    } cases[] = {
        {(dir / "missing" / "out.dun").string(), "папка не существует"},
        {dir.path().string(), "это папка, а не файл"},
        {(dir / "known.dun" / "out.dun").string(), "часть пути не является папкой"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const CtlRun run = runCtl(ctl::runImport, {(dir / "scheme.json").string(), "-o", c.target});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err,
                  "dun7ctl: " + c.target + ": Файл не удается создать: " + c.reason + "\n");
    }
    // A missing input JSON is reported as a file that cannot be opened, not one that cannot be
    // created.
    const std::string missing = (dir / "missing.json").string();
    const CtlRun run = runCtl(ctl::runImport, {missing, "-o", (dir / "out.dun").string()});
    EXPECT_EQ(run.err, "dun7ctl: " + missing + ": Файл не удается открыть: файл не существует\n");
}

// Here --textconv comes before the path, so option order is free. Its output must match show's
// output with only the first line removed, and must not contain the file name, so two files with
// equal contents give the same text.
TEST(CtlShow, TextconvIsTheTableWithoutTheFileLine) {
    TempDir dir;
    const std::string path = writeScheme(dir, "known.dun", knownScheme());
    const CtlRun show = runCtl(ctl::runShow, {path});
    const CtlRun textconv = runCtl(ctl::runShow, {"--textconv", path});
    ASSERT_EQ(textconv.exitCode, 0);
    const std::string fileLine = "Файл: " + path + "\n";
    ASSERT_TRUE(show.out.starts_with(fileLine));
    EXPECT_EQ(textconv.out, show.out.substr(fileLine.size()));
    EXPECT_EQ(textconv.out.find("known.dun"), std::string::npos);
}

// line and column count from 1.
struct SyntaxCase {
    const char* text;
    int line;
    int column;
    const char* message;
};

// Columns count characters, not bytes. In "я\q" the backslash is at column 3, although я takes two
// bytes. "01" fails at column 8, on the second digit, because a leading zero ends the number. A
// byte order mark is refused as the first value character. A duplicate name is reported at the
// opening quote of its second occurrence, and a control byte in that name is shown as \x07.
TEST(JsonReader, RefusesWhatIsNoJsonAndSaysWhere) {
    const SyntaxCase cases[] = {
        {"{\"a\": 1,}", 1, 9, "ожидалось имя члена в кавычках"},
        {"[1 2]", 1, 4, "ожидалась запятая или ]"},
        {"{\"a\": 01}", 1, 8, "ожидалась запятая или }"},
        {"[1]\n x", 2, 2, "после значения лишний текст"},
        {"\"ab", 1, 4, "строка не закрыта"},
        {"\"я\\q\"", 1, 3, "неизвестная escape-последовательность"},
        {"\"\\ud800x\"", 1, 2, "суррогатная пара без второй половины"},
        {"\"\\udc00\"", 1, 2, "вторая половина суррогатной пары без первой"},
        {"\"a\tb\"", 1, 3, "управляющий знак в строке"},
        {"\"\xC0\xAF\"", 1, 2, "неверная последовательность UTF-8"},
        {"\xEF\xBB\xBF{}", 1, 1, "ожидалось значение"},
        {"[-]", 1, 3, "после минуса ожидалась цифра"},
        {"[1.]", 1, 4, "после точки ожидалась цифра"},
        {"tru", 1, 1, "неизвестное слово"},
        {"", 1, 1, "текст кончился"},
        {"{\"a\": 1, \"a\": 2}", 1, 10, "имя \"a\" уже было"},
        {"{\"\\u0007\": 1, \"\\u0007\": 2}", 1, 15, "имя \"\\x07\" уже было"},
    };
    for (const SyntaxCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ctl::parseJson(c.text);
        const auto* error = std::get_if<ctl::JsonSyntaxError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->line, c.line);
        EXPECT_EQ(error->column, c.column);
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    }
    // 65 levels of nesting are accepted. With 100000 opening brackets, the error is reported at
    // column 66, so the 66th level is refused there, before the rest of the text is read.
    const auto deep = ctl::parseJson(std::string(65, '[') + std::string(65, ']'));
    EXPECT_TRUE(std::holds_alternative<ctl::JsonValue>(deep));
    const auto tooDeep = ctl::parseJson(std::string(100000, '['));
    ASSERT_TRUE(std::holds_alternative<ctl::JsonSyntaxError>(tooDeep));
    EXPECT_EQ(std::get<ctl::JsonSyntaxError>(tooDeep).column, 66);
}

// The input covers every escape, a surrogate pair, a plain non-ASCII letter, a negative number, an
// exponent, 2^63 and the three literals.
TEST(JsonReader, ReadsEscapesNumbersAndMembersAsWritten) {
    const auto parsed = ctl::parseJson(
        " {\"s\": \"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0416\\ud83d\\ude00я\", \"n\": -12, \"x\": 1e3,"
        " \"big\": 9223372036854775808, \"l\": [true, false, null]} ");
    ASSERT_TRUE(std::holds_alternative<ctl::JsonValue>(parsed));
    const ctl::JsonValue& v = std::get<ctl::JsonValue>(parsed);
    // Object keys keep their written order.
    EXPECT_EQ(v.keys, (std::vector<std::string>{"s", "n", "x", "big", "l"}));
    EXPECT_EQ(v.member("s")->text, "\"\\/\b\f\n\r\tЖ\xF0\x9F\x98\x80я");
    EXPECT_EQ(v.member("n")->integer(), -12);
    // integer() gives a value only for plain integers that fit in int64. Both 1e3 and
    // 9223372036854775808, one past the int64 maximum, give nullopt.
    EXPECT_EQ(v.member("x")->integer(), std::nullopt);
    EXPECT_EQ(v.member("big")->integer(), std::nullopt);
    ASSERT_EQ(v.member("l")->items.size(), 3u);
    EXPECT_TRUE(v.member("l")->items[0].flag);
    EXPECT_EQ(v.member("l")->items[2].kind, ctl::JsonValue::Kind::Null);
    EXPECT_EQ(v.member("missing"), nullptr);
}

}  // namespace
}  // namespace dun7::test
