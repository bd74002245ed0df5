// The exchange benchmark: times whole transactions (identify, read the image, write it, ask for
// confirmation) against the virtual device on a pseudo-terminal, with the real serial adapter
// and the device sending at the line's real speed. What it measures is what the operator waits
// for: pauses, frame times on the line and the adapter's read loop.
//
// With dun7ctl built, it then times `dun7ctl read` of k devices on one line in one run (one
// port opening, device after device) against k single-device runs, and prints the ratio.
//
// Usage: exchange_bench [ROUNDS]   (default 5 rounds per baud rate)
#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/clock.h"
#include "link/com_port_class.h"
#include "platform/qt_serial_port.h"

namespace {

using namespace dun7;
using Millis = std::chrono::duration<double, std::milli>;

class StderrUi : public Ui {
public:
    MsgAnswer show(const MessageBox& box) override {
        std::fprintf(stderr, "%s\n", box.text.c_str());
        return box.defaultAnswer;
    }
    void beep() override {}
};

struct Sample {
    std::string name;
    std::vector<double> ms;
};

void printRow(int baud, const Sample& sample) {
    auto sorted = sample.ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%7d  %-22s %9.1f %9.1f %9.1f\n", baud, sample.name.c_str(), sorted.front(),
                sorted[sorted.size() / 2], sorted.back());
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

#if defined(DUN7CTL_PATH)
// Milliseconds one dun7ctl run takes; negative when it fails (ends with another exit code).
double timeCtl(const QStringList& args, int expectedExitCode = 0) {
    QProcess ctl;
    const auto start = std::chrono::steady_clock::now();
    ctl.start(QStringLiteral(DUN7CTL_PATH), args);
    if (!ctl.waitForStarted(5000) || !ctl.waitForFinished(300000) ||
        ctl.exitCode() != expectedExitCode) {
        std::fprintf(stderr, "dun7ctl %s: %s\n", args.join(' ').toUtf8().constData(),
                     ctl.readAllStandardError().constData());
        return -1;
    }
    return Millis(std::chrono::steady_clock::now() - start).count();
}

// Starts a paced dun7sim of variant 24/8 at the addresses given; its port path, or empty
// when it did not start.
QString startPacedSim(QProcess& sim, const QString& addresses, const QString& name) {
    sim.setProgram(QStringLiteral(DUN7SIM_PATH));
    sim.setArguments({"--address", addresses, "--variant", "24/8", "--paced", "--name",
                      name + QStringLiteral("-%1").arg(QCoreApplication::applicationPid())});
    sim.start();
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "dun7sim did not start\n");
        return {};
    }
    return QString::fromUtf8(sim.readLine()).trimmed();
}

// Stops the device and removes what the runs wrote.
void stopSim(QProcess& sim, const QString& folder) {
    sim.terminate();
    sim.waitForFinished(5000);
    QProcess::execute(QStringLiteral("rm"),
                      {"-rf", folder, folder + QStringLiteral("-single.dun")});
}

// k devices on one paced dun7sim at 9600 baud: `read --device 1-k -o DIR` against the sum of
// k runs of `read --device N -o FILE`, interleaved round by round. Returns the exit status.
int measureBatchRead(int rounds, int k) {
    const QString folder =
        QStringLiteral("/tmp/dun7-batch-bench-%1").arg(QCoreApplication::applicationPid());
    QProcess sim;
    const QString port =
        startPacedSim(sim, QStringLiteral("1-%1").arg(k), QStringLiteral("dun7sim-batch-bench"));
    if (port.isEmpty()) return 1;
    std::vector<double> batch, singles;
    int status = 0;
    for (int round = 0; round < rounds && status == 0; ++round) {
        double sum = 0;
        for (int device = 1; device <= k && status == 0; ++device) {
            const double ms = timeCtl({"read", "--port", port, "--device", QString::number(device),
                                       "-o", folder + QStringLiteral("-single.dun")});
            if (ms < 0) status = 1;
            sum += ms;
        }
        const double ms = timeCtl(
            {"read", "--port", port, "--device", QStringLiteral("1-%1").arg(k), "-o", folder});
        if (ms < 0) status = 1;
        singles.push_back(sum);
        batch.push_back(ms);
    }
    stopSim(sim, folder);
    if (status != 0) return status;
    std::printf(
        "\n%d devices read at 9600 baud (ms, median of %d rounds): one run %.1f, %d single "
        "runs %.1f, ratio %.3f\n",
        k, rounds, median(batch), k, median(singles), median(batch) / median(singles));
    return 0;
}

// A partly populated line: three devices (3, 11, 20) on one paced dun7sim at 9600 baud.
// `read --device 1-31` (exit 4: 28 addresses stay silent) against what it cannot beat, a scan
// of 1..31 plus three single reads, interleaved round by round. Target: ratio at most 1.1.
int measurePartialLine(int rounds) {
    const QString folder =
        QStringLiteral("/tmp/dun7-line-bench-%1").arg(QCoreApplication::applicationPid());
    QProcess sim;
    const QString port =
        startPacedSim(sim, QStringLiteral("3,11,20"), QStringLiteral("dun7sim-line-bench"));
    if (port.isEmpty()) return 1;
    constexpr int kLinkFailure = 4;
    std::vector<double> batch, parts;
    int status = 0;
    for (int round = 0; round < rounds && status == 0; ++round) {
        double sum = timeCtl({"scan", "--port", port});
        for (const char* device : {"3", "11", "20"}) {
            const double ms =
                timeCtl({"read", "--port", port, "--device", device, "-o", folder + "-single.dun"});
            if (ms < 0) status = 1;
            sum += ms;
        }
        const double ms =
            timeCtl({"read", "--port", port, "--device", "1-31", "-o", folder}, kLinkFailure);
        if (ms < 0 || sum < 0) status = 1;
        parts.push_back(sum);
        batch.push_back(ms);
    }
    stopSim(sim, folder);
    if (status != 0) return status;
    std::printf(
        "\nread --device 1-31 with 3 devices on the line at 9600 baud (ms, median of %d "
        "rounds): %.1f; scan of 1..31 + 3 single reads %.1f; ratio %.3f\n",
        rounds, median(batch), median(parts), median(batch) / median(parts));
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QProcess sim;
    sim.setProgram(QStringLiteral(DUN7SIM_PATH));
    sim.setArguments({"--variant", "24/8", "--address", "1", "--paced", "--busy-ms", "0", "--name",
                      QStringLiteral("dun7sim-bench-%1").arg(QCoreApplication::applicationPid())});
    sim.start();
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "dun7sim did not start\n");
        return 1;
    }
    const std::string portPath = QString::fromUtf8(sim.readLine()).trimmed().toStdString();

    std::printf("%7s  %-22s %9s %9s %9s   (ms, %d rounds)\n", "baud", "transaction", "min",
                "median", "max", rounds);
    int status = 0;
    for (int baud : {9600, 19200, 57600, 115200}) {
        QtSerialPortAdapter port;
        SteadyClock clock;
        StderrUi ui;
        TComPortClass link(port, clock, ui);
        link.setLineSettings({portPath, baud, Parity::None, 2});
        if (link.openPort() != 0) {
            std::fprintf(stderr, "cannot open %s\n", portPath.c_str());
            status = 1;
            break;
        }
        Sample identify{"17 identify", {}}, read{"68 read image", {}}, write{"69 write image", {}},
            confirm{"14 confirmation", {}};
        ReplyBuffer reply{};
        std::array<std::uint8_t, 205> image{};
        for (int round = 0; round < rounds && status == 0; ++round) {
            for (Sample* sample : {&identify, &read, &write, &confirm}) {
                const std::uint8_t function = sample == &identify ? 17
                                              : sample == &read   ? 68
                                              : sample == &write  ? 69
                                                                  : 14;
                const std::int32_t length = function == 69 ? 205 : 0;
                const auto start = std::chrono::steady_clock::now();
                const int result = link.transact(0, function, length, image.data(), reply);
                sample->ms.push_back(Millis(std::chrono::steady_clock::now() - start).count());
                if (result != kLinkOk) {
                    link.reportLinkError(0, result);
                    status = 1;
                    break;
                }
                if (function == 68) std::copy_n(reply.begin() + 3, image.size(), image.begin());
            }
        }
        link.closePort();
        if (status != 0) break;
        for (const Sample* sample : {&identify, &read, &write, &confirm}) printRow(baud, *sample);
    }

    sim.terminate();
    sim.waitForFinished(5000);
#if defined(DUN7CTL_PATH)
    if (status == 0) status = measureBatchRead(rounds, 5);
    if (status == 0) status = measurePartialLine(rounds);
#endif
    return status;
}
