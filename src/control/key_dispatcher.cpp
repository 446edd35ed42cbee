/*
 * Takes at most one key per pass from the key line, the keyboard or an injected key, and runs its
 * command through the tables of key_tables. Upper-casing happens once in dispatch_key, so the
 * tables hold capitals only. Commands run inside guarded, and after_key then does the shared
 * bookkeeping on the screen the command left behind. Passes without a key still finish a delayed
 * cursor read-out and repeat the bulletin notice.
 */
#include "control/key_dispatcher.h"

#include "core/error_handler.h"
#include "control/key_tables.h"
#include "core/prompt.h"
#include "core/station.h"
#include "maps/map_commands.h"
#include "maps/map_cursor.h"
#include "platform/platform.h"
#include "tnc/view_ring.h"
#include "screens/on_screen_help.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kCatchUp = 0.1;
constexpr double kBulletinEvery = 10;

bool saved_view_digit(const std::string& key) {
    return key == "1" || key == "3" || key == "5" || key == "7" || key == "9";
}

// A read-out left undone while keys came quickly is finished once they have stopped.
void cursor_catch_up(Station& st, Platform& pf) {
    MapState& m = st.maps;
    if (!m.readout_pending || st.screen_name != "MAP") return;
    // The read-out waits for more than 0.1 second without a key; until then the pending flag stays
    // up for a later pass.
    if (pf.clock.elapsed() - st.ui.last_key_time <= kCatchUp) return;
    m.readout_pending = false;
    cursor_readout(st, pf);
}

// Runs after the command, so screen_name is already the new screen. Leaving the map therefore
// drops the hooked station, and a command that needs the hook has to use it before returning.
void after_key(Station& st, Platform& pf, const std::string& key) {
    UiState& ui = st.ui;
    ui.last_key_time = pf.clock.elapsed();
    if (ui.netcon_pointer != 0) show_message(st, pf, kNetconCaution, 12);
    if (st.screen_name != "MAP") {
        st.tables.hooked = -1;
        st.maps.borders_display = BordersDisplay::Off;
        st.settings.call_labels = true;
    }
    if (st.screen_name == "VIEW") view_screen(st, pf, false);
    // Up and Down step the on-screen help, and F1 may have just switched it on.
    const bool keeps_help = key.size() == 2 && (key[1] == keys::kUp || key[1] == keys::kDown ||
                                                key[1] == keys::kF1);
    if (!keeps_help) end_on_screen_help(st);
    new_bulletin_notice(st, pf);
}

}  // namespace

void new_bulletin_notice(Station& st, Platform& pf) {
    UiState& ui = st.ui;
    if (!ui.new_bulletin) return;
    const double now = pf.clock.elapsed();
    if (now - ui.bulletin_notice_time < kBulletinEvery) return;
    ui.bulletin_notice_time = now;
    Screen& sc = pf.screen;
    const std::string text = kBulletinNotice;
    sc.print_at(1, 18, text, st.settings.fg_colour);
    // The box is in pixels, 8 to a character: column 18 starts at 8 * 17 = 136, and the 25
    // characters of the notice end at 8 * 42 - 1 = 335.
    sc.box(8 * 17, sc.row_top(1), 8 * (17 + length(text)) - 1, sc.row_bottom(1), 13);
    if (st.settings.quiet == 0) {
        pf.speaker.sound(200, 3);
        pf.speaker.sound(700, 3);
        pf.speaker.sound(1500, 3);
    }
}

void dispatch_key(Station& st, Platform& pf, const std::string& raw) {
    const std::string key = ucase(raw);
    st.ui.last_command = key;
    // A command that fails is reported by the central handler; the key's bookkeeping still runs.
    if (key.size() == 1) {
        guarded(st, pf, [&] {
            // The odd digits have no entry in the character table, so one_char_command does
            // nothing more for them; 2, 4, 6 and 8 are cursor steps there.
            if (saved_view_digit(key)) redraw_at_saved_view(st, pf, key[0] - '0');
            one_char_command(st, pf, key);
        });
    } else if (key.size() == 2 && key[0] == '\0') {
        guarded(st, pf, [&] {
            if (!paging_command(st, pf, key[1])) extended_command(st, pf, key[1]);
        });
    }
    after_key(st, pf, key);
    // Cleared only after one-character keys, so the text of an extended key stays in last_command
    // until the next key.
    if (key.size() == 1) st.ui.last_command.clear();
    st.loop.key_line.clear();
}

void key_dispatcher(Station& st, Platform& pf) {
    LoopState& lp = st.loop;
    UiState& ui = st.ui;
    cursor_catch_up(st, pf);
    if (lp.key_line.empty()) lp.key_line = pf.keyboard.inkey();
    // An injected key takes precedence over the key line and is cleared as it is taken, so it runs
    // once.
    if (!ui.injected_key.empty()) {
        lp.key_line = ui.injected_key;
        ui.injected_key.clear();
    }
    // The new-bulletin notice comes back while the operator is away from the keys too.
    if (lp.key_line.empty()) {
        new_bulletin_notice(st, pf);
        return;
    }
    const std::string key = lp.key_line;
    dispatch_key(st, pf, key);
}

}  // namespace qeva
