#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "common/ui.h"
#include "link/com_port_class.h"
#include "model/variant.h"
#include "transfer/transfer_window.h"

namespace dun7 {

// The device needs a moment between answering the identification and taking the next request.
inline constexpr std::int32_t kBetweenRequestsMs = 50;
// A write is confirmed only after the device has had time to store the image.
inline constexpr std::int32_t kBeforeConfirmationMs = 1000;

// The write command's two questions; the command-line tool answers them for the operator.
inline constexpr const char* kUnchangedDataQuestion = "Данные не были изменены.Передавать?";
inline constexpr const char* kRequestConfirmationQuestion =
    "Данные переданы. Запросить подтверждение?";

// How a read or a write ended. Everything the operator needs to know has been shown already;
// this is for callers that act on the outcome (the command-line tool's exit code, tests).
enum class TransferOutcome {
    Completed,        // the image travelled (a write's confirmation may still have failed)
    NotStarted,       // refused or declined before anything was sent
    LinkFailed,       // a transaction failed; linkResult holds its code
    ForeignDevice,    // the device is not of this family
    VariantMismatch,  // write: the device's variant differs from the scheme's
    VariantRefused,   // read: the device reported a variant code that is no variant
};

struct [[nodiscard]] TransferResult {
    TransferOutcome outcome = TransferOutcome::NotStarted;
    int linkResult = kLinkOk;     // code of the transaction that failed
    bool confirmAsked = false;    // write: the device was asked to confirm
    int confirmResult = kLinkOk;  // write: result of the confirmation request
    // the line address the device answers at afterwards: a completed write moves it to the
    // number the written scheme carries, a completed read to the number the device holds
    int lineIndex = 0;
    // read refused, write mismatch: the variant code the device reported
    std::int32_t reportedCodePart1 = 0;
    std::int32_t reportedCodePart2 = 0;
    // write mismatch: the variant code of the scheme that was not sent
    std::int32_t schemeCodePart1 = 0;
    std::int32_t schemeCodePart2 = 0;
};

// Reading the configuration from a device and writing a scheme's configuration to it. Both
// report every failure themselves (message boxes through the Ui and the link's error messages).
// The window gives what is written and shows what is read; neither command keeps a scheme.
class DeviceTransfer {
public:
    DeviceTransfer(TComPortClass& link, Ui& ui, TransferWindow& window);

    // Reads the device the line addresses at lineIndex (device number - 1). schemeCode is the
    // variant of the scheme on screen, taken for the device's when its identification names none.
    TransferResult InPortClick(int lineIndex, VariantCode schemeCode);
    // Writes what the window gives; accessLevel 0 (reading only) refuses.
    TransferResult OutPortClick(int accessLevel);

private:
    // Identifies the device at lineIndex. Returns how the command ends when the link fails or
    // the device is not of this family, otherwise the device's variant code (none when the reply
    // names none). notTransferred is the second line of the " - не ДУН" warning.
    std::variant<TransferResult, std::optional<VariantCode>> identify(
        int lineIndex, const std::string& notTransferred);
    TransferResult linkFailure(int lineIndex, int result);
    void warn(const std::string& text, const std::string& details = {});
    static std::string deviceTitle(int deviceIndex);

    TComPortClass& link_;
    Ui& ui_;
    TransferWindow& window_;
    ReplyBuffer reply_{};
};

}  // namespace dun7
