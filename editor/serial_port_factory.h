#pragma once

#include <memory>

#include "link/serial_port.h"

namespace dun7 {

// The serial port of the machine the program runs on.
std::unique_ptr<SerialPort> makeMachineSerialPort();

}  // namespace dun7
