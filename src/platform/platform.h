// Everything the station program needs from the machine, handed to the operations by reference.
#pragma once
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "platform/speaker.h"

namespace qeva {

struct Platform {
    Clock& clock;
    Files& files;
    Screen& screen;
    Keyboard& keyboard;
    Speaker& speaker;
    SerialPorts& serial;
    // Set by the window's close button, SIGINT or SIGTERM; the main loop ends cleanly.
    bool quit_requested = false;
    // The DOS shell may run on the terminal that started the program (never in a script run).
    bool shell_allowed = false;
    // Set while the program ends after a stop request: prompts still take their defaults at
    // once, but the pauses between TNC commands are kept, so the TNC takes every line.
    bool finishing = false;
    // One line for the operator's log (standard error on this machine); nothing when unset.
    std::function<void(const std::string&)> diagnostic = {};

    // A wait inside a command should end now (a stop request outside the final quit).
    bool cut_waits() const { return quit_requested && !finishing; }
};

}  // namespace qeva
