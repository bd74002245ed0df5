#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace dun7::test {

// What a program run to its end left behind; exitCode is -1 when it did not start, did not end
// in time or crashed.
struct ProcessRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline ProcessRun runProcess(const QString& program, const QStringList& args,
                             const QByteArray& input = {}) {
    QProcess process;
    process.start(program, args);
    ProcessRun result;
    if (!process.waitForStarted(5000)) return result;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace dun7::test
