// dun7sim: a virtual device of the family on a pseudo-terminal, registered so that the
// programmer's port list offers it.

#include <signal.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/version.h"
#include "sim/app/device_server.h"
#include "sim/app/pseudo_terminal.h"
#include "sim/app/registration.h"
#include "sim/device_image.h"
#include "sim/sim_options.h"
#include "sim/virtual_device.h"

namespace {

constexpr int kExitUsage = 1;
constexpr int kExitImage = 2;
constexpr int kExitTerminal = 3;

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void requestStop(int) {
    stopRequested = 1;
}

void installStopHandlers() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a waiting poll returns and sees the request
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

struct StartImage {
    dun7::sim::Image image{};
    dun7::sim::VariantCode variant;
};

// The device's memory (--state) comes first: it holds what the last write left. Without it
// the device starts from --image or blank; --address renumbers that start image.
bool chooseStartImage(const dun7::sim::SimOptions& options, StartImage& start) {
    using namespace dun7::sim;
    std::string source = options.imagePath;
    bool fromState = false;
    if (!options.statePath.empty() && std::filesystem::exists(options.statePath)) {
        source = options.statePath;
        fromState = true;
    }
    std::optional<VariantCode> fileVariant;
    if (source.empty()) {
        start.image = blankImage(options.address.value_or(1));
    } else {
        auto loaded = loadImageFile(source);
        if (auto* error = std::get_if<std::string>(&loaded)) {
            std::fprintf(stderr, "dun7sim: %s\n", error->c_str());
            return false;
        }
        start.image = std::get<LoadedImage>(loaded).image;
        fileVariant = std::get<LoadedImage>(loaded).variant;
        if (options.address && !fromState) {
            start.image[kDeviceByteOffset] =
                withAddress(start.image[kDeviceByteOffset], *options.address);
        }
    }
    start.variant = options.variant.value_or(fileVariant.value_or(VariantCode{}));
    const int address = addressOfDeviceByte(start.image[kDeviceByteOffset]);
    if (fromState && options.address && *options.address != address) {
        std::fprintf(stderr, "dun7sim: %s хранит номер устройства %d\n", source.c_str(), address);
    }
    return true;
}

// The options of each device the terminal serves: one address and one variant each. With
// several addresses every device keeps its state in a file of its own, FILE-N with N the
// address it is started at, so that a restart with the same list finds each device's image.
std::vector<dun7::sim::SimOptions> optionsPerDevice(const dun7::sim::SimOptions& options) {
    if (options.addresses.size() <= 1) return {options};
    std::vector<dun7::sim::SimOptions> each;
    for (std::size_t i = 0; i < options.addresses.size(); ++i) {
        dun7::sim::SimOptions one = options;
        one.address = options.addresses[i];
        one.addresses = {options.addresses[i]};
        if (!options.variants.empty())
            one.variant = options.variants[options.variants.size() == 1 ? 0 : i];
        if (!options.statePath.empty())
            one.statePath = options.statePath + "-" + std::to_string(options.addresses[i]);
        each.push_back(one);
    }
    return each;
}

// "устройство 3: исполнение 24/8", as the operator will find it on the line.
std::string servedText(int address, const dun7::sim::DeviceConfig& config) {
    std::string text = "устройство " + std::to_string(address) + ": ";
    if (config.foreign) return text + "прибор другого семейства";
    text += "исполнение " + std::to_string(config.variant.codePart1) + "/" +
            std::to_string(config.variant.codePart2);
    if (config.kind != 0) text += ", вид " + std::to_string(config.kind);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace dun7::sim;
    auto parsed = parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "dun7sim: %s\n%s", error->c_str(), kSimUsage);
        return kExitUsage;
    }
    const SimOptions& options = std::get<SimOptions>(parsed);
    if (options.help) {
        std::fputs(kSimUsage, stdout);
        std::fputs(kSimHelpDetails, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("dun7sim %s\n", dun7::kVersion);
        return 0;
    }

    std::vector<ServedDevice> devices;
    std::vector<std::string> served;
    for (const SimOptions& one : optionsPerDevice(options)) {
        StartImage start;
        if (!chooseStartImage(one, start)) return kExitImage;
        DeviceConfig config;
        config.variant = start.variant;
        config.kind = options.kind;
        config.foreign = options.foreign;
        config.busyMs = options.busyMs;
        config.fault = options.fault;
        config.faultCount = options.faultCount;
        devices.push_back({VirtualDevice(config, start.image), one.statePath});
        served.push_back(servedText(devices.back().device.address(), config));
    }

    auto opened = PseudoTerminal::open();
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::fprintf(stderr, "dun7sim: %s\n", error->c_str());
        return kExitTerminal;
    }
    PseudoTerminal& terminal = std::get<PseudoTerminal>(opened);

    installStopHandlers();
    auto registered = Registration::create(registrationFolder(), options.name,
                                           devices.front().device.address(), terminal.slavePath());
    if (auto* error = std::get_if<std::string>(&registered)) {
        std::fprintf(stderr, "dun7sim: %s\n", error->c_str());
        return kExitTerminal;
    }
    const Registration& registration = std::get<Registration>(registered);
    // The path alone on the first line, for scripts; then who answers there.
    std::printf("%s\n", registration.linkPath().c_str());
    for (const std::string& line : served) std::printf("%s\n", line.c_str());
    std::fflush(stdout);

    ServerSettings settings;
    settings.paced = options.paced;
    settings.baud = options.baud;
    settings.trace = options.trace;
    serveDevices(terminal, devices, settings, stopRequested);
    return 0;
}
