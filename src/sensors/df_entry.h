// Hand entry of the own DF bearing or signal report (DFS) and of power, height and gain (PHG).
// What they write into a station record from column 44:
//   "\PHG7262/000/903/DF-BRG/QAL on 146.52"   "_DFS5130/000/000/comment"   " PHG7262/comment"
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The PHG or DFS digits from the answers: power in watts (PHG) or signal strength 0-9 (DFS),
// height in feet, gain in dB and the best direction in degrees; an empty answer keeps the
// default of 3, 1, 3, 0 (DFS: strength 0).
struct PhgAnswers {
    std::string power, height, gain, direction;
};
std::string phg_digits(const PhgAnswers& a, bool phg_mode);
// Writes "PHG" (or "DFS") + digits + "/" into columns 45-52, first moving a plain comment from
// column 45 to 53. An area object ("l") keeps its record.
void put_phg_text(std::string& record, const std::string& digits, bool phg_mode);

// INPUTS DF-brg/sig: entered for the own station (the current entry); returns the record to store,
// or "" when the operator left the entry with Esc.
std::string df_entry(Station& st, Platform& pf);
// The DF bearing entry on a working record (the report editor's DF symbol); the caller stores.
void enter_df_bearing(Station& st, Platform& pf, std::string& record);
// Asks power (or signal strength in DFS mode), height, gain and direction into the record.
void enter_phg(Station& st, Platform& pf, bool phg_mode, std::string& record);
// INPUTS PwrHtGain.
void phg_entry(Station& st, Platform& pf);

}  // namespace qeva
