/*
 * Turns a refused serial-port open into a fault the operator can act on. deviceAccess stats the
 * device file, tests this user's read-write access and names the owning group; openFailure then
 * checks existence first, access second, and only then reads Qt's permission error as a port in
 * use.
 */
#include "platform/port_open_failure.h"

#include <cerrno>
#include <vector>

#if defined(__unix__)
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dun7 {

DeviceAccess deviceAccess([[maybe_unused]] const std::string& path) {
    DeviceAccess access;
#if defined(__unix__)
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return access;
    access.exists = true;
    access.readWrite = ::access(path.c_str(), R_OK | W_OK) == 0;
    std::vector<char> buffer(4096);
    struct group entry {};
    struct group* found = nullptr;
    // getgrgid_r returns ERANGE while the buffer is too small, so it doubles from 4096 bytes until
    // the entry fits.
    while (::getgrgid_r(status.st_gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    // A group id with no entry is shown as its number.
    access.group = found ? found->gr_name : std::to_string(status.st_gid);
#else
    // Windows names its ports, it has no device files: Qt's own verdict is all there is.
    access.exists = true;
    access.readWrite = true;
#endif
    return access;
}

PortStatus openFailure(QSerialPort::SerialPortError error, const std::string& text,
                       const DeviceAccess& access) {
    if (error == QSerialPort::DeviceNotFoundError || !access.exists) {
        return PortStatus::failure(text, PortFault::NoSuchDevice);
    }
    if (!access.readWrite) return PortStatus::failure(text, PortFault::AccessDenied, access.group);
    // Reached only when this user may read and write the file.
    if (error == QSerialPort::PermissionError) return PortStatus::failure(text, PortFault::InUse);
    return PortStatus::failure(text);
}

}  // namespace dun7
