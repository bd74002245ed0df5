#pragma once

// GoogleTest prints the record types by name, so that a failed comparison reads
// "SignalType::Alarm", not a byte; a code outside the type's values shows as a number. Every
// test that compares them includes this, so that all of them print alike.

#include <cstddef>
#include <ostream>

#include "model/records.h"

namespace dun7 {

namespace record_printers {

// names: by code.
template <std::size_t N>
void print(std::ostream* os, const char* type, std::size_t code, const char* const (&names)[N]) {
    *os << type;
    if (code < N) {
        *os << "::" << names[code];
    } else {
        *os << "(" << code << ")";
    }
}

}  // namespace record_printers

inline void PrintTo(SignalType type, std::ostream* os) {
    constexpr const char* kNames[] = {"None", "Warning", "Alarm", "Indication"};
    record_printers::print(os, "SignalType", signalTypeCode(type), kNames);
}

inline void PrintTo(BlockType type, std::ostream* os) {
    constexpr const char* kNames[] = {"None", "And", "Nand", "Or", "Nor", "Hysteresis"};
    record_printers::print(os, "BlockType", blockTypeCode(type), kNames);
}

}  // namespace dun7
