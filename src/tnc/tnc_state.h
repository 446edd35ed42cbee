// The TNC link: open ports, receive buffer, view ring, header values of the current line.
#pragma once
#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace qeva {

struct TncState {
    std::shared_ptr<SerialPort> tnc_port;     // null when not open
    std::shared_ptr<SerialPort> sensor_port;  // null when not open
    std::string disposition = "Hrd:";         // 4-character label of the current line
    std::string second_line;                  // a further line the decoders hand back
};

}  // namespace qeva
