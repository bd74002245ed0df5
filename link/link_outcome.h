#pragma once

namespace dun7 {

// Result codes of a transaction. A device's exception code (1..255) shares this space and is
// returned and reported as it is, so a device answering with exception 130 reads like silence.
inline constexpr int kLinkOk = 0;
inline constexpr int kLinkFunctionNotAllowed = 1;
inline constexpr int kDeviceBusy = 6;  // the device's exception while it writes its database
inline constexpr int kLinkForeignReply = 128;
inline constexpr int kLinkReplyCutShort = 129;
inline constexpr int kLinkNoReply = 130;
inline constexpr int kLinkCrcError = 131;
// From the port settings command, not a transaction.
inline constexpr int kLinkPortCannotOpen = 132;
inline constexpr int kLinkPortNotConfigured = 133;
inline constexpr int kLinkPortLostOnPowerOff = 134;
inline constexpr int kLinkPortSetupFailed = 135;
inline constexpr int kLinkPortNotOpen = 256;  // no port chosen and opened yet
// The port layer itself failed during a write or a read (adapter unplugged, I/O error). Kept
// outside the byte range so it can never be mistaken for a device's exception code.
inline constexpr int kLinkPortFailure = 257;

// What a result code means. The code itself stays what transact returns and what the
// operator's message prints, because a device's exception code travels in it unchanged.
enum class LinkOutcome {
    Ok,
    DeviceBusy,       // exception 6: the device is writing its database
    DeviceException,  // any other code below 128 or from 136 to 255 (also a refused function)
    ForeignReply,
    ReplyCutShort,
    NoReply,
    CrcError,
    PortCannotOpen,
    PortNotConfigured,
    PortLostOnPowerOff,
    PortSetupFailed,
    PortNotOpen,
    PortFailure,
};

constexpr LinkOutcome linkOutcomeOf(int code) {
    switch (code) {
        case kLinkOk:
            return LinkOutcome::Ok;
        case kDeviceBusy:
            return LinkOutcome::DeviceBusy;
        case kLinkForeignReply:
            return LinkOutcome::ForeignReply;
        case kLinkReplyCutShort:
            return LinkOutcome::ReplyCutShort;
        case kLinkNoReply:
            return LinkOutcome::NoReply;
        case kLinkCrcError:
            return LinkOutcome::CrcError;
        case kLinkPortCannotOpen:
            return LinkOutcome::PortCannotOpen;
        case kLinkPortNotConfigured:
            return LinkOutcome::PortNotConfigured;
        case kLinkPortLostOnPowerOff:
            return LinkOutcome::PortLostOnPowerOff;
        case kLinkPortSetupFailed:
            return LinkOutcome::PortSetupFailed;
        case kLinkPortNotOpen:
            return LinkOutcome::PortNotOpen;
        case kLinkPortFailure:
            return LinkOutcome::PortFailure;
        default:
            return LinkOutcome::DeviceException;
    }
}

}  // namespace dun7
