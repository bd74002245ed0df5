#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sim/device_image.h"
#include "sim/virtual_device.h"

namespace dun7::sim {

// The command line of dun7sim.
struct SimOptions {
    std::optional<VariantCode> variant;
    std::optional<int> address;
    std::string imagePath;  // raw 205-byte image or scheme file
    std::string statePath;  // keeps the image across restarts
    std::string name;       // name of the registered link; empty: chosen from the address
    std::optional<int> baud;
    bool paced = false;
    int busyMs = 300;
    int kind = 0;
    bool foreign = false;
    Fault fault = Fault::None;
    std::optional<int> faultCount;
    bool trace = false;
    bool help = false;
};

inline constexpr const char* kSimUsage =
    "usage: dun7sim [--variant 12/4] [--address N] [--image FILE.dun|raw] [--state FILE]\n"
    "               [--name NAME] [--baud B] [--paced] [--busy-ms MS (default 300)]\n"
    "               [--kind K | --foreign]\n"
    "               [--fault silent|crc|short|foreign-function [--fault-count N]] [--trace]\n";

// Parses the arguments (without the program name). Returns the error text for a bad line.
std::variant<SimOptions, std::string> parseSimOptions(const std::vector<std::string>& args);

// The baud rates a device of this family can be set to.
bool isAcceptedBaudRate(int baud);

}  // namespace dun7::sim
