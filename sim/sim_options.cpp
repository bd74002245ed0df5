/*
 * Turns the dun7sim command line into SimOptions, or into the error text to print. parseSimOptions
 * walks the arguments once, and each option takes its value from the next argument through the
 * small parsers above. A later occurrence of an option replaces an earlier one. The checks that
 * relate options to each other run only after the loop, so the order of the options on the line
 * does not change their outcome. isAcceptedBaudRate is exported for the --baud check and for other
 * callers.
 */
#include "sim/sim_options.h"

#include <array>
#include <charconv>
#include <string_view>

#include "common/number_list.h"
#include "model/variant.h"

namespace dun7::sim {

namespace {

// Accepts only the whole text as a decimal int within [low, high]. "12x" stops early and fails the
// ptr check, "" fails, and a leading minus parses but is then held to low. A number beyond int
// sets ec and fails too.
std::optional<int> parseNumber(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first slash, with both parts 0..255: "12/4" gives {12, 4}, while "12/4/5" fails
// because "4/5" does not parse whole. Whether the pair is a real variant is left to the caller.
std::optional<VariantCode> parseVariant(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    auto part1 = parseNumber(text.substr(0, slash), 0, 255);
    auto part2 = parseNumber(text.substr(slash + 1), 0, 255);
    if (!part1 || !part2) return std::nullopt;
    return VariantCode{*part1, *part2};
}

// Exactly these five names, case-sensitive; no name maps to Fault::None, which stays the default
// when --fault is absent.
std::optional<Fault> parseFault(const std::string& text) {
    if (text == "silent") return Fault::Silent;
    if (text == "crc") return Fault::BadCrc;
    if (text == "short") return Fault::Short;
    if (text == "foreign-function") return Fault::ForeignFunction;
    if (text == "corrupt-store") return Fault::CorruptStore;
    return std::nullopt;
}

// "NAME.pid" beside the link records its owner, and hidden names are the folder's own.
bool isValidLinkName(const std::string& name) {
    constexpr std::string_view kOwnerSuffix = ".pid";
    const bool ownerFile =
        name.size() >= kOwnerSuffix.size() &&
        name.compare(name.size() - kOwnerSuffix.size(), kOwnerSuffix.size(), kOwnerSuffix) == 0;
    // Refuses empty names, hidden ones such as ".x", owner-file names such as "dev.pid", and
    // anything with a slash, so the name stays a single path component.
    return !name.empty() && name.front() != '.' && !ownerFile &&
           name.find('/') == std::string::npos;
}

// Joins every code of variantTable as "P1/P2, P1/P2, ..." for the error on an unknown --variant.
std::string variantList() {
    std::string list;
    for (const VariantEntry& v : variantTable()) {
        if (!list.empty()) list += ", ";
        list += std::to_string(v.codePart1) + "/" + std::to_string(v.codePart2);
    }
    return list;
}

}  // namespace

// A linear search of the thirteen rates; any other number, such as 1000 or 250000, is refused.
bool isAcceptedBaudRate(int baud) {
    constexpr std::array<int, 13> kRates = {110,   300,   600,   1200,  2400,  4800,  9600,
                                            14400, 19200, 38400, 56000, 57600, 115200};
    for (int rate : kRates) {
        if (rate == baud) return true;
    }
    return false;
}

std::variant<SimOptions, std::string> parseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    bool kindGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Takes the next argument as this option's value by advancing i, whatever it looks like,
        // so "--image --trace" uses "--trace" as the path; it gives nullopt only at the end of the
        // list.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto needsValue = [&](const std::string& what) { return option + ": нужно " + what; };

        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--paced") {
            options.paced = true;
        } else if (option == "--foreign") {
            options.foreign = true;
        } else if (option == "--trace") {
            options.trace = true;
        } else if (option == "--variant") {
            auto text = value();
            if (!text) return needsValue("исполнение, например 12/4");
            // A repeated --variant replaces the earlier list rather than adding to it.
            options.variants.clear();
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = text->find(',', start);
                // When no comma is left, comma - start is huge and substr clamps it to the rest of
                // the text. An empty item, as in "12/4,", fails parseVariant.
                const std::string item = text->substr(start, comma - start);
                auto variant = parseVariant(item);
                if (!variant) return needsValue("исполнение, например 12/4");
                // A device of no variant would answer identification with a code the
                // programmer has no grid for.
                if (!isValidVariant(variant->codePart1, variant->codePart2)) {
                    return "--variant " + item +
                           ": такого исполнения в семействе нет; исполнения: " + variantList();
                }
                options.variants.push_back(*variant);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            // The loop either returns or pushes at least one code, so front() always has an
            // element here.
            options.variant = options.variants.front();
        } else if (option == "--address") {
            auto text = value();
            // A missing value becomes the error alternative, so both failures share one message.
            auto addresses = text ? parseNumberList(*text, 1, 31)
                                  : std::variant<std::vector<int>, std::string>(std::string());
            if (!std::holds_alternative<std::vector<int>>(addresses))
                return needsValue("номера устройств 1..31, каждый один раз: 5, 1,3,7 или 1-3,7");
            options.addresses = std::get<std::vector<int>>(addresses);
            options.address = options.addresses.front();
        } else if (option == "--image" || option == "--state" || option == "--name") {
            auto text = value();
            // An empty value is refused for all three options alike.
            if (!text || text->empty()) return needsValue("значение");
            if (option == "--image") options.imagePath = *text;
            if (option == "--state") options.statePath = *text;
            if (option == "--name") {
                if (!isValidLinkName(*text)) return "--name: нужно простое имя файла";
                options.name = *text;
            }
        } else if (option == "--baud") {
            auto text = value();
            // The wide range only bounds the parse; the real filter is the list of accepted rates.
            auto baud = text ? parseNumber(*text, 1, 1000000) : std::nullopt;
            if (!baud || !isAcceptedBaudRate(*baud)) return needsValue("допустимая скорость");
            options.baud = baud;
        } else if (option == "--busy-ms") {
            auto text = value();
            // From 0 up to one hour.
            auto busy = text ? parseNumber(*text, 0, 3600000) : std::nullopt;
            if (!busy) return needsValue("время в миллисекундах");
            options.busyMs = *busy;
        } else if (option == "--kind") {
            auto text = value();
            auto kind = text ? parseNumber(*text, 0, 255) : std::nullopt;
            if (!kind) return needsValue("число 0..255");
            options.kind = *kind;
            // Tracked apart from the value, so even --kind 0 conflicts with --foreign.
            kindGiven = true;
        } else if (option == "--fault") {
            auto text = value();
            auto fault = text ? parseFault(*text) : std::nullopt;
            if (!fault) return needsValue("silent, crc, short, foreign-function или corrupt-store");
            options.fault = *fault;
        } else if (option == "--fault-count") {
            auto text = value();
            auto count = text ? parseNumber(*text, 0, 1000000000) : std::nullopt;
            if (!count) return needsValue("число");
            // Stays optional, so that 0 remains a count distinct from no count at all.
            options.faultCount = count;
        } else {
            return "неизвестный параметр " + option;
        }
    }
    // These checks run after the loop, so they hold whichever order the options came in.
    if (kindGiven && options.foreign) return "--kind и --foreign несовместимы";
    if (options.faultCount && options.fault == Fault::None)
        return "--fault-count без --fault ничего не значит";
    // One code serves every address; more codes must pair one to one with --address. So two codes
    // with no --address, an empty list, are refused too.
    if (options.variants.size() > 1 && options.variants.size() != options.addresses.size())
        return "--variant: нужно одно исполнение на все номера или по одному на номер";
    return options;
}

}  // namespace dun7::sim
