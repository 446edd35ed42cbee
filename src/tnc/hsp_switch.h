// HSP mode: one serial line shared by TNC and GPS through an external switch on DTR.
#pragma once
#include "platform/serial_port.h"

namespace qeva {

struct Station;
struct Platform;

// One step of the switching, run on every pass of the main loop in HSP mode.
void hsp_switching(Station& st, Platform& pf);

}  // namespace qeva
