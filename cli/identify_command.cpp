/*
 * Asks one device on the line to identify itself and reports the result as a text line or, with
 * the JSON option, as an outcome object. A link failure, a device of another family and a variant
 * the model does not know each end with their own exit code and short result text.
 */
#include <string>

#include "cli/device_commands.h"
#include "cli/device_outcome_json.h"
#include "cli/device_session.h"
#include "link/function_codes.h"
#include "model/variant.h"
#include "transfer/device_replies.h"

namespace dun7::ctl {

namespace {

DeviceBatchOutcome identifyDevice(DeviceSession& session, const DeviceCommandLine& line, Io io) {
    ReplyBuffer reply{};
    const int result =
        session.link().transact(session.deviceIndex(), kFnIdentify, 0, nullptr, reply);
    // The link error is shown inside a step marked as failed, so its message joins those that
    // runIdentify collects afterwards.
    if (result != kLinkOk) {
        session.ui().beginStep();
        session.link().reportLinkError(session.deviceIndex(), result);
        session.ui().endStep(true);
        return {kExitLink, "сбой связи"};
    }

    // The programmer's own judgement of the reply, as before a read or a write.
    const Identification identification = parseIdentification(reply);
    const std::string device = "устройство " + std::to_string(line.deviceNumber);
    if (!identification.ownFamily()) {
        session.ui().showEnding({device + " - не ДУН", "Предупреждение", MsgIcon::Warning,
                                 MsgButtons::Ok, MsgAnswer::Ok});
        return {kExitDevice, "не ДУН-7"};
    }
    // A reply without a code gets the default VariantCode, which goes through the same validity
    // check as a reported one.
    const VariantCode code = identification.code.value_or(VariantCode{});
    const std::string variant = std::to_string(code.part1) + "/" + std::to_string(code.part2);
    if (!isValidVariant(code.part1, code.part2)) {
        io.err << "dun7ctl: " << device << " сообщает исполнение " << variant << ", которого нет\n";
        return {kExitDevice, "исполнения " + variant + " нет", "", variant};
    }
    (line.json ? io.err : io.out) << device << ": исполнение " << variant << ", ДУН-7\n";
    return {kExitDone, "ДУН-7", "", variant};
}

}  // namespace

int runIdentify(Args args, Io io, DeviceEnvironment& environment) {
    auto parsed = parseDeviceCommandLine(DeviceCommand::Identify, args);
    if (const auto* complaint = std::get_if<std::string>(&parsed))
        return deviceUsageError(io, *complaint, kIdentifySynopsis);
    const DeviceCommandLine& line = std::get<DeviceCommandLine>(parsed);

    DeviceSession session(line, io, environment);
    if (!session.openPort()) return kExitLink;
    DeviceBatchOutcome outcome = identifyDevice(session, line, io);
    // The messages gathered by the UI during the exchange are assigned over the message
    // identifyDevice set.
    outcome.message = session.ui().takeMessages();
    if (line.json) printOutcomeJson(io.out, line.deviceNumber, outcome);
    return outcome.exitCode;
}

}  // namespace dun7::ctl
