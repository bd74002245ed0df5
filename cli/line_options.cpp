/*
 * Turns the arguments after a device command's name into a checked DeviceCommandLine or a one-line
 * complaint. Each argument is sorted by what the command accepts: a positional scheme file, a
 * flag, or an option that takes the next argument as its value. Each value is range-checked as
 * soon as it is read. The checks that span several options run only after the whole line has been
 * seen. The first problem found is returned at once, so a bad line gets exactly one complaint,
 * which deviceUsageError then prints along with the synopsis and the line options.
 */
#include "cli/line_options.h"

#include <charconv>
#include <optional>
#include <set>

#include "common/number_list.h"

namespace dun7::ctl {

namespace {

// Accepts only the whole text as a plain decimal in low..high. from_chars takes no leading spaces
// or '+', so " 5", "+5" and "5x" all fail, while "07" gives 7. The range test runs on the parsed
// value, so "-3" with low 1 is parsed and then refused; a number too big for int32 fails inside
// from_chars itself.
std::optional<std::int32_t> parseNumber(const std::string& text, std::int32_t low,
                                        std::int32_t high) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

// A value echoed in a complaint: a device list pasted from somewhere may be long.
std::string echoed(const std::string& value) {
    return cutForEcho(value);
}

std::string badValue(const std::string& option, const std::string& value) {
    return "неверное значение " + option + ": " + echoed(value);
}

// Flags take no value. --trace and --json are accepted by every command, --confirm and --verify
// only by write; on any other command those two fall through to takesValue and end up as unknown
// options.
bool isFlag(DeviceCommand command, const std::string& option) {
    if (option == "--trace") return true;
    if (option == "--confirm" || option == "--verify") return command == DeviceCommand::Write;
    return option == "--json";
}

// The options whose value is the next argument, per command: --device for every command but scan,
// -o for read alone, --from and --to for scan alone; all the others apply to every command.
bool takesValue(DeviceCommand command, const std::string& option) {
    const bool scan = command == DeviceCommand::Scan;
    return option == "--port" || (option == "--device" && !scan) || option == "--baud" ||
           option == "--parity" || option == "--stop" || option == "--pause" ||
           option == "--retries" || option == "--timeout" ||
           (option == "-o" && command == DeviceCommand::Read) ||
           ((option == "--from" || option == "--to") && scan);
}

}  // namespace

std::variant<DeviceCommandLine, std::string> parseDeviceCommandLine(DeviceCommand command,
                                                                    Args args) {
    DeviceCommandLine line;
    bool deviceGiven = false;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Anything not starting with '-' is a scheme file, so a lone "-" counts as an unknown
        // option. An argument starting with '-' reaches this branch only when it is not consumed
        // as an option's value by the ++i below.
        if (!option.starts_with("-")) {
            const bool takesFile =
                command == DeviceCommand::Write || command == DeviceCommand::Diff;
            if (!takesFile) return "лишний аргумент " + option;
            // write takes a file per device when it writes several; which is checked below.
            if (!line.schemePath.empty() && command != DeviceCommand::Write)
                return "лишний аргумент " + option;
            // schemePath keeps the first file; schemePaths keeps every file in order, the first
            // included, so a single file appears in both.
            if (line.schemePath.empty()) line.schemePath = option;
            line.schemePaths.push_back(option);
            continue;
        }
        const bool flag = isFlag(command, option);
        if (!flag && !takesValue(command, option)) return "неизвестный параметр " + option;
        // A second value for the same option is a slip, not a correction: which one was meant
        // cannot be told, and on a line the wrong one may program the wrong device.
        if (!given.insert(option).second) return "параметр " + option + " задан дважды";
        if (flag) {
            if (option == "--trace") line.line.trace = true;
            if (option == "--confirm") line.confirm = true;
            if (option == "--verify") line.verify = true;
            if (option == "--json") line.json = true;
            continue;
        }
        // The value is the next argument whatever it looks like, so "--port --trace" takes
        // "--trace" as the port name; an option is left without a value only at the end of the
        // list.
        if (i + 1 >= args.size()) return "нет значения у " + option;
        const std::string& value = args[++i];

        if (option == "--port") {
            if (value.empty()) return badValue(option, value);
            line.port = value;
        } else if (option == "--device") {
            const bool takesList =
                command == DeviceCommand::Read || command == DeviceCommand::Write;
            // A plain number 1..31 is tried first for every command, so "3" is a single device
            // even for read and write. "3-3" fails here and goes to the list parser, which sets
            // deviceList.
            const auto number = parseNumber(value, 1, 31);
            if (number) {
                line.deviceNumbers = {*number};
                line.deviceList = false;
            } else if (takesList && value == "found") {
                line.devicesFound = true;
                line.deviceList = true;
            } else if (takesList) {
                // The list parser's own complaint is put in brackets, followed by the accepted
                // forms of a device value.
                auto numbers = parseNumberList(value, 1, 31);
                if (const auto* complaint = std::get_if<std::string>(&numbers))
                    return badValue(option, value) + " (" + *complaint +
                           "; номера устройств 1..31, список вида 1-5,7 или found)";
                line.deviceNumbers = std::get<std::vector<int>>(numbers);
                line.deviceList = true;
            } else {
                return badValue(option, value) + " (номер устройства 1..31)";
            }
            if (!line.deviceNumbers.empty()) line.deviceNumber = line.deviceNumbers.front();
            deviceGiven = true;
        } else if (option == "--from" || option == "--to") {
            const auto number = parseNumber(value, 1, 31);
            if (!number) return badValue(option, value) + " (номер устройства 1..31)";
            (option == "--from" ? line.scanFrom : line.scanTo) = *number;
        } else if (option == "--baud") {
            const auto rate = parseNumber(value, 1, 1000000);
            if (!rate || !isAcceptedBaudRate(*rate)) return badValue(option, value);
            line.line.settings.baudRate = *rate;
        } else if (option == "--parity") {
            // Only a value of exactly one character reaches parityOfLetter; "" and "NN" fail
            // before it is called.
            const std::optional<Parity> parity =
                value.size() == 1 ? parityOfLetter(value.front()) : std::nullopt;
            if (!parity) return badValue(option, value);
            line.line.settings.parity = *parity;
        } else if (option == "--stop") {
            const auto stopBits = parseNumber(value, 1, 2);
            if (!stopBits) return badValue(option, value);
            line.line.settings.stopBits = *stopBits;
        } else if (option == "--pause") {
            const auto pause = parseNumber(value, 1, 100);
            if (!pause) return badValue(option, value) + " (1..100 мс)";
            line.line.pauseMs = *pause;
        } else if (option == "--retries") {
            const auto attempts = parseNumber(value, 1, kMaxAttempts);
            if (!attempts)
                return badValue(option, value) + " (1.." + std::to_string(kMaxAttempts) +
                       " попыток)";
            line.line.attempts = *attempts;
        } else if (option == "--timeout") {
            // Unlike the other counts, 0 is accepted here. When --timeout is absent the optional
            // stays empty, and the defaults described at LineOptions apply.
            const auto timeout = parseNumber(value, 0, kMaxReplyTimeoutMs);
            if (!timeout)
                return badValue(option, value) + " (0.." + std::to_string(kMaxReplyTimeoutMs) +
                       " мс)";
            line.line.replyTimeoutMs = *timeout;
        } else {  // -o
            if (value.empty()) return badValue(option, value);
            line.outputPath = value;
        }
    }

    if (line.port.empty()) return "не задан --port";
    // scan returns before the device and file checks, so --from against --to is its only
    // cross-check; equal values ask one address.
    if (command == DeviceCommand::Scan) {
        if (line.scanFrom > line.scanTo) return "--from больше --to";
        return line;
    }
    // These checks run in order, so a line with several faults gets the first: a missing device,
    // then a missing -o, a missing scheme file, and finally the file count.
    if (!deviceGiven) return "не задан --device";
    if (command == DeviceCommand::Read && line.outputPath.empty()) return "не задан -o FILE";
    if ((command == DeviceCommand::Write || command == DeviceCommand::Diff) &&
        line.schemePath.empty())
        return "не задан файл схемы";
    // Several files go to several devices, one each, in order.
    if (line.schemePaths.size() > 1 && !line.deviceList)
        return "лишний аргумент " + line.schemePaths[1];
    // The devices a scan finds are not known yet: a folder or one file serves them all.
    if (line.schemePaths.size() > 1 && line.devicesFound)
        return "с --device found нужна папка с файлами device-NN.dun или один файл на все";
    // Example: write --device 1-3 a.dun b.dun has two files for three devices and is refused here.
    // One file or one folder for all passes, because only sizes above 1 are compared.
    if (line.schemePaths.size() > 1 && line.schemePaths.size() != line.deviceNumbers.size())
        return "файлов схем " + std::to_string(line.schemePaths.size()) + ", устройств " +
               std::to_string(line.deviceNumbers.size()) +
               ": нужен один файл (или папка) на все или по файлу на устройство";
    return line;
}

// Always returns kExitUsage. Before that it writes the complaint to err after the program name,
// then the command's synopsis through usageError, then the line options help.
int deviceUsageError(Io io, const std::string& complaint, const char* synopsis) {
    io.err << "dun7ctl: " << complaint << '\n';
    usageError(io, synopsis);
    io.err << kLineOptionsHelp << '\n';
    return kExitUsage;
}

}  // namespace dun7::ctl
