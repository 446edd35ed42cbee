// Text files the program reads whole, read within a limit for each kind: a huge or binary file
// given by mistake is cut (with a message saying so) instead of filling memory or holding the
// program for hours.
#pragma once
#include <string>
#include <vector>

#include "platform/files.h"

namespace qeva {

struct Station;
struct Platform;

// The configuration is a few hundred bytes; TNC set-up and restore files a few dozen short
// commands; the map list a line per map; a map file at most 3,000 point records, their feature
// lines and 199 labels (a quarter of a megabyte of short lines); the CAP grid a line per area;
// help and README texts a few pages.
constexpr TextLimits kConfigLimits{256u << 10, 1024};
constexpr TextLimits kTncCommandLimits{32u << 10, 256};
constexpr TextLimits kMapListLimits{1u << 20, 256};
constexpr TextLimits kMapFileLimits{1u << 20, 256};
constexpr TextLimits kCapGridLimits{64u << 10, 256};
constexpr TextLimits kViewerLimits{4u << 20, 1024};

// Reads the lines within the limits; when something was left out, says what on the message
// row ("SYSTEM\initTAPR.tnc is too big: only its first 32 KB, lines cut at 256", or
// "MAPLIST.USA: a line longer than 256 characters was cut at 256") and tells *cut. Throws
// what Files::read_lines throws.
std::vector<std::string> read_bounded_lines(Station& st, Platform& pf, const std::string& name,
                                            const TextLimits& limits, bool* cut = nullptr);

}  // namespace qeva
