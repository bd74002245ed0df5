#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/device_image.h"

namespace dun7::sim {

using Frame = std::vector<std::uint8_t>;

// Ways the device can misbehave, for trying the programmer's retries and messages.
enum class Fault {
    None,
    Silent,           // no reply at all
    BadCrc,           // the reply's CRC is wrong
    Short,            // only the first half of the reply goes out
    ForeignFunction,  // the reply carries a function byte the request did not have
    CorruptStore,     // a written image is stored with one bit of input 1's outputs flipped
};

struct DeviceConfig {
    VariantCode variant;
    int kind = 0;               // identification status byte; 0 is a device of this family
    bool foreign = false;       // identifies itself like a device of another kind (8 data bytes)
    std::int64_t busyMs = 300;  // how long the device stores a written image
    Fault fault = Fault::None;
    std::optional<int> faultCount;  // replies spoiled by the fault; none: every reply
};

// The clock the broadcast sets (plain numbers, no year).
struct DeviceClock {
    int second = 0;
    int minute = 0;
    int hour = 0;
    int day = 0;
    int month = 0;
};

// One device on the line. It takes whole request frames and returns the reply to send; an
// empty reply means it stays silent. It answers only frames with a correct CRC addressed to
// it; its address is the device number in its image's device byte.
class VirtualDevice {
public:
    VirtualDevice(DeviceConfig config, const Image& image);

    Frame handle(const Frame& request, std::int64_t nowMs);

    int address() const { return addressOfDeviceByte(image_[kDeviceByteOffset]); }
    const Image& image() const { return image_; }
    // Grows by one with every image stored, so the caller knows when to persist it.
    int imagesWritten() const { return imagesWritten_; }
    const std::optional<DeviceClock>& clock() const { return clock_; }

private:
    Frame answer(const Frame& request, std::int64_t nowMs);
    Frame spoil(Frame reply);

    DeviceConfig config_;
    Image image_;
    int imagesWritten_ = 0;
    std::optional<std::int64_t> busyUntilMs_;
    std::optional<DeviceClock> clock_;
    int faultsApplied_ = 0;
};

// Appends the CRC (low byte first) to `frame`.
void appendCrc(Frame& frame);
bool hasValidCrc(const std::uint8_t* frame, std::size_t length);

}  // namespace dun7::sim
