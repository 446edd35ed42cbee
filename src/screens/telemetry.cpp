/*
 * Rebuilds the telemetry table from stored messages and the beacon log on every call, keeping
 * nothing of its own between calls. The definition lists are collected first, then split into
 * names, units, coefficients and bit senses, because each report line needs them for scaling and
 * labelling. Reports are then taken from the end of the log backwards until 16 are found or the
 * log is used up.
 */
#include "screens/telemetry.h"

#include <algorithm>
#include <array>

#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

// With "A,B" and pos 1 the first call returns "A" and moves pos to 3; the next returns "B" and
// leaves pos there. In "A,B{7" the list ends at column 3. An empty field, as in "1,,3", returns ""
// but still moves pos on, so later fields keep their places.
std::string next_list_field(const std::string& list, int& pos) {
    int end = length(list);
    if (instr(std::max(1, end - 2), list, "{") > 0) end = length(list) - 2;
    const int c = instr(pos, list, ",");
    int field_end = end;
    const int start = pos;
    if (c > 0 && c <= end) {
        field_end = c - 1;
        pos = c + 1;
    }
    if (start > field_end) return "";
    return mid(list, start, field_end - start + 1);
}

namespace {

// The values stand in for any list no message has supplied. The default equation 0,1,0 shows the
// raw reading, since 0 * x * x + 1 * x + 0 = x.
struct Definitions {
    std::string parm = "Analog1,Analog2,Anlog3,Anlog4,Reltv4,Digtl1,Digtl2,Digtl3,Dig4,Dig5";
    std::string unit = "units1,units2,units3,units4,unts5,on,on,on,on,on";
    std::string eqns = "0,1,0,0,1,0,0,1,0,0,1,0,0,1,0";
    std::string bits = "11111,DEFAULT TITLE";
};

// A message text that starts with one of the four words: its list replaces the one found before.
void take_definition(Definitions& d, std::string_view word, const std::string& list) {
    // Each word replaces its own list and leaves the other three alone, so the four may come from
    // different messages.
    if (word == "PARM") d.parm = list;
    else if (word == "UNIT") d.unit = list;
    else if (word == "EQNS") d.eqns = list;
    else if (word == "BITS") d.bits = list;
}

Definitions find_definitions(const Station& st) {
    Definitions d;
    // The mail ring oldest first, so the newest definition is the one that stays.
    const auto& m = st.messages;
    const int newest = std::clamp(m.mail_newest, 0, kMailSlots);
    for (int k = 1; k <= kMailSlots; ++k) {
        // Starts one slot after the newest and ends on it, with slots counted from 1: newest = 3
        // begins at 4, passes kMailSlots to 1 and finishes at 3.
        const int slot = (newest + k - 1) % kMailSlots + 1;
        const std::string& line = m.mail[static_cast<size_t>(slot)];
        take_definition(d, mid_view(line, 13, 4), rtrim(mid(line, 18)));
    }
    const auto& t = st.transmit;
    // Outgoing lines are read after the mail, so a definition the operator sends overrides a
    // received one. Their word starts at column 11 instead of 13.
    const int n = std::clamp(t.out_count, 0, TransmitState::kOutSlots);
    for (int i = 1; i <= n; ++i) {
        const std::string& line = t.out_lines[static_cast<size_t>(i)];
        take_definition(d, mid_view(line, 11, 4), rtrim(mid(line, 16)));
    }
    // The title runs to the end of this list, so a "{" with one character after it is cut off here
    // before it can be printed.
    if (at(d.bits, length(d.bits) - 1) == '{') d.bits = left(d.bits, length(d.bits) - 2);
    return d;
}

// The comma in column 23 fixes the serial number at columns 20 to 22 and the readings at 24 and
// onwards; telemetry_page relies on these columns.
bool is_report(std::string_view log_line) {
    return mid_view(log_line, 18, 2) == "T#" && at(log_line, 23) == ',';
}

// The first five widths equal kAnalogWidths and the last five equal kBitWidths. Change them
// together, or the values no longer stand under their names.
constexpr std::array<int, 10> kNameWidths = {9, 9, 7, 7, 7, 7, 7, 7, 5, 5};
constexpr std::array<int, 5> kAnalogWidths = {9, 9, 7, 7, 7};
constexpr std::array<int, 5> kBitWidths = {7, 7, 7, 5, 5};

}  // namespace

void telemetry_page(Station& st, Platform& pf, bool clear) {
    const Definitions d = find_definitions(st);
    Screen& sc = pf.screen;
    if (clear) sc.clear();
    st.screen_name = "TLM";
    const int h = sc.cell_height();
    sc.fill_box(0, 0, 639, static_cast<int>(2.3 * h), 5);
    sc.fill_box(5, 5, 634, static_cast<int>(2.3 * h) - 5, 14);
    sc.print_at(2, 3, " QEVA TELEMETRY FOR " + mid(d.bits, 7), 0);

    std::array<std::string, 10> names, units;
    // Each list has its own read position, counted from 1, because next_list_field advances it.
    int pn = 1, pu = 1, pe = 1;
    for (int i = 0; i < 10; ++i) {
        names[static_cast<size_t>(i)] = next_list_field(d.parm, pn);
        units[static_cast<size_t>(i)] = next_list_field(d.unit, pu);
    }
    std::array<std::array<float, 3>, 5> coef{};
    for (auto& ch : coef)
        for (float& v : ch) v = static_cast<float>(val(next_list_field(d.eqns, pe)));
    std::array<float, 5> sense{};
    // The first five characters of the BITS list are the senses; the title used above starts at
    // column 7.
    for (int i = 0; i < 5; ++i) sense[static_cast<size_t>(i)] = static_cast<float>(val(mid(d.bits, i + 1, 1)));

    const int fg = st.settings.fg_colour;
    std::string row4 = "SER TIME ", row5 = space(9);
    for (int i = 0; i < 10; ++i) row4 += pad(names[static_cast<size_t>(i)], kNameWidths[static_cast<size_t>(i)]);
    for (int i = 0; i < 10; ++i)
        row5 += pad(i < 5 ? units[static_cast<size_t>(i)] : std::string("BIT"), kNameWidths[static_cast<size_t>(i)]);
    sc.print_at(4, 1, row4, fg);
    sc.print_at(5, 1, row5, fg);
    sc.print_at(6, 1, "--- ---- -------- -------- ------ ------ ------ ------ ------ ------ ---- ----", fg);

    int row = 7, shown = 0;
    const auto& t = st.tables;
    for (int i = std::clamp(static_cast<int>(t.beacon_log_count), 0, kBeaconLogSlots - 1);
         i >= 1 && shown < 16; --i) {
        const std::string& log = t.beacon_log[static_cast<size_t>(i)];
        // Other log lines are passed over without counting towards the 16.
        if (!is_report(log)) continue;
        ++shown;
        std::string line = mid(log, 20, 3) + " " + mid(log, 13, 4);
        float x = 0;
        for (int k = 0; k < 5; ++k) {
            // The fifth column reads no new value: x keeps the fourth reading, and the fifth
            // equation scales it a second way.
            if (k < 4) x = static_cast<float>(val(mid(log, 4 * (k + 1) + 20)));
            const auto& c = coef[static_cast<size_t>(k)];
            // Coefficients run from the square term to the constant: 0, 0.5, -10 with a reading of
            // 200 gives 90.
            const float v = c[0] * x * x + c[1] * x + c[2];
            line += pad(" " + number_text(v), kAnalogWidths[static_cast<size_t>(k)]);
        }
        line += " ";
        for (int k = 0; k < 5; ++k) {
            // A bit is on when it equals its sense digit, so with sense 0 a received 0 shows the
            // unit and a 1 shows dots.
            const bool on = static_cast<float>(val(mid(log, 40 + k, 1))) == sense[static_cast<size_t>(k)];
            line += pad(on ? units[static_cast<size_t>(5 + k)] : std::string("...    "),
                        kBitWidths[static_cast<size_t>(k)]);
        }
        if (row <= sc.text_rows()) sc.print_at(row++, 1, line, fg);
    }
}

}  // namespace qeva
