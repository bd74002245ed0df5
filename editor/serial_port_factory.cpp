/*
 * Gives the program the Qt serial port adapter as its SerialPort.
 */
#include "editor/serial_port_factory.h"

#include "platform/qt_serial_port.h"

namespace dun7 {

std::unique_ptr<SerialPort> makeMachineSerialPort() {
    return std::make_unique<QtSerialPortAdapter>();
}

}  // namespace dun7
