// The TNC link: open ports, receive buffer, view ring, header values of the current line.
#pragma once
#include <string>

namespace qeva {

struct TncState {};

}  // namespace qeva
