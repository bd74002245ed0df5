/*
 * Converts a scheme file to JSON and back. writeSchemeJson writes the variant, the device byte,
 * the signal records of each input and block, and the output labels, decoded from the image
 * through StoredScheme. In the Export form it also writes the bytes nothing reads: spare
 * device-byte bits, label padding, spare processing bits and fill. importSchemeJson requires these
 * bytes and uses them to rebuild the image. readScheme checks each object's keys and each value's
 * type and range, and throws BadField with a path-prefixed message at the first problem. The
 * variant is read first, because its dimensions fix every array's length and every record's
 * offset.
 */
#include "cli/scheme_json.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

#include "cli/json_reader.h"
#include "cli/json_writer.h"
#include "cli/scheme_words.h"
#include "cli/stored_records.h"
#include "model/fingerprint.h"
#include "model/variant.h"
#include "schemefile/label_entry.h"
#include "schemefile/windows1251.h"

namespace dun7::ctl {
namespace {

// Behind the block records up to the processing mask: bytes nothing reads, zero when the
// programmer writes them.
std::size_t fillOffset(int inputCount) {
    // The image holds the input records, then the block records, then fill up to
    // kProcessingMaskOffset.
    return SignalRecord::kSize * static_cast<std::size_t>(inputCount) + kBlockRecordsSize;
}

std::uint32_t processingMaskValue(const SchemeFileContents& file) {
    std::uint32_t mask = 0;
    for (std::size_t k = 0; k < kProcessingMaskSize; ++k)
        mask |= static_cast<std::uint32_t>(file.image[kProcessingMaskOffset + k]) << (8 * k);
    return mask;
}

// Bits of the mask beyond the variant's inputs.
std::uint32_t spareBitsFrom(int inputCount) {
    // The test for 32 avoids shifting a 32-bit value by its full width; for example, 20 inputs
    // keeps bits 20..31.
    return inputCount >= 32 ? 0 : ~std::uint32_t{0} << inputCount;
}

std::string hexText(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t b : bytes) text += hexByte(b);
    return text;
}

// The keys of a signal record. An input's record also says whether its contact is normally open;
// a block output's holds that bit too, meaningless but stored, which the export carries.
void writeSignalMembers(JsonWriter& json, const SignalRecord& r, bool withContact) {
    // The signal type is written as its numeric code, which readSignal reads back in the range
    // 0..3.
    json.member("signalType", static_cast<int>(signalTypeCode(r.signalType())));
    json.member("cellNumber", r.cellNumber());
    if (withContact) json.member("normallyOpen", r.normallyOpen());
    json.member("relayMask1", static_cast<int>(r.relayMask1));
    json.member("relayMask2", static_cast<int>(r.relayMask2));
    json.member("delayUnits", r.delayUnits());
    json.member("delayTens", r.delayTens());
    json.member("blocking", r.blocking());
}

}  // namespace

void writeSchemeJson(const SchemeFileContents& file, const std::vector<std::string>& repairs,
                     SchemeJsonForm form, std::ostream& out) {
    const StoredScheme s{file};
    // Forms other than Export leave out keys that readScheme requires, such as
    // deviceByteSpareBits, imageFill and the block outputs' normallyOpen, so only Export output
    // can be imported.
    const bool all = form == SchemeJsonForm::Export;
    JsonWriter json(out);
    json.beginObject();
    json.member("codePart1", file.codePart1);
    json.member("codePart2", file.codePart2);
    json.member("inputCount", s.dims.inputCount);
    json.member("cellCount", s.dims.cellCount);
    json.member("relayInputCount", s.dims.relayInputCount);
    json.member("relay1Outputs", s.dims.relay1Outputs);
    json.member("relay2Outputs", s.dims.relay2Outputs);
    json.member("deviceNumber", s.deviceNumber());
    json.member("externalAck", s.externalAck());
    if (all) {
        // These are the device byte's bits outside the index and acknowledgement bits; readScheme
        // refuses a value that overlaps those bits.
        json.member("deviceByteSpareBits",
                    static_cast<int>(file.deviceByte & ~(kDeviceIndexMask | kExternalAckBit)));
        // The image keeps its own copy of the device byte, which readScheme sets independently of
        // file.deviceByte, so both are written out.
        json.member("imageDeviceByte", static_cast<int>(file.image[kDeviceByteOffset]));
    }

    json.key("inputs");
    json.beginArray();
    for (int i = 0; i < s.inputCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        json.beginObject();
        json.member("number", i + 1);
        // The slot is derived with slotOfInput and checked on import against the same function, so
        // an edited slot is refused.
        json.member("slot", slotOfInput(s.dims, i));
        json.member("label", file.labels.inputs[at]);
        if (all) {
            const auto& padding = file.labelPadding.inputs;
            // An input past the end of labelPadding gets an empty string, which readPadding
            // accepts as no padding.
            json.member("labelPadding", at < padding.size() ? hexText(padding[at]) : "");
        }
        json.member("processing", s.processing(i));
        writeSignalMembers(json, s.input(i), true);
        json.endObject();
    }
    json.endArray();

    json.key("blocks");
    json.beginArray();
    for (int b = 0; b < static_cast<int>(kBlockCount); ++b) {
        const BlockRecord block = s.block(b);
        json.beginObject();
        json.member("number", b + 1);
        json.member("blockType", static_cast<int>(block.blockType));
        json.key("inputs");
        json.beginArray();
        for (const BlockInput& input : block.blockInputs) {
            json.beginObject();
            json.member("direct", input.direct());
            json.member("fromBlock", input.fromBlock());
            json.member("number", input.number());
            json.endObject();
        }
        json.endArray();
        json.key("output");
        json.beginObject();
        writeSignalMembers(json, block.blockOutput, all);
        json.endObject();
        json.endObject();
    }
    json.endArray();

    json.key("outputLabels");
    json.beginArray();
    // Every stored output label is written, including those of outputs the variant lacks;
    // readOutputLabels requires exactly scheme_file::kOutputLabelCount of them.
    for (const std::string& label : file.labels.outputs) json.value(label);
    json.endArray();

    if (all) {
        json.key("outputLabelPadding");
        json.beginArray();
        for (const std::vector<std::uint8_t>& padding : file.labelPadding.outputs)
            json.value(hexText(padding));
        json.endArray();
        // Only mask bits above the inputs are written here, since each input's own bit already
        // appears as its processing flag; widening to 64 bits keeps bit 31 positive to match
        // wide()'s 0..0xFFFFFFFF on import.
        json.member("processingSpareBits",
                    static_cast<std::int64_t>(processingMaskValue(file) &
                                              spareBitsFrom(s.dims.inputCount)));
        const std::size_t fillAt = fillOffset(s.dims.inputCount);
        json.member("imageFill",
                    hexText(std::span(file.image).subspan(fillAt, kProcessingMaskOffset - fillAt)));
    }

    json.key("repairs");
    json.beginArray();
    for (const std::string& note : repairs) json.value(note);
    json.endArray();
    // The fingerprint is computed from the image; on import it is optional, and when present it
    // must equal the rebuilt image's fingerprint.
    json.member("fingerprint", configurationFingerprint(file.image));
    json.endObject();
}

namespace {

// Thrown by the readers below with the message for the operator; importSchemeJson catches it.
struct BadField {
    // The full text for the operator, already prefixed with the JSON path of the offending value.
    std::string message;
};

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    // The throw leaves every nested reader at once, so only the first problem found is reported.
    throw BadField{path + ": " + why};
}

// A key may come from the file being imported (an unknown one is named): its control
// characters are shown, not sent to the terminal.
std::string join(const std::string& path, std::string_view key) {
    // The root object has an empty path, so its keys appear bare ("inputs") while nested keys read
    // like "inputs[3].label".
    return path.empty() ? printable(key) : path + "." + printable(key);
}

std::string indexed(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string range(std::int64_t low, std::int64_t high) {
    return std::to_string(low) + ".." + std::to_string(high);
}

std::int64_t integerAt(const JsonValue& value, const std::string& path, std::int64_t low,
                       std::int64_t high) {
    // The kind is checked first, so a string or a bool gets the general message; a number that
    // integer() does not turn into an integer is named by its source text.
    if (value.kind != JsonValue::Kind::Number) refuse(path, "ожидалось целое число");
    const std::optional<std::int64_t> number = value.integer();
    if (!number) refuse(path, "ожидалось целое число, а не " + value.text);
    if (*number < low || *number > high)
        refuse(path, value.text + " вне диапазона " + range(low, high));
    return *number;
}

const std::string& stringAt(const JsonValue& value, const std::string& path) {
    if (value.kind != JsonValue::Kind::String) refuse(path, "ожидалась строка");
    return value.text;
}

const std::vector<JsonValue>& arrayAt(const JsonValue& value, const std::string& path,
                                      std::size_t count) {
    if (value.kind != JsonValue::Kind::Array) refuse(path, "ожидался массив");
    // The array must hold exactly the given count; a shorter or longer list is refused.
    if (value.items.size() != count)
        refuse(path, "элементов " + std::to_string(value.items.size()) + ", а должно быть " +
                         std::to_string(count));
    return value.items;
}

// The members of one object, read by name: an unknown name or a missing required one is refused
// before any value is looked at, so that a misspelt key is named as such.
class Fields {
public:
    Fields(const JsonValue& value, std::string path, std::initializer_list<std::string_view> keys,
           std::initializer_list<std::string_view> optionalKeys = {})
        : value_(value), path_(std::move(path)) {
        if (value.kind != JsonValue::Kind::Object)
            refuse(path_.empty() ? "JSON" : path_, "ожидался объект");
        for (const std::string& key : value.keys) {
            const auto known = [&key](std::initializer_list<std::string_view> list) {
                return std::find(list.begin(), list.end(), key) != list.end();
            };
            if (!known(keys) && !known(optionalKeys)) refuse(join(path_, key), "неизвестный ключ");
        }
        // After this loop every required key is present, so operator[] may be used on required
        // keys without checking; optional keys must go through optional().
        for (const std::string_view key : keys)
            if (!value.member(key)) refuse(join(path_, key), "ключа нет");
    }

    std::string pathOf(std::string_view key) const { return join(path_, key); }
    const JsonValue& operator[](std::string_view key) const { return *value_.member(key); }
    const JsonValue* optional(std::string_view key) const { return value_.member(key); }

    int integer(std::string_view key, std::int64_t low, std::int64_t high) const {
        return static_cast<int>(integerAt((*this)[key], pathOf(key), low, high));
    }
    std::int64_t wide(std::string_view key, std::int64_t low, std::int64_t high) const {
        return integerAt((*this)[key], pathOf(key), low, high);
    }
    bool flag(std::string_view key) const {
        const JsonValue& value = (*this)[key];
        if (value.kind != JsonValue::Kind::Bool) refuse(pathOf(key), "ожидалось true или false");
        return value.flag;
    }
    const std::string& string(std::string_view key) const {
        return stringAt((*this)[key], pathOf(key));
    }
    const std::vector<JsonValue>& array(std::string_view key, std::size_t count) const {
        return arrayAt((*this)[key], pathOf(key), count);
    }
    // A derived value that must agree with what the rest says.
    void expect(std::string_view key, int wanted, const std::string& because) const {
        // Any int is accepted first, so a wrong value is reported against the wanted one; for
        // example, inputs[2].number 5 gives "inputs[2].number: 5, а по месту в списке 3".
        const int given = integer(key, INT32_MIN, INT32_MAX);
        if (given != wanted)
            refuse(pathOf(key),
                   std::to_string(given) + ", а " + because + " " + std::to_string(wanted));
    }

private:
    const JsonValue& value_;
    std::string path_;
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string byteCount(std::size_t count) {
    return std::to_string(count) + " байт (" + std::to_string(2 * count) +
           " шестнадцатеричных цифр)";
}

// Reads pairs of hex digits in either case and stops at the first non-digit. Comparing the byte
// count with the text length then rejects a bad digit and an odd length alike: "abc" gives one
// byte for three characters and is refused. An empty string gives no bytes.
std::vector<std::uint8_t> hexBytes(const std::string& text, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t k = 0; k + 1 < text.size(); k += 2) {
        const int high = hexValue(text[k]);
        const int low = hexValue(text[k + 1]);
        if (high < 0 || low < 0) break;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    if (bytes.size() * 2 != text.size())
        refuse(path, "ожидались шестнадцатеричные цифры, по две на байт");
    return bytes;
}

std::string codePointText(char32_t c) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // Uses four hex digits in the basic plane and six above it, for example U+00E9 or U+01F600.
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
        text += kDigits[(c >> shift) & 0xF];
    return "U+" + text;
}

// A label the file can hold as it is: at most ten characters, each one of Windows-1251 and no
// zero (which would end it). Returns its length in characters.
std::size_t checkLabel(const std::string& label, const std::string& path) {
    Utf8Reader reader(label);
    std::size_t length = 0;
    while (!reader.atEnd()) {
        const char32_t c = reader.next();
        if (c == 0) refuse(path, "знак U+0000 кончал бы реквизит");
        // A '?' result is treated as a character with no Windows-1251 form, except for the
        // question mark itself.
        if (c != U'?' && unicodeToWindows1251(c) == '?')
            refuse(path, "знака " + codePointText(c) + " нет в кодировке Windows-1251");
        ++length;
    }
    // The length counts code points, not UTF-8 bytes, so Cyrillic text at two bytes per letter is
    // measured by letters.
    if (length > kLabelEntrySize)
        refuse(path, "знаков " + std::to_string(length) + ", а в файле место для " +
                         std::to_string(kLabelEntrySize));
    return length;
}

// The padding after a label of that length: none, or exactly what fills the entry.
std::vector<std::uint8_t> readPadding(const JsonValue& value, const std::string& path,
                                      std::size_t labelLength) {
    const std::vector<std::uint8_t> padding = hexBytes(stringAt(value, path), path);
    // One byte of the entry stays outside the padding after a shorter label: with an entry size of
    // 10, a 4-character label allows 10 - 4 - 1 = 5 padding bytes, and a full-length label allows
    // none. Empty padding is accepted for any length.
    const std::size_t room = labelLength < kLabelEntrySize ? kLabelEntrySize - labelLength - 1 : 0;
    if (!padding.empty() && padding.size() != room) {
        refuse(path, room == 0 ? "после реквизита из " + std::to_string(labelLength) +
                                     " знаков места нет, ожидалась пустая строка"
                               : "ожидалась пустая строка или " + byteCount(room));
    }
    return padding;
}

SignalRecord readSignal(const Fields& f) {
    SignalRecord r;
    // Each range follows its field's mask, for example cellNumber 0..kCellNumberMask, so a value
    // too wide for its bits is refused rather than passed to the setter.
    r.setSignalType(signalTypeFromCode(f.integer("signalType", 0, 3)));
    r.setCellNumber(f.integer("cellNumber", 0, SignalRecord::kCellNumberMask));
    r.setNormallyOpen(f.flag("normallyOpen"));
    r.relayMask1 = static_cast<std::uint8_t>(f.integer("relayMask1", 0, 255));
    r.relayMask2 = static_cast<std::uint8_t>(f.integer("relayMask2", 0, 255));
    r.setDelayUnits(f.integer("delayUnits", 0, SignalRecord::kDelayUnitsMask));
    r.setDelayTens(f.flag("delayTens"));
    r.setBlocking(f.flag("blocking"));
    return r;
}

void readInputs(const Fields& top, const VariantDimensions& dims, SchemeFileContents& file) {
    const auto n = static_cast<std::size_t>(dims.inputCount);
    // The inputs array must hold exactly inputCount entries; the label and padding lists are
    // resized to match before they are filled.
    const std::vector<JsonValue>& inputs = top.array("inputs", n);
    file.labels.inputs.assign(n, {});
    file.labelPadding.inputs.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
        const Fields f(
            inputs[i], indexed("inputs", i),
            {"number", "slot", "label", "labelPadding", "processing", "signalType", "cellNumber",
             "normallyOpen", "relayMask1", "relayMask2", "delayUnits", "delayTens", "blocking"});
        const int index = static_cast<int>(i);
        // number and slot are not stored anywhere; they are read only to be checked against the
        // input's position and slotOfInput.
        f.expect("number", index + 1, "по месту в списке");
        f.expect("slot", slotOfInput(dims, index), "у этого входа место");
        const std::string& label = f.string("label");
        const std::size_t length = checkLabel(label, f.pathOf("label"));
        file.labels.inputs[i] = label;
        file.labelPadding.inputs[i] =
            readPadding(f["labelPadding"], f.pathOf("labelPadding"), length);
        // The bit is ORed into the mask; readScheme later ORs in the spare bits, after checking
        // that they do not overlap any input's bit.
        if (f.flag("processing"))
            file.image[kProcessingMaskOffset + i / 8] |= static_cast<std::uint8_t>(1 << (i % 8));
        // Input i's record starts at i * SignalRecord::kSize, the same layout fillOffset assumes.
        readSignal(f).storeTo(&file.image[SignalRecord::kSize * i]);
    }
}

void readBlocks(const Fields& top, const VariantDimensions& dims, SchemeFileContents& file) {
    const std::vector<JsonValue>& blocks = top.array("blocks", kBlockCount);
    for (std::size_t b = 0; b < kBlockCount; ++b) {
        const Fields f(blocks[b], indexed("blocks", b),
                       {"number", "blockType", "inputs", "output"});
        f.expect("number", static_cast<int>(b) + 1, "по месту в списке");
        BlockRecord block;
        block.blockType = static_cast<std::uint8_t>(f.integer("blockType", 0, 255));
        const std::vector<JsonValue>& inputs = f.array("inputs", kBlockInputCount);
        for (std::size_t k = 0; k < kBlockInputCount; ++k) {
            const Fields in(inputs[k], indexed(f.pathOf("inputs"), k),
                            {"direct", "fromBlock", "number"});
            block.blockInputs[k].setDirect(in.flag("direct"));
            block.blockInputs[k].setFromBlock(in.flag("fromBlock"));
            block.blockInputs[k].setNumber(in.integer("number", 0, BlockInput::kNumberMask));
        }
        // A block output's object must hold all eight signal keys, normallyOpen included, which
        // only the Export form writes.
        block.blockOutput =
            readSignal(Fields(f["output"], f.pathOf("output"),
                              {"signalType", "cellNumber", "normallyOpen", "relayMask1",
                               "relayMask2", "delayUnits", "delayTens", "blocking"}));
        // Block records follow the input records, so block b starts at inputCount *
        // SignalRecord::kSize + b * BlockRecord::kSize.
        block.storeTo(&file.image[SignalRecord::kSize * dims.inputCount + BlockRecord::kSize * b]);
    }
}

void readOutputLabels(const Fields& top, SchemeFileContents& file) {
    const std::vector<JsonValue>& labels =
        top.array("outputLabels", scheme_file::kOutputLabelCount);
    const std::vector<JsonValue>& paddings =
        top.array("outputLabelPadding", scheme_file::kOutputLabelCount);
    for (std::size_t k = 0; k < scheme_file::kOutputLabelCount; ++k) {
        const std::string labelPath = indexed("outputLabels", k);
        const std::string& label = stringAt(labels[k], labelPath);
        const std::size_t length = checkLabel(label, labelPath);
        file.labels.outputs[k] = label;
        file.labelPadding.outputs[k] =
            readPadding(paddings[k], indexed("outputLabelPadding", k), length);
    }
}

// The order of steps matters. The variant comes first, because dims sets every later array's
// length. The inputs come before the spare processing bits, so those bits are ORed onto a mask
// that already holds the input flags.
SchemeFileContents readScheme(const JsonValue& root) {
    // repairs and fingerprint are optional, so Export output reads back with them and a
    // hand-written file may leave them out.
    const Fields top(root, "",
                     {"codePart1", "codePart2", "inputCount", "cellCount", "relayInputCount",
                      "relay1Outputs", "relay2Outputs", "deviceNumber", "externalAck",
                      "deviceByteSpareBits", "imageDeviceByte", "inputs", "blocks", "outputLabels",
                      "outputLabelPadding", "processingSpareBits", "imageFill"},
                     {"repairs", "fingerprint"});
    SchemeFileContents file;
    file.codePart1 = top.integer("codePart1", 0, 255);
    file.codePart2 = top.integer("codePart2", 0, 255);
    const std::string code = std::to_string(file.codePart1) + "/" + std::to_string(file.codePart2);
    // An unknown variant is refused before deriveDimensions is called on it.
    if (!isValidVariant(file.codePart1, file.codePart2))
        refuse("codePart1/codePart2", "исполнения " + code + " нет");
    const VariantDimensions dims = deriveDimensions(file.codePart1, file.codePart2);
    const std::string variantSays = "у исполнения " + code + " их";
    // The counts in the JSON repeat what the variant gives and must agree with it; a mismatch
    // message names the given number, the variant code and the variant's own count.
    top.expect("inputCount", dims.inputCount, variantSays);
    top.expect("cellCount", dims.cellCount, variantSays);
    top.expect("relayInputCount", dims.relayInputCount, variantSays);
    top.expect("relay1Outputs", dims.relay1Outputs, variantSays);
    top.expect("relay2Outputs", dims.relay2Outputs, variantSays);

    // 32 fits the five bits but names no device on the line.
    const int deviceNumber = top.integer("deviceNumber", 1, kLastDeviceIndex + 1);
    // deviceNumber counts from 1 and the device byte stores it less one, so device 5 is stored as
    // index 4.
    int deviceByte = (deviceNumber - 1) | (top.flag("externalAck") ? kExternalAckBit : 0);
    const int spare = top.integer("deviceByteSpareBits", 0, 255);
    // Spare bits may not overlap the index or acknowledgement bits, so ORing them in cannot change
    // the device number or the acknowledgement flag.
    if ((spare & (kDeviceIndexMask | kExternalAckBit)) != 0)
        refuse(top.pathOf("deviceByteSpareBits"),
               std::to_string(spare) + ": здесь только биты 6 и 7 (0, 64, 128 или 192)");
    file.deviceByte = static_cast<std::uint8_t>(deviceByte | spare);
    // The image's copy is taken as given and is not compared with deviceByte.
    file.image[kDeviceByteOffset] =
        static_cast<std::uint8_t>(top.integer("imageDeviceByte", 0, 255));

    readInputs(top, dims, file);
    readBlocks(top, dims, file);
    readOutputLabels(top, file);

    const std::int64_t spareProcessing = top.wide("processingSpareBits", 0, 0xFFFFFFFF);
    // Bits that belong to real inputs are refused, because inputs[k].processing already sets them;
    // with 16 inputs, for example, bit 3 names input 4.
    for (int bit = 0; bit < dims.inputCount; ++bit) {
        if ((spareProcessing >> bit & 1) != 0)
            refuse(top.pathOf("processingSpareBits"),
                   "бит " + std::to_string(bit) + " — это вход " + std::to_string(bit + 1) +
                       ", его задаёт inputs[" + std::to_string(bit) + "].processing");
    }
    const auto spareMask = static_cast<std::uint32_t>(spareProcessing);
    // Byte k takes bits 8k..8k+7, the inverse of processingMaskValue.
    for (std::size_t k = 0; k < kProcessingMaskSize; ++k)
        file.image[kProcessingMaskOffset + k] |= static_cast<std::uint8_t>(spareMask >> (8 * k));

    const std::size_t fillAt = fillOffset(dims.inputCount);
    const std::size_t fillSize = kProcessingMaskOffset - fillAt;
    const std::vector<std::uint8_t> fill =
        hexBytes(top.string("imageFill"), top.pathOf("imageFill"));
    // The fill must exactly cover the gap between the block records and the processing mask, whose
    // size depends on the variant's input count.
    if (fill.size() != fillSize)
        refuse(top.pathOf("imageFill"), "ожидалось " + byteCount(fillSize));
    std::copy(fill.begin(), fill.end(), file.image.begin() + static_cast<std::ptrdiff_t>(fillAt));

    // When present, repairs must be an array of strings, and each item is checked with its index
    // in the path.
    if (const JsonValue* repairs = top.optional("repairs")) {
        if (repairs->kind != JsonValue::Kind::Array) refuse("repairs", "ожидался массив");
        for (std::size_t k = 0; k < repairs->items.size(); ++k)
            stringAt(repairs->items[k], indexed("repairs", k));
    }
    if (const JsonValue* fingerprint = top.optional("fingerprint")) {
        const std::string& given = stringAt(*fingerprint, "fingerprint");
        // The fingerprint is recomputed from the rebuilt image, so a match confirms the import
        // reproduced the exported configuration bytes.
        const std::string built = configurationFingerprint(file.image);
        if (given != built) refuse("fingerprint", given + ", а у собранной конфигурации " + built);
    }
    return file;
}

}  // namespace

// BadField does not leave this function: a syntax error becomes describe's text, a field error
// becomes its path-prefixed message, and only a complete read returns SchemeFileContents.
std::variant<SchemeFileContents, std::string> importSchemeJson(std::string_view json) {
    std::variant<JsonValue, JsonSyntaxError> parsed = parseJson(json);
    if (const auto* error = std::get_if<JsonSyntaxError>(&parsed)) return describe(*error);
    try {
        return readScheme(std::get<JsonValue>(parsed));
    } catch (const BadField& bad) {
        return bad.message;
    }
}

}  // namespace dun7::ctl
