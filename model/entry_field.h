#pragma once

#include <cstdint>
#include <string>

namespace dun7 {

// RGB colour as the grid and the entry fields use it (0xRRGGBB).
using Rgb = std::uint32_t;

// A numeric entry field of a window (variant code, delay, block input number, ...):
// what validation and the key filter read and change.
class EntryField {
public:
    virtual ~EntryField() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void setBackground(Rgb colour) = 0;
};

}  // namespace dun7
