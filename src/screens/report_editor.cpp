/*
 * Completes a position record through questions on the prompt line. The work is done on a padded
 * copy: the symbol is chosen first, and its code in column 44 decides whether course and speed, an
 * area shape or a DF bearing is asked for. Comment and time follow, and the caller's record is
 * replaced after a final yes. The copy is shown again as the answers change it, and the comment
 * column moves along with the extension that was entered.
 */
#include "screens/report_editor.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/prompt.h"
#include "core/station.h"
#include "maps/station_extension.h"
#include "maps/symbol_picker.h"
#include "platform/platform.h"
#include "sensors/df_entry.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kConfirmTries = 99;
constexpr int kMaxSize = 99;

// At least 3, so that the rows counted up from the bottom stay on the screen.
int rows_of(const Station& st) { return std::max(st.loop.screen_rows, 3); }

// The record being edited, on the row below the prompt line.
void show_working(Station& st, Platform& pf, const std::string& rec, int frame = 11) {
    const int r = rows_of(st) - 1;
    pf.screen.print_at(r, 1, pad(" POS: " + left(rec, 74), 80), st.settings.fg_colour);
    frame_row(st, pf, r, frame);
}

// Asks until the answer is empty (keep) or 1-3 digits.
std::string ask_digits(Station& st, Platform& pf, const std::string& question) {
    for (;;) {
        const std::string a = trim(ask(st, pf, question));
        if (a.empty() || pf.quit_requested) return "";
        const std::string d = three_digits(a);
        if (!d.empty()) return d;
        beep(st, pf);
    }
}

// The area shapes by key: the shape digit of the area symbol's drawing.
struct AreaShape {
    const char* key;
    int shape;
};

constexpr AreaShape kAreaShapes[] = {{"B", 4}, {"C", 0}, {"L", 1}, {"T", 3}};
constexpr int kLineShape = 1;

// The size grows with the square root of the offset in degrees: 1 degree gives sqrt(1501), cut to
// 38, and no offset gives 1. From about 6.53 degrees on the result is held at 99, which keeps it
// to two digits.
int area_size(float delta) {
    const int n = static_cast<int>(std::floor(std::sqrt(std::fabs(delta) * 1500 + 1)));
    return std::min(n, kMaxSize);
}

std::string two_digit_text(int n) { return zero_pad(n, 2); }

// Takes the area's size from the cursor's distance to the map centre, so the operator has to place
// the cursor before starting the report. Shape, height, colour and width then fill columns 45-51.
void area_object(Station& st, Platform& pf, std::string& rec) {
    const MapState& m = st.maps;
    const int x = area_size(m.cursor_lon - m.centre_lon);
    const int y = area_size(m.cursor_lat - m.centre_lat);
    if (x >= kMaxSize || y >= kMaxSize) {
        const int r = rows_of(st) - 1;
        pf.screen.print_at(r, 1, pad("WARNING:  Size truncated to 400 miles. ", 80),
                           st.settings.fg_colour);
        frame_row(st, pf, r, 14);
        beep(st, pf);
    }
    // -1 marks a shape not yet chosen. Unknown keys beep and ask again, and after 99 tries or a
    // quit request the shape falls back to 0, the circle.
    int shape = -1;
    for (int tries = 0; shape < 0 && tries < kConfirmTries && !pf.quit_requested; ++tries) {
        const std::string k = menu_prompt(st, pf, "Type of AREA:  Box, Circle, Line, or Triangle");
        for (const AreaShape& a : kAreaShapes)
            if (k == a.key) shape = a.shape;
        if (shape < 0) beep(st, pf);
    }
    if (shape < 0) shape = 0;
    // A line is not asked about filling; its digit tells the direction instead, 1 or 6.
    if (shape == kLineShape) {
        // West is positive: a line to a cursor west of the centre.
        if (m.cursor_lon > m.centre_lon) shape = 6;
    } else if (menu_prompt(st, pf, "Fill it with color? (Y/N) (N)") == "Y") {
        // Filled shapes are the open ones plus 5: circle 5, triangle 8, box 9. The result must
        // stay a single digit, or the columns after it would shift.
        shape += 5;
    }
    const std::string shape_text = std::to_string(shape) + two_digit_text(y);
    std::string colour = trim(ask(st, pf, "Select color.  (0 to 8 are dim, 9 to 15 are bright)"));
    const bool number = !colour.empty() && length(colour) <= 2 &&
                        std::all_of(colour.begin(), colour.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
                        val(colour) <= 15;
    // An answer that is empty, not a number or above 15 becomes colour 5. One digit gets a "/" in
    // front, so the colour fills two columns either way.
    if (!number) colour = "5";
    if (length(colour) == 1) colour = "/" + colour;
    // Seven characters, for example "912/538" for a filled box of height 12, colour 5 and width
    // 38.
    set_mid(rec, 45, shape_text + colour + two_digit_text(x));
}

}  // namespace

std::string three_digits(const std::string& answer) {
    if (answer.empty() || length(answer) > 3) return "";
    for (char c : answer)
        if (!std::isdigit(static_cast<unsigned char>(c))) return "";
    return right("000" + answer, 3);
}

void apply_day_time(std::string& record, const std::string& answer, const std::string& own_stamp) {
    if (answer.empty()) {
        // The own stamp's first character is skipped, as column 18 already holds the record's own
        // mark.
        set_mid(record, 19, mid(own_stamp, 2));
    } else if (answer == "S" || answer == "s") {
        return;
    } else if (right(answer, 1) == "z" || right(answer, 1) == "Z") {
        set_mid(record, 19, right("000000" + answer, 7));
    } else {
        // Six characters end at column 24, so the character in column 25 stays as it was; the zulu
        // form above writes seven and replaces it.
        set_mid(record, 19, right("000000" + answer, 6));
    }
}

namespace {

// Changes a copy throughout, so leaving at an earlier question or answering no keeps the caller's
// record intact.
std::string edit_report(Station& st, Platform& pf, std::string& record) {
    std::string rec = pad(record, kStationRecord);
    set_mid(rec, 11, st.tables.receipt_time);
    show_working(st, pf, rec);

    const std::string symbol = pick_symbol(st, pf);
    if (!symbol.empty()) set_mid(rec, 44, left(symbol, 1));
    show_working(st, pf, rec);
    // Read after the symbol has been picked, because the code steers the questions below and the
    // reading of the existing extension.
    const char code = at(rec, 44);
    const StationExtension ext = station_extension(rec, code);
    int comment_col = ext.comment_column;

    if (code != 'l') {
        const std::string course = ask_digits(st, pf, "Enter new COURSE (" + ext.course + ")");
        if (!course.empty()) {
            // The course takes columns 45-47 and its slash 48. The speed below rewrites that slash
            // and ends with one in 52, so a comment can start at 53. If one answer is empty, the
            // old characters of that half remain.
            set_mid(rec, 45, course + "/");
            comment_col = 53;
            show_working(st, pf, rec);
        }
        const std::string speed = ask_digits(st, pf, "Enter new SPEED  (" + ext.speed + ")");
        if (!speed.empty()) {
            set_mid(rec, 48, "/" + speed + "/");
            comment_col = 53;
            show_working(st, pf, rec);
        }
    } else {
        area_object(st, pf, rec);
        comment_col = 53;
        show_working(st, pf, rec);
    }
    if (code == '\\') {
        enter_df_bearing(st, pf, rec);
        // Brought back to full record length before the column writes that follow; a direction
        // finder's comment starts at 61, behind its bearing data.
        rec = pad(rec, kStationRecord);
        comment_col = 61;
        show_working(st, pf, rec);
    }

    std::string question = "Enter new / modified comments ";
    if (code == '\\') question += "for  this  Direction Finder? ";
    else if (comment_col > 45) question += "(or hit CR if same)? ";
    else question += "(or hit CR)? ";
    const std::string comment = ask(st, pf, question);
    if (!comment.empty()) {
        // A comment starting with "PHG" is itself an extension and so goes to column 45, over a
        // course and speed.
        if (left(comment, 3) == "PHG") comment_col = 45;
        // The blanks behind the comment wipe out the tail of a longer earlier one.
        set_mid(rec, comment_col, comment + space(37));
        show_working(st, pf, rec);
    }

    const std::string when = trim(ask(st, pf,
        "Enter DAY-TIME (DDHHMM). ENTER if now, S if SAME, (end with z if ZULU)? "));
    apply_day_time(rec, when, st.tables.own_stamp);
    show_working(st, pf, rec);

    // Other answers beep and ask again, up to 99 times; running out of tries or a quit request
    // ends as "N".
    for (int tries = 0; tries < kConfirmTries && !pf.quit_requested; ++tries) {
        const std::string a = ucase(trim(ask(st, pf, "New position report correct and accurate (y/n)")));
        if (a == "Y") {
            record = rec;
            clear_input_prompt(st, pf);
            return "Y";
        }
        // Enter, Esc or a prompt left alone is a no: nobody is held in the question.
        if (a == "N" || a.empty()) break;
        beep(st, pf);
    }
    clear_input_prompt(st, pf);
    return "N";
}

}  // namespace

std::string report_editor(Station& st, Platform& pf, std::string& record) {
    std::string answer;
    // Left with Esc: neither yes nor no, and the record as it was.
    if (!run_dialogue(st, pf, [&] { answer = edit_report(st, pf, record); })) return "";
    return answer;
}

}  // namespace qeva
