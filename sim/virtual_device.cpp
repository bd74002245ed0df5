/*
 * Simulates one device of the family on the line. handle checks the CRC and the target byte,
 * answer builds the reply for the function, and spoil applies the configured fault to that reply.
 * The image is the device's state: read requests return it, write requests replace it, and the
 * address the device answers at is read from it on every request, so a write can move the device
 * to a new number. A write starts a busy period, measured in the caller's nowMs, during which the
 * confirm request gets an exception.
 */
#include "sim/virtual_device.h"

#include <algorithm>

#include "link/crc16.h"
#include "link/function_codes.h"

namespace dun7::sim {

namespace {

constexpr std::uint8_t kBroadcastAddress = 0;
constexpr std::uint8_t kIllegalFunction = 1;
constexpr std::uint8_t kWriteInProgress = 6;
// Address, function and the two CRC bytes, with no data between.
constexpr std::size_t kBareRequestLength = 4;
// Address, function, the whole image, then the CRC; the image starts at byte 2.
constexpr std::size_t kWriteRequestLength = kImageSize + 4;
// Address, function, five clock bytes (second, minute, hour, day, month), then the CRC.
constexpr std::size_t kClockRequestLength = 9;
constexpr std::uint8_t kForeignDataLength = 8;
// The byte --fault corrupt-store spoils: the first input's outputs of relay module 1.
constexpr std::size_t kCorruptedByte = 1;

// Sets the exception flag on the function and carries one code byte: five bytes with the CRC.
Frame exceptionReply(std::uint8_t address, std::uint8_t function, std::uint8_t code) {
    Frame reply{address, static_cast<std::uint8_t>(function | kExceptionFlag), code};
    appendCrc(reply);
    return reply;
}

}  // namespace

void appendCrc(Frame& frame) {
    const std::uint16_t crc = crc16(frame.size(), frame.data());
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
}

// Under four bytes there is no room for address, function and CRC. The last two bytes must be the
// CRC of all the bytes before them, low byte first, as appendCrc writes it.
bool hasValidCrc(const std::uint8_t* frame, std::size_t length) {
    if (length < 4) return false;
    const std::uint16_t crc = crc16(length - 2, frame);
    return frame[length - 2] == (crc & 0xFF) && frame[length - 1] == (crc >> 8);
}

VirtualDevice::VirtualDevice(DeviceConfig config, const Image& image)
    : config_(config), image_(image) {}

Frame VirtualDevice::handle(const Frame& request, std::int64_t nowMs) {
    if (!hasValidCrc(request.data(), request.size())) return {};
    const std::uint8_t target = request[0];
    const std::uint8_t function = request[1];

    if (target == kBroadcastAddress) {
        // Nobody answers a broadcast; the clock is the only one this device understands.
        if (function == kFnClockBroadcast && request.size() == kClockRequestLength) {
            clock_ = DeviceClock{request[2], request[3], request[4], request[5], request[6]};
        }
        return {};
    }
    // address() is read from the image each time, so after a write the device answers at its new
    // number at once.
    if (target != address()) return {};

    // Only a non-empty reply reaches spoil, so an empty answer never uses up a fault.
    Frame reply = answer(request, nowMs);
    if (reply.empty()) return reply;
    return spoil(std::move(reply));
}

Frame VirtualDevice::answer(const Frame& request, std::int64_t nowMs) {
    const std::uint8_t self = static_cast<std::uint8_t>(address());
    const std::uint8_t function = request[1];
    const bool bare = request.size() == kBareRequestLength;

    switch (function) {
        case kFnIdentify: {
            if (!bare) return {};
            // A foreign device sends 8 data bytes: the three fields, then five zeros from the
            // resize. Otherwise count is 3 and the resize changes nothing, which gives an 8-byte
            // reply with its CRC.
            const std::uint8_t count = config_.foreign ? kForeignDataLength : 3;
            Frame reply{self,
                        function,
                        count,
                        static_cast<std::uint8_t>(config_.variant.codePart1),
                        static_cast<std::uint8_t>(config_.variant.codePart2),
                        static_cast<std::uint8_t>(config_.kind)};
            reply.resize(3 + count, 0);
            appendCrc(reply);
            return reply;
        }
        case kFnReadImage: {
            if (!bare) return {};
            Frame reply{self, function, static_cast<std::uint8_t>(kImageSize)};
            reply.insert(reply.end(), image_.begin(), image_.end());
            appendCrc(reply);
            return reply;
        }
        case kFnWriteImage:
            if (request.size() != kWriteRequestLength) return {};
            std::copy_n(request.begin() + 2, kImageSize, image_.begin());
            // With a faultCount of N, only the first N stores are corrupted, and a count of 0
            // corrupts none. The flip is made in the stored copy, so a later read returns it.
            if (config_.fault == Fault::CorruptStore &&
                (!config_.faultCount || faultsApplied_ < *config_.faultCount)) {
                ++faultsApplied_;
                image_[kCorruptedByte] ^= 0x01;
            }
            ++imagesWritten_;
            // busyUntilMs_ is never cleared; the comparison in the confirm case alone ends the
            // busy period.
            busyUntilMs_ = nowMs + config_.busyMs;
            return {};  // from now on the device answers at the address the new image carries
        case kFnConfirmWrite: {
            if (!bare) return {};
            // Example: a write at nowMs 1000 with busyMs 300 makes a confirm at 1200 get code 6,
            // and one at 1300 get the plain echo.
            if (busyUntilMs_ && nowMs < *busyUntilMs_) {
                return exceptionReply(self, function, kWriteInProgress);
            }
            Frame reply{self, function};
            appendCrc(reply);
            return reply;
        }
        case kFnClockBroadcast:
            return {};  // addressed to one device it is not a broadcast; ignored
        default:
            // Functions that isAllowedFunction refuses get silence; allowed ones without a case
            // here get code 1.
            if (!isAllowedFunction(function)) return {};
            return exceptionReply(self, function, kIllegalFunction);
    }
}

Frame VirtualDevice::spoil(Frame reply) {
    if (config_.fault == Fault::None || config_.fault == Fault::CorruptStore) return reply;
    // Each spoiled reply, silent ones included, uses up one unit of faultCount.
    if (config_.faultCount && faultsApplied_ >= *config_.faultCount) return reply;
    ++faultsApplied_;

    switch (config_.fault) {
        case Fault::None:
        case Fault::CorruptStore:
            break;
        case Fault::Silent:
            return {};
        case Fault::BadCrc:
            // Flips every bit of the CRC's high byte, so the length stays right but the check
            // fails.
            reply.back() ^= 0xFF;
            break;
        case Fault::Short:
            // An 8-byte identify reply goes out as 4 bytes, and a 5-byte exception as 2.
            reply.resize(reply.size() / 2);
            break;
        case Fault::ForeignFunction:
            // Strips the CRC, flips the function byte, then recomputes the CRC so that the frame
            // itself still checks.
            reply.resize(reply.size() - 2);
            reply[1] ^= 0x40;  // neither the request's function nor its exception form
            appendCrc(reply);
            break;
    }
    return reply;
}

}  // namespace dun7::sim
