#include "platform/qt_serial_port.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QString>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#if defined(__unix__)
#include <sys/ioctl.h>
#include <termios.h>
#endif

#include "platform/port_lock.h"
#include "platform/port_open_failure.h"

namespace dun7 {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The write allows 100 ms per byte plus 1000 ms for the whole transfer; the read waits as long
// as its ReadTimeouts say (by default the same).
milliseconds transferTimeout(std::size_t bytes) {
    return milliseconds(100 * static_cast<std::int64_t>(bytes) + 1000);
}

int millisUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<std::int64_t>(left, 0));
}

bool isTimeout(QSerialPort::SerialPortError error) {
    return error == QSerialPort::NoError || error == QSerialPort::TimeoutError;
}

// Bytes the system has taken from us but not yet sent down the line; 0 where it cannot tell.
int unsentBytes([[maybe_unused]] QSerialPort& port) {
#if defined(__unix__)
    int pending = 0;
    if (::ioctl(static_cast<int>(port.handle()), TIOCOUTQ, &pending) == 0) return pending;
#endif
    return 0;
}

// Who has the port: its lock names the program, or else the system's list of open files.
std::optional<PortHolder> heldBy(const std::string& device) {
    std::optional<PortHolder> holder = lockHolder(device);
    return holder ? holder : processHolding(device);
}

}  // namespace

QtSerialPortAdapter::QtSerialPortAdapter() : port_(std::make_unique<QSerialPort>()) {}

QtSerialPortAdapter::~QtSerialPortAdapter() = default;

bool QtSerialPortAdapter::isOpen() const {
    return port_->isOpen();
}

PortStatus QtSerialPortAdapter::failure(const char* fallback) {
    std::string text = port_->errorString().toStdString();
    if (port_->error() == QSerialPort::NoError || text.empty()) text = fallback;
    port_->clearError();
    return PortStatus::failure(text);
}

PortStatus QtSerialPortAdapter::open(const LineSettings& settings) {
    if (port_->isOpen()) port_->close();
    port_->clearError();

    QSerialPort::Parity parity = QSerialPort::NoParity;
    switch (settings.parity) {
        case Parity::None:
            parity = QSerialPort::NoParity;
            break;
        case Parity::Odd:
            parity = QSerialPort::OddParity;
            break;
        case Parity::Even:
            parity = QSerialPort::EvenParity;
            break;
        default:
            return PortStatus::failure("unsupported parity");
    }
    if (settings.stopBits != 1 && settings.stopBits != 2) {
        return PortStatus::failure("unsupported number of stop bits");
    }
    // Locked and opened by the device itself, so that every name of one terminal meets the
    // same lock.
    const std::string device = realDevicePath(settings.portName);
    // The serial port layer would take another kind of program's lock (a bare process number)
    // for a stale one of its own and remove it.
    if (std::optional<PortHolder> holder = lockHolder(device)) {
        return PortStatus::inUse("the port is locked", std::move(holder));
    }
    if (terminalIsExclusive(device)) {
        // A flag left behind by a program that is gone keeps nobody out: only a holder does.
        if (std::optional<PortHolder> holder = heldBy(device)) {
            return PortStatus::inUse("the terminal is in exclusive use", std::move(holder));
        }
    }
    port_->setPortName(QString::fromStdString(device));
    port_->setBaudRate(settings.baudRate);
    port_->setParity(parity);
    port_->setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_->setDataBits(QSerialPort::Data8);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = port_->error();
        const PortStatus status = failure("the port cannot be opened");
        PortStatus refused = openFailure(error, status.error, deviceAccess(device));
        if (refused.fault == PortFault::InUse) refused.holder = heldBy(device);
        return refused;
    }
#if defined(__unix__)
    // A second program that ignores lock files must not open the line under us.
    if (!makeTerminalExclusive(static_cast<int>(port_->handle()))) {
        port_->close();
        port_->clearError();
        return PortStatus::failure("exclusive use of the terminal cannot be set");
    }
#endif

    // Devices on the line draw no power from the modem lines, and a pseudo-terminal has none
    // at all: a refusal here must not fail the open.
    port_->setDataTerminalReady(false);
    port_->setRequestToSend(false);
    port_->clearError();
    return PortStatus::success();
}

void QtSerialPortAdapter::close() {
    if (port_->isOpen()) {
#if defined(__unix__)
        releaseTerminal(static_cast<int>(port_->handle()));
#endif
        port_->close();
    }
    port_->clearError();
}

PortStatus QtSerialPortAdapter::purge() {
    if (!port_->isOpen()) return PortStatus::failure("the port is not open");
    if (!port_->clear(QSerialPort::Input)) return failure("the port cannot be purged");
    // Output is discarded only when some is still waiting. A pseudo-terminal reports none,
    // and flushing its output would also throw away bytes the other side has been sent but
    // not yet taken.
    if (port_->bytesToWrite() > 0 || unsentBytes(*port_) > 0) {
        if (!port_->clear(QSerialPort::Output)) return failure("the port cannot be purged");
    }
    return PortStatus::success();
}

PortStatus QtSerialPortAdapter::write(const std::uint8_t* bytes, std::size_t n) {
    if (!port_->isOpen()) return PortStatus::failure("the port is not open");
    if (n == 0) return PortStatus::success();
    const auto deadline = Clock::now() + transferTimeout(n);
    if (port_->write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(n)) < 0) {
        return failure("the port cannot be written");
    }
    // Hands the bytes to the driver at once: the pause before a request is timed up to this
    // call, and waiting for the port's write notifier would add to it.
    port_->flush();
    while (port_->bytesToWrite() > 0) {
        const int wait = millisUntil(deadline);
        if (wait == 0 || !port_->waitForBytesWritten(wait)) {
            if (port_->bytesToWrite() == 0) break;
            const bool timedOut = isTimeout(port_->error());
            PortStatus status = failure("write time-out");
            // What did not go out in time must not reach the line in the middle of the
            // next transaction.
            if (timedOut) port_->clear(QSerialPort::Output);
            return status;
        }
    }
    // A write ends when the bytes are on the line, so that a purge right after it (the
    // next transaction's) cannot cut off the end of this frame.
    while (unsentBytes(*port_) > 0) {
        if (millisUntil(deadline) == 0) {
            port_->clear(QSerialPort::Output);
            return PortStatus::failure("write time-out");
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
    return PortStatus::success();
}

ReadResult QtSerialPortAdapter::read(std::uint8_t* buffer, std::size_t n) {
    if (!port_->isOpen()) return {0, PortStatus::failure("the port is not open")};
    const ReadTimeouts& timeouts = readTimeouts();
    const auto wholeDeadline = Clock::now() + milliseconds(timeouts.forBytes(n));
    auto deadline = wholeDeadline;
    std::size_t count = 0;
    while (count < n) {
        const qint64 got =
            port_->read(reinterpret_cast<char*>(buffer + count), static_cast<qint64>(n - count));
        if (got < 0) return {count, failure("the port cannot be read")};
        if (got > 0) {
            count += static_cast<std::size_t>(got);
            deadline =
                std::min(wholeDeadline, Clock::now() + milliseconds(timeouts.betweenBytesMs));
            continue;
        }
        const int wait = millisUntil(deadline);
        if (wait == 0) break;
        if (!port_->waitForReadyRead(wait)) {
            if (!isTimeout(port_->error())) return {count, failure("the port cannot be read")};
            port_->clearError();
        }
    }
    return {count, PortStatus::success()};
}

SerialPortRuntime::SerialPortRuntime(const char* programName) : programName_(programName) {
    if (!QCoreApplication::instance()) {
        // The port's lock file names the program that took it; a second opener reads it there.
        argv_[0] = programName_.data();
        application_ = std::make_unique<QCoreApplication>(argc_, argv_.data());
        QCoreApplication::setApplicationName(QString::fromStdString(programName_));
    }
}

SerialPortRuntime::~SerialPortRuntime() = default;

}  // namespace dun7
