#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace dun7::test {

// The frames of the trace lines with the arrow ("<-" received, "->" sent), each as the bytes
// that end its line after two blanks: "01 11 C0 2C".
inline std::vector<std::string> tracedFrames(const std::string& trace, std::string_view arrow) {
    std::vector<std::string> frames;
    std::istringstream lines(trace);
    const std::string marker = " " + std::string(arrow) + " ";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(marker);
        if (at == std::string::npos) continue;
        // A line of nothing received has no bytes; the blanks before its time are not theirs.
        const std::size_t bytes = line.rfind("  ");
        if (bytes != std::string::npos && bytes > at) frames.push_back(line.substr(bytes + 2));
    }
    return frames;
}

// The times of the trace lines with the arrow, in milliseconds since the trace began.
inline std::vector<double> tracedTimes(const std::string& trace, std::string_view arrow) {
    std::vector<double> times;
    std::istringstream lines(trace);
    const std::string marker = " ms " + std::string(arrow) + " ";
    for (std::string line; std::getline(lines, line);) {
        if (line.find(marker) != std::string::npos) times.push_back(std::stod(line));
    }
    return times;
}

}  // namespace dun7::test
