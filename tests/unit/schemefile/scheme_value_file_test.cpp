#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/prog_dun_class.h"
#include "record_printers.h"
#include "scheme_file_rig.h"
#include "schemefile/scheme_load.h"
#include "schemefile/scheme_value_file.h"

namespace dun7::test {
namespace {

// Any bytes behind a valid header, of the variant's exact length: records the open repairs,
// device number 32, spare device bits, fill that is not zero, labels that end early or carry
// bytes after their zero, and now and then a label lost on the way ("(null)").
Bytes randomFile(std::mt19937& random, const VariantEntry& variant) {
    const int n = variant.dimensions.inputCount;
    Bytes bytes(scheme_file::sizeFor(n));
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random());
    bytes[0] = 0;
    bytes[scheme_file::kCodePart1Offset] = static_cast<std::uint8_t>(variant.codePart1);
    bytes[scheme_file::kCodePart2Offset] = static_cast<std::uint8_t>(variant.codePart2);
    const auto loseLabel = [&bytes](std::size_t at) { std::memcpy(&bytes[at], "(null)", 7); };
    if (random() % 2 == 0)
        loseLabel(scheme_file::kInputLabelsOffset +
                  (random() % static_cast<std::size_t>(n)) * scheme_file::kLabelSize);
    if (random() % 4 == 0)
        loseLabel(scheme_file::sizeFor(n) - (random() % 16 + 1) * scheme_file::kLabelSize);
    return bytes;
}

// The same file with records and device number the open no longer repairs; labels, spare
// device bits and fill stay.
Bytes settled(Bytes bytes) {
    SchemeFileContents contents = *decodeSchemeFile(bytes);
    for (LoadedScheme loaded = schemeFromFile(contents); !loaded.repairs.empty();
         loaded = schemeFromFile(contents)) {
        const SchemeFileContents saved = fileOf(loaded.scheme);
        std::copy(saved.image.begin(), saved.image.end(), contents.image.begin());
        contents.deviceByte =
            saved.deviceByte | (contents.deviceByte & Scheme::kDeviceByteSpareBits);
    }
    bytes[scheme_file::kHeaderDeviceByteOffset] = contents.deviceByte;
    std::copy(contents.image.begin(), contents.image.end(),
              bytes.begin() + scheme_file::kImageOffset);
    return bytes;
}

TEST(SchemeValueFile, EveryRandomFileOpensAndSavesAsTheFileCommandsDo) {
    TempDir dir;
    std::mt19937 random(0xD0C5F11E);
    constexpr int kRuns = 12;  // of all fourteen variants
    int repaired = 0;
    int lostLabels = 0;
    for (int run = 0; run < kRuns; ++run) {
        for (const VariantEntry& variant : variantTable()) {
            SCOPED_TRACE(testing::Message()
                         << variant.codePart1 << "/" << variant.codePart2 << " run " << run);
            const Bytes bytes =
                run % 2 == 0 ? randomFile(random, variant) : settled(randomFile(random, variant));
            const std::optional<SchemeFileContents> contents = decodeSchemeFile(bytes);
            ASSERT_TRUE(contents);
            const LoadedScheme loaded = schemeFromFile(*contents);

            // The model's load, as the window still runs it for an open.
            TProgDunClass model;
            loadSchemeContents(model, *contents);
            applySchemeLabels(model, *contents);
            EXPECT_EQ(loaded.repairs, model.repairNotes);
            EXPECT_EQ(loaded.repairs, repairsOnLoad(*contents));
            EXPECT_EQ(loaded.scheme.externalAck, model.externalAck());
            EXPECT_EQ(loaded.scheme.deviceIndex, model.deviceIndex);
            for (int i = 0; i < kMaxInputCount; ++i)
                EXPECT_EQ(loaded.scheme.inputLabels[i], model.inputLabel(i)) << "input " << i;
            for (int k = 0; k < Scheme::kOutputLabelCount; ++k)
                EXPECT_EQ(loaded.scheme.outputLabels[k], model.outputLabel(k)) << "output " << k;

            // The model's save: the device byte afresh, lost labels as blanks, then packed.
            std::uint8_t deviceByte =
                static_cast<std::uint8_t>(model.deviceIndex & kDeviceIndexMask);
            if (model.externalAck()) deviceByte |= kExternalAckBit;
            model.setDeviceByte(deviceByte);
            model.replaceLostInputLabels();
            SchemeLabels labels = SchemeLabels::blank(model.inputCount());
            for (int i = 0; i < model.inputCount(); ++i) labels.inputs[i] = model.inputLabel(i);
            for (std::size_t k = 0; k < labels.outputs.size(); ++k)
                labels.outputs[k] = model.outputLabel(static_cast<int>(k));
            EXPECT_EQ(encodeSchemeFile(fileOf(loaded.scheme)), packSchemeFile(model, labels));

            // And the file commands write what the scheme value makes of it.
            const fs::path opened = dir / "opened.dun";
            writeBytes(opened, bytes);
            FileRig rig;
            ASSERT_TRUE(rig.open(opened));
            EXPECT_EQ(rig.scheme(), loaded.scheme);
            const fs::path saved = dir / "saved.dun";
            rig.edit([](Scheme&) {});
            ASSERT_TRUE(rig.save(saved));
            EXPECT_EQ(encodeSchemeFile(fileOf(loaded.scheme)), readBytes(saved));

            repaired += loaded.repairs.empty() ? 0 : 1;
            lostLabels += std::count(loaded.scheme.inputLabels.begin(),
                                     loaded.scheme.inputLabels.end(), "(null)");
            if (HasFailure()) return;
        }
    }
    // The files exercise both sides of the check and the lost labels.
    const int files = kRuns * static_cast<int>(variantTable().size());
    EXPECT_GT(repaired, files / 4);
    EXPECT_GT(files - repaired, files / 4);
    EXPECT_GT(lostLabels, files / 4);
}

// --- Examples ------------------------------------------------------------------------------

TEST(SchemeValueFile, LabelsDeviceNumberAndExternalAcknowledgementRoundTrip) {
    // 12/4, device 6 with "Вн. квит." and spare bits in the header; the image's byte says
    // otherwise and does not count.
    SchemeFileContents file = blankScheme(12, 4, 0xE5);
    file.image[kDeviceByteOffset] = 0x00;
    putInput(file, 16, {0x65, 0x03, 0x00, 0x85});  // the acknowledgement's input keeps its record
    file.labels.inputs[0] = "Вход один";
    file.labels.inputs[1] = "(null)";
    file.labels.inputs[15] = "Насос";
    file.labels.outputs[3] = "(null)";
    file.labels.outputs[15] = "Сирена";

    const LoadedScheme loaded = schemeFromFile(file);
    EXPECT_TRUE(loaded.repairs.empty());
    const Scheme& scheme = loaded.scheme;
    EXPECT_EQ(scheme.deviceIndex, 5);
    EXPECT_TRUE(scheme.externalAck);
    EXPECT_EQ(scheme.inputs[15], (SignalRecord{0x65, 0x03, 0x00, 0x85}));
    EXPECT_EQ(scheme.inputLabels[1], "(null)");  // kept as loaded until a save
    EXPECT_EQ(scheme.inputLabels[15], "Насос");
    EXPECT_EQ(scheme.inputLabels[16], "          ");
    EXPECT_EQ(scheme.outputLabels[15], "Сирена");

    // A save drops the spare bits in header and image alike and blanks the lost input label.
    const std::optional<SchemeFileContents> again =
        decodeSchemeFile(encodeSchemeFile(fileOf(scheme)));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->deviceByte, 0x25);
    EXPECT_EQ(again->image[kDeviceByteOffset], 0x25);
    SchemeLabels expected = file.labels;
    expected.inputs[1] = "          ";
    EXPECT_EQ(again->labels.inputs, expected.inputs);
    EXPECT_EQ(again->labels.outputs, expected.outputs);
    Scheme reopened = scheme;
    reopened.deviceByteSpare = 0;
    reopened.inputLabels[1] = "          ";
    EXPECT_EQ(schemeFromFile(*again).scheme, reopened);
}

TEST(SchemeValueFile, ARepairedFileKeepsItsLabelsAndAcknowledgement) {
    // 24/8, device 32 with "Вн. квит.", block 2 of a type no device runs.
    SchemeFileContents file = blankScheme(24, 8, 0x3F);
    file.image[SignalRecord::kSize * 32 + BlockRecord::kSize] = 0x06;
    file.labels.inputs[23] = "Кнопка";
    file.labels.outputs[0] = "Гудок";

    const LoadedScheme loaded = schemeFromFile(file);
    EXPECT_EQ(loaded.repairs,
              (std::vector<std::string>{"Номер устройства: 32 вне диапазона 1..31, заменён на 1",
                                        "ФБ 2: неизвестный тип 06, блок удалён"}));
    EXPECT_TRUE(loaded.scheme.externalAck);
    EXPECT_EQ(loaded.scheme.inputLabels[23], "Кнопка");
    EXPECT_EQ(loaded.scheme.outputLabels[0], "Гудок");

    const SchemeFileContents saved = fileOf(loaded.scheme);
    EXPECT_EQ(saved.deviceByte, 0x20);
    EXPECT_TRUE(schemeFromFile(saved).repairs.empty());
}

}  // namespace
}  // namespace dun7::test
