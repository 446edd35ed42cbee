// Everything the station program needs from the machine, handed to the operations by reference.
#pragma once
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
};

}  // namespace qeva
