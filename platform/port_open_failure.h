#pragma once

#include <QSerialPort>

#include <string>

#include "link/serial_port.h"

namespace dun7 {

// What the system says of a device file, asked when it refused to open: the operator's remedy
// depends on whether the file is there and whether this user may use it.
struct DeviceAccess {
    bool exists = false;
    bool readWrite = false;  // this user may read and write it
    std::string group;       // the group that owns it, by name where it has one
};

// The device file behind `path` (a dun7sim link counts as its terminal).
DeviceAccess deviceAccess(const std::string& path);

// A failed open as the link wants it: Qt's error and text, told apart by the file's access.
// Qt reports a lock held by another program as a permission error as well, so only the file
// itself tells a user who lacks the rights from a port somebody else has taken.
PortStatus openFailure(QSerialPort::SerialPortError error, const std::string& text,
                       const DeviceAccess& access);

}  // namespace dun7
