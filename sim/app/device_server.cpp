#include "sim/app/device_server.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "link/trace_line.h"
#include "sim/line_timing.h"
#include "sim/request_framer.h"

namespace dun7::sim {

namespace {

// A pause on the line this long ends any frame in progress: the programmer's own writes
// reach the terminal in one piece, and its next attempt comes at least 300 ms later.
constexpr int kSilenceGapMs = 20;
// A client that stops reading must not block the device for ever.
constexpr int kWriteStallMs = 2000;

using SteadyClock = std::chrono::steady_clock;

std::int64_t monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               SteadyClock::now().time_since_epoch())
        .count();
}

// Writes all of `bytes` to the non-blocking master, waiting while the terminal is full.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN) return false;
        pollfd waiting{fd, POLLOUT, 0};
        if (::poll(&waiting, 1, kWriteStallMs) <= 0) return false;
    }
    return true;
}

// Hands the reply over byte by byte at the moments a real line would deliver each byte.
bool writePaced(int fd, const Frame& reply, const CharacterFormat& format) {
    const auto start = SteadyClock::now();
    const auto total = static_cast<std::int64_t>(reply.size());
    std::int64_t sent = 0;
    while (sent < total) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - start)
                .count();
        const std::int64_t due = bytesSentAfter(format, elapsed, total);
        if (due > sent) {
            if (!writeAll(fd, reply.data() + sent, static_cast<std::size_t>(due - sent))) {
                return false;
            }
            sent = due;
            continue;
        }
        std::this_thread::sleep_until(start +
                                      std::chrono::microseconds(transmitMicros(format, sent + 1)));
    }
    return true;
}

class Server {
public:
    Server(PseudoTerminal& terminal, std::vector<ServedDevice>& devices,
           const ServerSettings& settings)
        : terminal_(terminal),
          devices_(devices),
          settings_(settings),
          framer_(settings.paced ? FrameEnd::OnSilence : FrameEnd::WhenComplete) {}

    void run(const volatile std::sig_atomic_t& stop) {
        std::uint8_t buffer[4096];
        while (!stop) {
            pollfd waiting{terminal_.master(), POLLIN, 0};
            const timespec wait = silenceWait();
            const int ready = ::ppoll(&waiting, 1, &wait, nullptr);
            if (ready < 0) continue;  // a signal; the loop condition decides
            if (ready == 0) {
                terminal_.allowNewClients();
                lineSilent();
                continue;
            }
            const ssize_t count = ::read(terminal_.master(), buffer, sizeof buffer);
            if (count <= 0) {
                // Nothing to read although the terminal woke us: the client has closed the line,
                // which is as silent as it gets. A frame it sent last (a write, which gets no
                // reply) still reaches the device.
                lineSilent();
                std::this_thread::sleep_for(std::chrono::milliseconds(kSilenceGapMs));
                continue;
            }
            lastByteAt_ = SteadyClock::now();
            receivedAt_ = traceClock_.elapsedMicros();
            for (const Frame& request : framer_.feed(buffer, static_cast<std::size_t>(count))) {
                traceDiscarded();
                serve(request);
            }
            traceDiscarded();
        }
        // Stopped: the line falls silent, so a whole frame still waiting for its silence (a
        // write that gets no reply) is taken as a device would.
        lineSilent();
    }

private:
    void lineSilent() {
        for (const Frame& request : framer_.lineSilent()) {
            traceDiscarded();
            serve(request);
        }
        traceDiscarded();
    }

    // How long the line may stay quiet before it counts as silent. Paced, a frame in progress
    // ends 3.5 characters after its last byte, and only then is a request answered.
    timespec silenceWait() const {
        std::int64_t micros = std::int64_t{kSilenceGapMs} * 1000;
        if (settings_.paced && framer_.hasPending()) {
            const auto silence = std::chrono::microseconds(frameSilenceMicros(lineFormat()));
            const auto left = lastByteAt_ + silence - SteadyClock::now();
            micros = std::max<std::int64_t>(
                0, std::chrono::duration_cast<std::chrono::microseconds>(left).count());
        }
        return timespec{static_cast<time_t>(micros / 1000000),
                        static_cast<long>(micros % 1000000 * 1000)};
    }

    CharacterFormat lineFormat() const {
        return terminal_.characterFormat(settings_.baud.value_or(0));
    }

    void serve(const Frame& request) {
        bool ours = request[0] == 0;
        Frame reply;
        for (ServedDevice& served : devices_) {
            VirtualDevice& device = served.device;
            const int writesBefore = device.imagesWritten();
            const int addressBefore = device.address();
            ours = ours || request[0] == addressBefore;
            Frame answer = device.handle(request, monotonicMs());
            if (device.imagesWritten() != writesBefore) imageStored(served, addressBefore);
            // Two devices renumbered to one address would both answer and garble the line; the
            // first one's reply stands for that.
            if (reply.empty()) reply = std::move(answer);
        }
        if (settings_.trace) {
            trace(receivedAt_, "<-", request.data(), request.size(),
                  ours ? "" : " (не этому устройству)");
        }
        if (reply.empty()) return;

        const std::int64_t replyAt = traceClock_.elapsedMicros();
        const bool sent = settings_.paced
                              ? writePaced(terminal_.master(), reply, lineFormat())
                              : writeAll(terminal_.master(), reply.data(), reply.size());
        if (settings_.trace) {
            trace(replyAt, "->", reply.data(), reply.size(), sent ? "" : " (не доставлено)");
        }
    }

    void imageStored(const ServedDevice& served, int addressBefore) {
        const int address = served.device.address();
        if (address != addressBefore) {
            if (devices_.size() == 1) {
                std::fprintf(stderr, "dun7sim: образ записан, теперь устройство %d\n", address);
            } else {
                std::fprintf(stderr,
                             "dun7sim: устройство %d: образ записан, теперь устройство %d\n",
                             addressBefore, address);
            }
        }
        if (served.statePath.empty()) return;
        if (auto error = saveImageFile(served.statePath, served.device.image())) {
            std::fprintf(stderr, "dun7sim: %s\n", error->c_str());
        }
    }

    // One line of the trace, in the programmer's form but seen from the device: requests come
    // in, "<-", replies go out, "->". `at` is when the bytes came in (their last read) or began
    // to go out.
    void trace(std::int64_t at, const char* direction, const std::uint8_t* bytes, std::size_t count,
               const char* note = "") {
        const bool sent = std::string_view(direction) == "->";
        const std::string line =
            traceLine(at, sent, sent ? FrameKind::Reply : FrameKind::Request, bytes, count, note);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }

    void traceDiscarded() {
        const std::vector<std::uint8_t> dropped = framer_.takeDiscarded();
        if (settings_.trace && !dropped.empty()) {
            trace(receivedAt_, "<-", dropped.data(), dropped.size(), " (отброшено)");
        }
    }

    PseudoTerminal& terminal_;
    std::vector<ServedDevice>& devices_;
    const ServerSettings& settings_;
    RequestFramer framer_;
    TraceClock traceClock_;
    // When the last bytes came: the start of the silence that ends a frame, and the time the
    // trace gives the bytes received.
    SteadyClock::time_point lastByteAt_;
    std::int64_t receivedAt_ = 0;
};

}  // namespace

void serveDevices(PseudoTerminal& terminal, std::vector<ServedDevice>& devices,
                  const ServerSettings& settings, const volatile std::sig_atomic_t& stop) {
    Server(terminal, devices, settings).run(stop);
}

}  // namespace dun7::sim
