#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/prog_dun_class.h"
#include "model/scheme.h"
#include "model/scheme_image.h"
#include "model/scheme_repair.h"
#include "record_printers.h"

namespace dun7 {
namespace {

// --- The scheme value against the model object --------------------------------------------

// Images of every kind a file or a device can deliver. A clean one holds only records the check
// accepts (with arbitrary bits where nothing is checked); any other mixes in records it repairs.
class ImageMaker {
public:
    explicit ImageMaker(std::uint32_t seed) : rng_(seed) {}

    Image make(const VariantDimensions& dims) {
        const bool clean = pick(3);
        Image image{};
        for (std::uint8_t& b : image) b = byte();  // the fill too: packing must zero it
        for (int i = 0; i < dims.inputCount; ++i)
            record(dims, clean).storeTo(&image[SignalRecord::kSize * static_cast<std::size_t>(i)]);
        const std::size_t blocksAt =
            SignalRecord::kSize * static_cast<std::size_t>(dims.inputCount);
        for (std::size_t b = 0; b < kBlockCount; ++b) {
            BlockRecord block;
            constexpr std::uint8_t kTypes[] = {0, 0, 1, 2, 3, 4, 5, 0x11, 0x06, 0x30};
            block.blockType = kTypes[below(clean ? 8 : std::size(kTypes))];
            if (!clean && pick(3)) block.blockType = byte();
            for (BlockInput& input : block.blockInputs) input.sourceByte = byte();
            block.blockOutput = record(dims, clean);
            block.storeTo(&image[blocksAt + BlockRecord::kSize * b]);
        }
        // Device 32 (index 31) now and then, with every other bit of the byte.
        std::uint8_t& deviceByte = image[kDeviceByteOffset];
        if (clean && (deviceByte & kDeviceIndexMask) == kDeviceIndexMask) deviceByte &= 0xFE;
        if (!clean && pick(3)) deviceByte |= kDeviceIndexMask;
        return image;
    }

private:
    SignalRecord record(const VariantDimensions& dims, bool clean) {
        if (pick(4)) return {};
        if (!clean && pick(3)) return {byte(), byte(), byte(), byte()};
        // Signalling with a cell, a delay and outputs, on modules a clean one only has.
        SignalRecord r;
        r.setSignalType(signalTypeFromCode(static_cast<int>(below(4))));
        if (r.signalType() != SignalType::None) r.setCellNumber(static_cast<int>(below(31)) + 1);
        r.setNormallyOpen(pick(2));
        r.relayMask1 = pick(2) && (!clean || dims.relay1Outputs != 0) ? byte() : 0;
        r.relayMask2 = pick(2) && (!clean || dims.relay2Outputs != 0) ? byte() : 0;
        r.delayByte = pick(2) ? byte() : 0;
        return r;
    }

    std::uint8_t byte() { return static_cast<std::uint8_t>(rng_() & 0xFF); }
    std::size_t below(std::size_t n) { return rng_() % n; }
    bool pick(std::size_t oneIn) { return below(oneIn) == 0; }

    std::mt19937 rng_;
};

// A load as the scheme file loader runs it on the model object, without a window.
void loadTheOldWay(TProgDunClass& model, VariantCode code, const Image& image) {
    model.resetRepairs();
    model.image = image;
    ASSERT_EQ(model.createConfiguration(code), TProgDunClass::CreateResult::Created);
    model.setDeviceByte(image[kDeviceByteOffset]);
    model.selectDeviceNumbers(image[kDeviceByteOffset] & kDeviceIndexMask);
    model.unpackImage();
    model.checkAndRefresh();
    model.showExternalAckState((image[kDeviceByteOffset] & kExternalAckBit) != 0);
}

TEST(SchemeAgainstModel, EveryRandomImageLoadsRepairsAndPacksAsTheModelDoes) {
    ImageMaker maker(0x5EED2007);
    constexpr int kRuns = 30;  // of all fourteen variants
    int repaired = 0;
    int device32Images = 0;
    for (int run = 0; run < kRuns; ++run) {
        for (const VariantEntry& variant : variantTable()) {
            const VariantCode code{variant.codePart1, variant.codePart2};
            const Image image = maker.make(variant.dimensions);
            SCOPED_TRACE(testing::Message() << code.part1 << "/" << code.part2 << " run " << run);

            // Unpacked and packed again, without the check.
            TProgDunClass plain;
            ASSERT_EQ(plain.createConfiguration(code), TProgDunClass::CreateResult::Created);
            plain.image = image;
            plain.setDeviceByte(image[kDeviceByteOffset]);
            plain.unpackImage();
            const Scheme loaded = schemeFromImage(code, image);
            EXPECT_EQ(imageOf(loaded), plain.packedImage());

            TProgDunClass model;
            loadTheOldWay(model, code, image);
            const RepairedScheme fresh = repairScheme(loaded);
            EXPECT_EQ(fresh.notes, model.repairNotes);
            EXPECT_EQ(!fresh.notes.empty(), model.errorsCorrected == 1);
            EXPECT_EQ(imageOf(fresh.scheme), model.packedImage());
            EXPECT_EQ(programmedBlockCount(fresh.scheme), model.blockCount);
            for (int i = 0; i < kMaxInputCount; ++i)
                EXPECT_EQ(fresh.scheme.processing[i], model.processingFlags[i] == 1) << i;
            EXPECT_EQ(fresh.scheme.externalAck, model.externalAck());

            // What a save sends: the device byte built afresh from the number and the button.
            std::uint8_t deviceByte =
                static_cast<std::uint8_t>(model.deviceIndex & kDeviceIndexMask);
            if (model.externalAck()) deviceByte |= kExternalAckBit;
            model.setDeviceByte(deviceByte);
            Scheme saved = fresh.scheme;
            saved.deviceByteSpare = 0;
            EXPECT_EQ(imageOf(saved), model.packedImage());

            repaired += fresh.notes.empty() ? 0 : 1;
            device32Images += loaded.deviceIndex == 31 ? 1 : 0;
            if (HasFailure()) return;
        }
    }
    // The images exercise both sides of the check.
    const int images = kRuns * static_cast<int>(variantTable().size());
    EXPECT_GT(repaired, images / 4);
    EXPECT_GT(images - repaired, images / 4);
    EXPECT_GT(device32Images, 20);
}

// --- Examples ------------------------------------------------------------------------------

TEST(Scheme, IsAValueThatCopiesWhole) {
    Image image{};
    image[0] = 0x41;                               // input 1: warning on cell 1
    image[4 * 16] = blockTypeCode(BlockType::Or);  // 12/4: block 1 after 16 inputs
    image[kProcessingMaskOffset + 3] = 0x80;       // input 32, past the inputs
    image[kDeviceByteOffset] = 0xE4;               // device 5, "Вн. квит.", spare bits
    const Scheme original = schemeFromImage({12, 4}, image);
    EXPECT_EQ(original.inputCount(), 16);
    EXPECT_EQ(original.deviceIndex, 4);
    EXPECT_TRUE(original.externalAck);
    EXPECT_EQ(original.inputLabels[31], "          ");

    Scheme copy = original;
    EXPECT_EQ(copy, original);
    copy.inputLabels[0] = "Насос №1";
    copy.blocks[0].blockOutput.relayMask1 = 0x01;
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.inputLabels[0], "          ");
    EXPECT_EQ(imageOf(original), image);
}

TEST(SchemeRepair, DeviceNumber32GoesToDevice1KeepingTheRestOfTheByte) {
    Image image{};
    image[kDeviceByteOffset] = 0xFF;
    const RepairedScheme result = repairScheme(schemeFromImage({24, 8}, image));
    EXPECT_EQ(result.notes,
              std::vector<std::string>{"Номер устройства: 32 вне диапазона 1..31, заменён на 1"});
    EXPECT_EQ(result.scheme.deviceIndex, 0);
    EXPECT_EQ(imageOf(result.scheme)[kDeviceByteOffset], 0xE0);
}

TEST(SchemeRepair, ADelayOnAMissingModuleGoesFirstAndItsOutputsAtTheNextLoad) {
    // 12/0 has no relay module. Input 12: output 1 of "МР №1", blocking, 5 s; block 2 of a
    // type no device runs.
    Image image{};
    image[4 * 11 + 1] = 0x01;
    image[4 * 11 + 3] = 0x85;
    image[4 * 12 + 9] = 0x06;
    const RepairedScheme first = repairScheme(schemeFromImage({12, 0}, image));
    EXPECT_EQ(first.notes, (std::vector<std::string>{
                               "Вход 12: задержка снята (выходы МР №1 при отсутствии модуля)",
                               "ФБ 2: неизвестный тип 06, блок удалён"}));
    EXPECT_EQ(first.scheme.inputs[11], (SignalRecord{0x00, 0x01, 0x00, 0x80}));
    EXPECT_EQ(first.scheme.blocks[1], BlockRecord{});

    const RepairedScheme second = repairScheme(schemeFromImage({12, 0}, imageOf(first.scheme)));
    EXPECT_EQ(second.notes,
              std::vector<std::string>{
                  "Вход 12: выходы МР №1 при отсутствии модуля сняты, блокировка снята"});
    EXPECT_EQ(second.scheme.inputs[11], SignalRecord{});
    EXPECT_TRUE(repairScheme(second.scheme).notes.empty());
}

}  // namespace
}  // namespace dun7
