/*
 * Holds the table of known variant codes with their dimensions and checks it at compile time
 * against the rules in relayCodeOf and relayInputsOf. It answers whether a code exists and what
 * its dimensions are, giving default dimensions for an unknown code. It also maps between input
 * indices and grid slots. The cell inputs take slots 0 to cellCount - 1 and the relay inputs start
 * at kRelayInputFirstSlot; the slots in between hold no input.
 */
#include "model/variant.h"

#include <algorithm>
#include <array>

namespace dun7 {
namespace {

//                                      N  cells relayIn MR1 MR2 relayCode
constexpr std::array<VariantEntry, 14> kVariants{{
    {6, 4, {10, 6, 4, 4, 0, 4}},
    {6, 6, {8, 6, 2, 6, 0, 6}},
    {12, 0, {12, 12, 0, 0, 0, 0}},
    {12, 4, {16, 12, 4, 4, 0, 4}},
    {12, 6, {14, 12, 2, 6, 0, 6}},
    {12, 8, {12, 12, 0, 8, 0, 8}},
    {12, 22, {12, 12, 0, 4, 0, 4}},
    {24, 0, {24, 24, 0, 0, 0, 0}},
    {24, 4, {28, 24, 4, 4, 0, 4}},
    {24, 8, {32, 24, 8, 4, 4, 8}},
    {24, 12, {28, 24, 4, 4, 8, 12}},
    {24, 16, {24, 24, 0, 8, 8, 16}},
    {24, 43, {28, 24, 4, 4, 3, 8}},
    {24, 62, {28, 24, 4, 4, 4, 8}},
}};

constexpr int relayCodeOf(int codePart2) {
    // {24, 43}, for example, gets relay code 8, which matches its table row.
    if (codePart2 == 43 || codePart2 == 62) return 8;
    if (codePart2 == 22) return 4;
    return codePart2;
}

// The relay-input count as the device family defines it from the cell count and the
// relay-module code; the table above must agree with it.
constexpr int relayInputsOf(int cellCount, int codePart2) {
    const int relayCode = relayCodeOf(codePart2);
    if (relayCode == 0) return 0;
    // With 24 cells, code 8 gives 16 - 8 = 8 relay inputs (N = 32 in the table), code 12 gives 4
    // and code 16 gives 0.
    if (cellCount == 24) {
        if (codePart2 == 4 || codePart2 == 43 || codePart2 == 62) return 4;
        return 16 - relayCode;
    }
    if (codePart2 == 22) return 0;
    // With 12 cells, code 4 gives 4 relay inputs and code 8 gives 0; with 6 cells, code 6 gives 2.
    return 8 - relayCode;
}

constexpr bool tableIsConsistent() {
    for (const auto& v : kVariants) {
        const auto& d = v.dimensions;
        // Also bounds the input count by kMaxInputCount and each module to eight outputs, the bits
        // of one mask byte.
        if (d.cellCount != v.codePart1 || d.relayCode != relayCodeOf(v.codePart2) ||
            d.relayInputCount != relayInputsOf(v.codePart1, v.codePart2) ||
            d.inputCount != d.cellCount + d.relayInputCount || d.inputCount > kMaxInputCount ||
            d.relay1Outputs > 8 || d.relay2Outputs > 8)
            return false;
    }
    return true;
}
// A table row that breaks these rules fails the build.
static_assert(tableIsConsistent());

// A linear search over the fourteen entries.
const VariantEntry* findVariant(std::int32_t codePart1, std::int32_t codePart2) {
    const auto it = std::find_if(kVariants.begin(), kVariants.end(), [&](const VariantEntry& v) {
        return v.codePart1 == codePart1 && v.codePart2 == codePart2;
    });
    return it == kVariants.end() ? nullptr : &*it;
}

}  // namespace

std::span<const VariantEntry> variantTable() {
    return kVariants;
}

bool isValidVariant(std::int32_t codePart1, std::int32_t codePart2) {
    return findVariant(codePart1, codePart2) != nullptr;
}

VariantDimensions deriveDimensions(std::int32_t codePart1, std::int32_t codePart2) {
    const VariantEntry* v = findVariant(codePart1, codePart2);
    return v ? v->dimensions : VariantDimensions{};
}

int slotOfInput(const VariantDimensions& dims, int inputIndex) {
    if (inputIndex < 0 || inputIndex >= dims.inputCount) return -1;
    if (inputIndex < dims.cellCount) return inputIndex;
    // For {24, 8}, input 24 lands on kRelayInputFirstSlot and input 31 on seven slots later.
    return kRelayInputFirstSlot + (inputIndex - dims.cellCount);
}

int inputOfSlot(const VariantDimensions& dims, int slot) {
    if (slot < 0 || slot >= kSlotCount) return -1;
    if (slot < dims.cellCount) return slot;
    // Slots between the last cell and kRelayInputFirstSlot hold no input.
    if (slot < kRelayInputFirstSlot) return -1;
    const int index = dims.cellCount + (slot - kRelayInputFirstSlot);
    // Slots past the last relay input are empty. For {12, 4}, only four relay slots hold inputs,
    // 12 to 15.
    return index < dims.inputCount ? index : -1;
}

}  // namespace dun7
