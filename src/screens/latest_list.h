// The latest-packets list: one line per heard station. `show_heard_activity` is declared with
// the decoders' hooks, since the heard update calls it for every new text.
#pragma once
#include "decode/decode_hooks.h"
