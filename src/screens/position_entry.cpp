#include "screens/position_entry.h"

#include <cctype>

#include "core/degrees.h"
#include "core/prompt.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "platform/platform.h"
#include "screens/hooked_station.h"
#include "screens/object_commands.h"
#include "screens/report_editor.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kBadFormatShown = 2;

// Columns count from 1. The cast is needed because isdigit is undefined for negative char values.
bool digits(const std::string& text, int col, int n) {
    for (int c = col; c < col + n; ++c)
        if (!std::isdigit(static_cast<unsigned char>(at(text, c)))) return false;
    return true;
}

}  // namespace

bool position_text_ok(const std::string& text) {
    // The length is settled first, so the column tests below all fall inside the text.
    if (length(text) != 18) return false;
    if (!digits(text, 1, 4) || at(text, 5) != '.' || !digits(text, 6, 2)) return false;
    if (at(text, 8) != 'N' && at(text, 8) != 'S') return false;
    if (at(text, 9) != '/') return false;
    if (!digits(text, 10, 5) || at(text, 15) != '.' || !digits(text, 16, 2)) return false;
    if (at(text, 18) != 'E' && at(text, 18) != 'W') return false;
    if (at(text, 10) != '0' && at(text, 10) != '1') return false;
    // Minutes stand in columns 3-4 and 13-14; 3959 passes and 3960 is refused.
    return val(mid(text, 3, 2)) < 60 && val(mid(text, 13, 2)) < 60;
}

std::string filled_position_text(const std::string& text) {
    std::string t = pad(text, 18);
    const std::string zeros = "0000.00N/00000.00W";
    // The hemisphere letters in columns 8 and 18 and the slash in column 9 are not filled: a blank
    // there has no default, and position_text_ok refuses it.
    for (int col = 1; col <= 17; ++col)
        if (col != 8 && col != 9 && at(t, col) == ' ') set_mid(t, col, std::string(1, at(zeros, col)));
    return t;
}

void apply_position_answer(std::string& text, const std::string& answer, bool latitude) {
    if (answer.empty()) return;
    text = pad(text, 18);
    const int first = latitude ? 1 : 10;
    const int width = latitude ? 8 : 9;
    // The zeros stop short of the hemisphere letter, which therefore survives a short answer: 3915
    // over "3911.00N" gives "3915.00N". To change the letter the answer must reach its column, as
    // 3915.00S does.
    set_mid(text, first, latitude ? "0000.00" : "00000.00");
    // An answer longer than its part would run into the other one: the text then grows and is
    // refused as a whole.
    const std::string a = ucase(answer);
    if (length(a) > width) {
        text = left(text, first - 1) + a + mid(text, first + width);
        return;
    }
    set_mid(text, first, a);
}

namespace {

bool ask_position(Station& st, Platform& pf, std::string& text) {
    const std::string original = filled_position_text(text);
    std::string work = original;
    while (!pf.quit_requested) {
        const std::string lat = trim(ask(st, pf, "Latitude (" + left(work, 8) + ")"));
        apply_position_answer(work, lat, true);
        if (pf.quit_requested) break;
        const std::string lon = trim(ask(st, pf, "Longitude (" + mid(work, 10) + ")"));
        apply_position_answer(work, lon, false);
        if (pf.quit_requested) break;
        if (position_text_ok(work)) {
            text = work;
            clear_input_prompt(st, pf);
            return true;
        }
        input_prompt(st, pf);
        pf.screen.print_at(st.loop.screen_rows - 2, 2, "BAD FORMAT! Pse include leading zeros...",
                           st.settings.fg_colour);
        beep(st, pf);
        // The refusal stays in view: the loop idles rather than sleeps blind.
        const double start = pf.clock.elapsed();
        while (!pf.quit_requested && pf.clock.elapsed() - start < kBadFormatShown)
            pf.clock.idle(kBadFormatShown - (pf.clock.elapsed() - start));
        // Nothing typed to a text that cannot be taken: the operator is not correcting it
        // (or has walked away), and the loop must not hold the station for ever.
        if (lat.empty() && lon.empty()) break;
        // The questions come back with the text as the operator left it, so that only the
        // wrong half needs typing again; a text grown past its columns cannot be shown in
        // place and starts again from the default.
        if (length(work) != 18) work = original;
    }
    clear_input_prompt(st, pf);
    return false;
}

void set_own_position(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    MapState& m = st.maps;
    if (!position_entry(st, pf, m.cursor_text)) return;
    t.current = 0;
    std::string rec = pad(t.stations[0], kStationRecord);
    set_mid(rec, 26, m.cursor_text);
    t.pending.record = rec;
    if (report_editor(st, pf, t.pending.record) == "Y") {
        st.settings.default_position = false;
        m.own_position_not_set = false;
        t.current = 0;
        operator_store(st, pf, t.pending.record);
        const float now = static_cast<float>(pf.clock.now());
        t.resend_interval[0] = 5;
        t.next_send[0] = now;
        st.transmit.position_interval = 5;
        st.transmit.next_position_time = now;
        hook_station(st, pf, 0);
    }
    const RecordPosition p = text_to_degrees(t.stations[0]);
    st.settings.ref_lat = p.lat;
    st.settings.ref_lon = p.lon;
}

}  // namespace

bool position_entry(Station& st, Platform& pf, std::string& text) {
    bool taken = false;
    run_dialogue(st, pf, [&] { taken = ask_position(st, pf, text); });
    return taken;
}

void own_position_entry(Station& st, Platform& pf) {
    run_dialogue(st, pf, [&] { set_own_position(st, pf); });
}

}  // namespace qeva
