// The telemetry page ("TLM" screen). `telemetry_page` is declared with the decoders' hooks,
// since a new telemetry report redraws the page shown.
#pragma once
#include "decode/decode_hooks.h"
