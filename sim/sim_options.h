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
    std::optional<VariantCode> variant;  // the first of `variants`
    std::optional<int> address;          // the first of `addresses`
    // --address 1,3,7 serves a device at each number; --variant gives one code for all of them
    // or one per address, in the same order.
    std::vector<int> addresses;
    std::vector<VariantCode> variants;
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
    bool version = false;
};

inline constexpr const char* kSimUsage =
    "usage: dun7sim [--variant 12/4[,...]] [--address N[,...]] [--image FILE.dun|raw]\n"
    "               [--state FILE]\n"
    "               [--name NAME] [--baud B] [--paced] [--busy-ms MS (default 300)]\n"
    "               [--kind K | --foreign]\n"
    "               [--fault silent|crc|short|foreign-function|corrupt-store [--fault-count N]]\n"
    "               [--trace]\n";

// What --help prints: the usage, then what each option does.
inline constexpr const char* kSimHelpDetails =
    "\n"
    "A virtual DUN-7 device on a pseudo-terminal. It registers the terminal as\n"
    "$XDG_RUNTIME_DIR/dun7sim/NAME (or /tmp/dun7sim-UID/NAME), where the programmer's port\n"
    "list and dun7ctl --port find it, prints that path and runs until stopped.\n"
    "\n"
    "  --variant P1/P2   variant code (default: the image's, else 12/4); with several\n"
    "                    addresses one code for all or one per address: 12/4,24/8,12/4\n"
    "  --address N       device number 1..31 (default: the image's, else 1);\n"
    "                    renumbers an --image, not a kept --state. A list such as 1,3,7\n"
    "                    or 1-3,7 serves one device at each number on the same terminal,\n"
    "                    each with an image of its own\n"
    "  --image FILE      start from a scheme file (.dun) or a raw 205-byte image\n"
    "  --state FILE      keep what is written to the device in FILE, across restarts;\n"
    "                    with several addresses each device keeps its own in FILE-N,\n"
    "                    N the number it was started at\n"
    "  --name NAME       name of the registered link (default dun7sim-N, N the (first)\n"
    "                    address)\n"
    "  --baud B          the line's rate for --paced (default: the rate the client set)\n"
    "  --paced           answer at the line's real speed\n"
    "  --busy-ms MS      how long a write stays in progress (default 300)\n"
    "  --kind K          kind byte of the identification reply (0: this family)\n"
    "  --foreign         identify as a device of another family\n"
    "  --fault F         misbehave: silent, crc, short or foreign-function (the replies), or\n"
    "                    corrupt-store (a written image is stored with one bit flipped)\n"
    "  --fault-count N   spoil only the first N replies (stores, for corrupt-store)\n"
    "  --trace           every frame on stderr: time, what it is, its bytes\n"
    "  -h, --help        print this help\n"
    "  --version         print the version\n"
    "\n"
    "Exit codes: 0 stopped, 1 bad command line, 2 image unreadable, 3 no pseudo-terminal\n"
    "or registration.\n";

// Parses the arguments (without the program name). Returns the error text for a bad line.
std::variant<SimOptions, std::string> parseSimOptions(const std::vector<std::string>& args);

// The baud rates a device of this family can be set to.
bool isAcceptedBaudRate(int baud);

}  // namespace dun7::sim
