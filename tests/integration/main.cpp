#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>

// The serial port objects want an application object; the devices started by the tests
// register in a private runtime folder, so the tests neither see nor disturb real ones.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir runtime;
    if (!runtime.isValid()) return 1;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    return RUN_ALL_TESTS();
}
