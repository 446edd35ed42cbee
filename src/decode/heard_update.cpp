#include "decode/heard_update.h"

#include <string_view>
#include <utility>

#include "core/beacon_log_append.h"
#include "core/station.h"
#include "decode/decode_hooks.h"
#include "platform/platform.h"
#include "tnc/traffic_line.h"
#include "transmit/morse.h"
#include "util/text.h"

namespace qeva {

void heard_table_update(Station& st, Platform& pf, const PacketLine& p,
                        const std::string& heard_key, int received_length) {
    auto& ds = st.decode;
    auto& t = st.tables;
    int h = static_cast<int>(t.heard_current);
    if (h <= 0 || h >= kHeardSlots || !ds.heard_update) return;

    // Compare the text as the record will hold it: cut to its columns and without trailing
    // blanks, the way the stored record is read back.
    const std::string_view stored_text = rtrim_view(left_view(ds.latest_text, kHeardRecord - 17));
    int n = received_length - p.colon;
    if (n > length(stored_text)) n = length(stored_text);
    const std::string_view old_text = rtrim_view(mid_view(rtrim_view(std::as_const(t).heard[h]), 18));
    if (n >= 0 && right_view(stored_text, n) == right_view(old_text, n) && (n > 0 || old_text.empty())) {
        ds.same_text = true;
    }

    st.tnc.disposition = "BCN:";
    // The key blank-padded to its ten columns, then the receipt time and the text.
    constexpr std::string_view kTenBlanks = "          ";
    const std::string_view key = left_view(heard_key, 10);
    assign_pad_concat(t.heard[h], kHeardRecord,
                      {key, kTenBlanks.substr(0, 10 - key.size()), t.receipt_time, ds.latest_text});

    const auto& s = st.settings;
    if ((!s.other_packets() || s.grid_square) && s.dx_cluster == 0 && !ds.same_text) {
        append_beacon_log(st, t.heard[h]);
        if (s.morse_announce) {
            show_traffic_line(st, pf, 6, t.heard[h]);
            send_morse(st, pf, "de " + left(t.heard[h], 9) + rtrim(mid(t.heard[h], 25)));
        }
        st.tnc.disposition = "New:";
        if (s.quiet == 0) pf.speaker.sound(1200, 3);
    }
    if (!ds.same_text) show_heard_activity(st, pf, h);
    if (mid_view(std::as_const(t).heard[h], 18, 2) == "T#" && st.screen_name == "TLM") telemetry_page(st, pf, false);
}

}  // namespace qeva
