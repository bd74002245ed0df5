#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <string>

namespace dun7::test {

// A dun7sim process for one test: started with the given options, its registered port path
// read from its first output line, stopped with SIGTERM when the object goes.
class SimProcess {
public:
    explicit SimProcess(const QStringList& options) {
        process_.setProgram(QStringLiteral(DUN7SIM_PATH));
        process_.setArguments(options);
        process_.start();
        if (!process_.waitForStarted(5000)) return;
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        portPath_ = QString::fromUtf8(process_.readLine()).trimmed().toStdString();
    }
    ~SimProcess() { stop(); }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Empty when the device did not come up.
    const std::string& portPath() const { return portPath_; }
    // The next line the device printed after its path (empty when none came).
    std::string nextLine() {
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        return QString::fromUtf8(process_.readLine()).trimmed().toStdString();
    }
    qint64 pid() const { return process_.processId(); }

    // Stops the device and returns what it wrote on stderr (its trace).
    std::string stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) process_.kill();
            process_.waitForFinished(5000);
        }
        stderr_ += process_.readAllStandardError().toStdString();
        return stderr_;
    }
    int exitCode() const { return process_.exitCode(); }

    // Ends the device as a crash or `kill -9` would: it gets no chance to unregister.
    void kill() {
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
    std::string portPath_;
    std::string stderr_;
};

inline std::int64_t millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

}  // namespace dun7::test
