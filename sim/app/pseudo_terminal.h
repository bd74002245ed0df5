#pragma once

#include <chrono>
#include <string>
#include <variant>

#include "sim/line_timing.h"

namespace dun7::sim {

// A raw pseudo-terminal: the device talks on the master side, the programmer opens the slave
// as its serial port. One slave descriptor stays open here for the whole run, so a client that
// closes the port never leaves the master hung up and the next client can open it again.
class PseudoTerminal {
public:
    static std::variant<PseudoTerminal, std::string> open();

    PseudoTerminal(PseudoTerminal&& other) noexcept;
    PseudoTerminal& operator=(PseudoTerminal&&) = delete;
    PseudoTerminal(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

    // A client that takes the port in exclusive mode and dies keeps that mode alive, because
    // our own slave descriptor means the terminal is never closed for the last time; nobody
    // but root could open it again. Called while the line is idle; a client that still has the
    // port keeps it to itself.
    void allowNewClients() const;

    // Character format the client last set on its side; `baudOverride` replaces its rate.
    CharacterFormat characterFormat(int baudOverride) const;

private:
    PseudoTerminal(int master, int slave, std::string slavePath);

    // Whether a process other than this one has the slave open, as far as this user may see.
    bool clientHoldsSlave() const;

    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    // The look for a client among the processes is costly: while a client keeps the port
    // exclusive, it is made at most twice a second.
    mutable std::chrono::steady_clock::time_point nextClientCheck_{};
};

// Baud rate set on a terminal, including rates without a classic speed constant; 0 if unknown.
int terminalBaudRate(int fd);

}  // namespace dun7::sim
