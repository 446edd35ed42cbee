/*
 * Turns the settings into the 42 lines of the configuration file and back, where the line number
 * alone decides what a line means. initialise_settings comes first, as it sets the defaults and
 * the file name that load_configuration reads. Loading applies line after line over those
 * defaults, and saving builds the same lines in config_lines. Both directions share
 * value_line_fields for the lines made of plain values, while the remaining lines have matching
 * cases in apply_line and config_lines that must be changed together.
 */
#include "core/config_file.h"

#include "core/bounded_read.h"
#include "core/config_items.h"
#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/status_field.h"
#include "core/status_rows.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kConfigLines = 42;
constexpr int kPathLength = 64;
constexpr int kPromptColour = 14;
const char* const kSuspended =
    " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**";

std::string join(std::initializer_list<std::string> items) {
    std::string out;
    for (const std::string& s : items) {
        if (!out.empty()) out += ',';
        out += s;
    }
    return out;
}

std::string num(float v) {
    return config_number(v);
}
std::string txt(const std::string& s) {
    return config_text(s);
}

std::string view_line(const SavedView& v) {
    return num(v.lat) + " " + num(v.lon) + " " + num(v.range);
}

// The fields of every value line in file order. Load and save both walk this one list, so a
// saved file always reads back item for item. S is Settings or const Settings.
template <class S, class Visit>
bool value_line_fields(S& s, int n, Visit&& v) {
    // The order of the visits is the order of the items in the file, so moving or inserting a
    // field changes how existing files are read.
    switch (n) {
        case 4: v(s.tnc_port); v(s.interface_type); break;
        case 5: v(s.aea); v(s.kam); break;
        case 6: v(s.tnc_in_use); v(s.tnc_baud); v(s.sensor_600); break;
        case 10: v(s.line10_text); v(s.hf); break;
        case 11: v(s.gps_on_sensor); v(s.sensor_port); break;
        case 12: v(s.gps_via_tnc); v(s.hsp); v(s.sensor_baud); break;
        case 13: v(s.weather_station); v(s.rain_gauge); break;
        case 14: v(s.df_unit); v(s.klynas); v(s.nmea_output); break;
        case 15: v(s.refresh_period); v(s.gps_tx_period); break;
        case 16: v(s.dgps); v(s.arnav); break;
        case 17:
            for (auto& flag : s.line17) v(flag);
            break;
        case 18: v(s.time_zone); v(s.pc_zulu); v(s.network_only); break;
        case 19: v(s.quiet); v(s.screen_saver); break;
        case 20: v(s.dx_cluster); v(s.morse_wpm); break;
        case 21: v(s.morse_freq_announce); v(s.dx_band_filter); break;
        case 22: v(s.amtor); v(s.mag_variation); v(s.ground_level); break;
        case 23:
            v(s.wx_high); v(s.wx_low); v(s.wx_rain); v(s.wx_wind); v(s.wx_own_entry);
            v(s.wx_range);
            break;
        case 24: v(s.alias); v(s.tall_rows); break;
        case 26: v(s.ref_lat); v(s.ref_lon); break;
        // False tells the caller that nothing was visited and that the line needs a case of its
        // own.
        default: return false;
    }
    return true;
}

// The two overloads let the visitor in config_lines treat numbers and texts alike.
std::string item_text(float v) { return num(v); }
std::string item_text(const std::string& s) { return txt(s); }

// Whole text lines keep what they say; a value line is read item by item.
void apply_line(Station& st, int n, const std::string& line) {
    Settings& s = st.settings;
    StationTables& t = st.tables;
    const std::vector<ConfigItem> v = parse_value_line(line);
    size_t item = 0;
    // The counter moves on with each field visited, so item 0 goes to the first field of the line.
    // A line handled here never reaches the switch.
    if (value_line_fields(s, n, [&](auto& field) { take_item(v, item++, field); })) return;
    switch (n) {
        case 1: {
            std::string own = pad(line, kStationRecord);
            // Columns 11 to 16 get the present receipt time, so the own record does not keep the
            // time it was saved with.
            set_mid(own, 11, 6, left(t.receipt_time, 6));
            t.stations[0] = own;
            st.maps.own_position_not_set = mid(own, 26, 7) == "0000.00";
            break;
        }
        case 2:
            t.heard[0] = pad(line, kHeardRecord);
            break;
        case 3:
            // Any line that does not begin with MAPLIST falls back to the default list.
            s.map_list = left(line, 7) == "MAPLIST" ? line : "MAPLIST.USA";
            break;
        case 7:
            take_item(v, 0, s.view_lat);
            take_item(v, 1, s.view_lon);
            take_item(v, 2, s.view_range);
            // The saved view becomes the current view and also end_view, so all three agree after
            // a load.
            st.maps.centre_lat = s.view_lat;
            st.maps.centre_lon = s.view_lon;
            st.maps.range = s.view_range;
            st.maps.end_view = SavedView{s.view_lat, s.view_lon, s.view_range};
            break;
        case 8:
            s.max_period = static_cast<float>(val(line));
            // Too short a period goes to 1200, not to the limit: 300 becomes 1200, while 600
            // stays.
            if (s.max_period < 600) s.max_period = 1200;
            break;
        case 9:
            s.unproto = line;
            break;
        case 25:
            s.mouse = line;
            break;
        default:
            if (n >= 27 && n <= 38) {
                s.saved_paths[n - 27] = line;
            } else if (n >= 39 && n <= 42) {
                // view_line writes these numbers with blanks between them, not commas, hence the
                // separate parser.
                const std::vector<ConfigItem> nums = parse_number_list(line);
                SavedView& sv = s.saved_views[n - 39];
                take_item(nums, 0, sv.lat);
                take_item(nums, 1, sv.lon);
                take_item(nums, 2, sv.range);
            }
            break;
    }
}

}  // namespace

std::string config_file_name(std::string_view extension) {
    return "\\CFIG68c." + std::string(extension);
}

std::string clean_extension(std::string_view text) {
    // Dot, slash, backslash, colon and blank are absent, so an extension cannot turn the name into
    // another path. Characters are dropped before the cut to three: "A.B/CD" gives "ABC".
    static const std::string kAllowed = "!#$%&'()-@^_`{}~";
    std::string out;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            kAllowed.find(c) != std::string::npos || u >= 128)
            out += c;
    }
    return left(out, 3);
}

void initialise_settings(Station& st, Platform& pf, const std::vector<std::string>& switches) {
    // Drops keys typed before the start, 20 at most, so a key held down cannot keep the program
    // here.
    for (int i = 0; i < 20 && pf.keyboard.pending(); ++i) pf.keyboard.inkey();

    const std::string version = st.settings.version.empty() ? "7.0" : st.settings.version;
    // This wipes all settings, so whatever must survive a start has to be saved before it, as the
    // version is.
    st.settings = Settings{};
    Settings& s = st.settings;
    s.version = version;
    StationTables& t = st.tables;
    // -1 stands for no station, since 0 is the station's own record.
    t.alarm = -1;
    t.tracked = -1;
    t.resend_interval[1] = 8;

    // "/XXX": the three characters after the first "/"; "/B" alone asks for the backup.
    std::string command;
    for (const std::string& sw : switches) command += (command.empty() ? "" : " ") + sw;
    const int slash = instr(command, "/");
    if (slash > 0) {
        // Only the first slash counts: "/HF /B" gives "HF " and so the extension HF, and the
        // second switch is not read.
        const std::string chosen = mid(command, slash + 1, 3);
        if (ucase(chosen) == "B") {
            s.start_from_backup = true;
        } else {
            const std::string ext = clean_extension(rtrim(chosen));
            // A switch with no usable character leaves the default extension in place.
            if (!ext.empty()) s.extension = ext;
        }
    }
    s.config_name = config_file_name(s.extension);

    set_up_text_rows(st, pf);
    rebuild_time_texts(st, pf);
    // Read after set_up_text_rows, so that the notice goes to the bottom row of the screen as set
    // up.
    const int r = st.loop.screen_rows;
    pf.screen.print_at(r, 1, kSuspended, s.fg_colour);
    frame_row(st, pf, r, 12);
    s.saved_paths.fill("*");
}

void apply_config_lines(Station& st, const std::vector<std::string>& lines) {
    // Lines after the 42nd are ignored, and settings whose lines are missing keep their present
    // values.
    const int n = std::min<int>(kConfigLines, static_cast<int>(lines.size()));
    for (int i = 1; i <= n; ++i) apply_line(st, i, lines[i - 1]);
}

void load_configuration(Station& st, Platform& pf) {
    const std::string name = st.settings.config_name;
    st.loop.current_file = name;
    // A missing file throws out of this function before anything is applied; start_up then sees
    // FileNotFound and asks the first-run questions.
    const std::vector<std::string> lines = read_bounded_lines(st, pf, name, kConfigLimits);
    apply_config_lines(st, lines);
    // The lines that were there have been applied by now. The error is raised inside its own
    // guard, so the clock setting below still happens.
    if (static_cast<int>(lines.size()) < kConfigLines) {
        // A short file: the rest stays at the defaults once the handler has seen the end.
        guarded(st, pf, [] { raise(ErrorCode::InputPastEnd, "configuration file ends early"); });
    }
    pf.clock.set_zulu(st.settings.pc_zulu != 0);
}

std::vector<std::string> config_lines(const Station& st) {
    const Settings& s = st.settings;
    const StationTables& t = st.tables;
    std::vector<std::string> out;
    out.reserve(kConfigLines);
    out.push_back(rtrim(t.stations[0]));
    out.push_back(rtrim(t.heard[0]));
    out.push_back(s.map_list);
    // Each number from 4 to 26 adds exactly one line, either through value_line_fields or through
    // a branch below. A number that added none would shift all later lines on the next load.
    for (int n = 4; n <= 26; ++n) {
        std::string line;
        auto add = [&](const auto& field) {
            line += (line.empty() ? "" : ",") + item_text(field);
        };
        if (value_line_fields(s, n, add)) {
            out.push_back(line);
        } else if (n == 7) {
            // This is the view in use now, not view_lat and its fellows, so the next start opens
            // where the map stood when saved.
            out.push_back(
                join({num(st.maps.centre_lat), num(st.maps.centre_lon), num(st.maps.range)}));
        } else if (n == 8) {
            // The words after the number are for people reading the file; apply_line takes only
            // the number through val.
            out.push_back(num(s.max_period) + ", Maximum time period between packets");
        } else if (n == 9) {
            out.push_back(s.unproto);
        } else if (n == 25) {
            out.push_back(s.mouse);
        }
    }
    for (const std::string& p : s.saved_paths) out.push_back(rtrim(left(p, kPathLength)));
    for (const SavedView& v : s.saved_views) out.push_back(view_line(v));
    return out;
}

// The name and extension change before the file is written. If write_lines throws, they stay
// changed, while first_run_unsaved and end_view keep their old values.
void save_configuration(Station& st, Platform& pf) {
    Settings& s = st.settings;
    const int r = st.loop.screen_rows;
    const int colour = s.fg_colour;
    pf.screen.print_at(r - 1, 1,
                       pad(" You may specify a 3 char extension to your CFIG filename so that when "
                           "you",
                           80),
                       colour);
    pf.screen.print_at(r, 1,
                       pad(" invoke QEVA from DOS, you can use a /XXX switch to choose your CFIG "
                           "file.",
                           80),
                       colour);
    frame_row(st, pf, r - 1, kPromptColour);
    frame_row(st, pf, r, kPromptColour);
    std::string answer =
        ask(st, pf, "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (QEV)");
    if (answer.empty()) answer = "QEV";
    // The answer may be typed like the switch: "/WX" becomes "WX".
    if (left(answer, 1) == "/") answer = mid(answer, 2);
    // DOS drops the blanks that pad a short extension, and a path character has no place in it.
    std::string ext = clean_extension(rtrim(pad(answer, 3)));
    // An answer made up only of characters that clean_extension drops ends up as the default too.
    if (ext.empty()) ext = "QEV";
    const int dot = instr(s.config_name, ".");
    // Everything up to and including the dot is kept: "\CFIG68c.QEV" with HF becomes
    // "\CFIG68c.HF".
    s.config_name = (dot > 0 ? left(s.config_name, dot) : "\\CFIG68c.") + ext;
    s.extension = ext;

    input_prompt(st, pf);
    pf.screen.print_at(r - 2, 2, " Saving Config to " + s.config_name + "...", colour);
    st.loop.current_file = s.config_name;
    pf.files.write_lines(s.config_name, config_lines(st));
    s.first_run_unsaved = false;
    st.maps.end_view = SavedView{st.maps.centre_lat, st.maps.centre_lon, st.maps.range};
    show_status_rows(st, pf);
}

// Writes the first-run answers under the current name without asking for an extension. Returns
// true when nothing was waiting to be saved or the write succeeded.
bool keep_first_run_answers(Station& st, Platform& pf) {
    Settings& s = st.settings;
    if (!s.first_run_unsaved) return true;
    st.loop.current_file = s.config_name;
    bool written = false;
    guarded(st, pf, [&] {
        pf.files.write_lines(s.config_name, config_lines(st));
        // Reached only if write_lines did not throw. After a failure the flag first_run_unsaved
        // stays up, so a later call tries again.
        written = true;
    });
    if (written) s.first_run_unsaved = false;
    return written;
}

}  // namespace qeva
