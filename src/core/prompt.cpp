#include "core/prompt.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/station.h"
#include "platform/platform.h"
#include "core/prompt_hooks.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kPromptColour = 14;
constexpr double kKeyPoll = 0.05;  // idle wait between looks at the keyboard
constexpr double kMenuWait = 20;
constexpr int kMaxAnswer = 255;  // a typed line, as long as a DOS input line

int rows(const Station& st) {
    return std::max(st.loop.screen_rows, 3);
}

// The next key from the keyboard, or one the serial mouse leaves; "" when none.
std::string next_key(Station& st, Platform& pf) {
    std::string k = pf.keyboard.inkey();
    if (!k.empty()) return k;
    return mouse_key(st, pf);
}

// Thrown by a question answered with Esc inside a dialogue; run_dialogue catches it.
struct DialogueLeft {};

constexpr const char* kEsc = "\x1b";

void leave_on_escape(const Station& st, const std::string& key) {
    if (key == kEsc && st.ui.dialogue_depth > 0) throw DialogueLeft{};
}

// The prompt rows (R-2 to R) as they were: pixels, characters and colours.
struct KeptRows {
    int first = 1;
    Image pixels;
    std::vector<std::string> text;
    std::vector<std::vector<int>> colours;
};

KeptRows keep_rows(Station& st, Platform& pf) {
    Screen& s = pf.screen;
    KeptRows k;
    k.first = rows(st) - 2;
    const int page = s.draw_page();
    for (int r = k.first; r <= k.first + 2; ++r) {
        k.text.push_back(s.text_row(page, r));
        std::vector<int> colours;
        for (int c = 1; c <= 80; ++c) colours.push_back(s.text_colour_at(page, r, c));
        k.colours.push_back(std::move(colours));
    }
    k.pixels = s.get(0, s.row_top(k.first), Screen::kWidth - 1, s.row_bottom(k.first + 2));
    return k;
}

void put_rows_back(Platform& pf, const KeptRows& k) {
    Screen& s = pf.screen;
    for (int i = 0; i < static_cast<int>(k.text.size()); ++i)
        for (int c = 1; c <= 80; ++c)
            s.print_at(k.first + i, c, mid(k.text[static_cast<size_t>(i)], c, 1),
                       k.colours[static_cast<size_t>(i)][static_cast<size_t>(c - 1)]);
    // The pixels last: frames and anything drawn over the rows come back exactly.
    s.put_pset(0, s.row_top(k.first), k.pixels);
}

// wait_for_key without the dialogue's Esc.
std::string key_within(Station& st, Platform& pf, double limit_seconds) {
    const double start = pf.clock.elapsed();
    std::string key;
    for (;;) {
        key = ucase(next_key(st, pf));
        if (!key.empty() || pf.quit_requested) break;
        const double waited = pf.clock.elapsed() - start;
        if (waited > limit_seconds) break;
        pf.clock.idle(std::min(kKeyPoll, limit_seconds - waited + 0.001));
    }
    if (key == "\r") key.clear();
    st.ui.last_command = key;
    return key;
}

bool printable_key(const std::string& k) {
    if (k.size() != 1) return false;
    const unsigned char c = static_cast<unsigned char>(k[0]);
    return c >= 32 && c != 127;
}

}  // namespace

void frame_row(Station&, Platform& pf, int row, int colour) {
    Screen& s = pf.screen;
    s.box(0, s.row_top(row), Screen::kWidth - 1, s.row_bottom(row), colour);
}

std::string wait_for_key(Station& st, Platform& pf, double limit_seconds) {
    std::string key = key_within(st, pf, limit_seconds);
    leave_on_escape(st, key);
    return key;
}

std::string menu_prompt(Station& st, Platform& pf, std::string_view text) {
    const int r = rows(st);
    pf.screen.print_at(r, 1, pad(" " + std::string(text) + " ? _", 80), st.settings.fg_colour);
    frame_row(st, pf, r, kPromptColour);
    std::string key = key_within(st, pf, kMenuWait);
    pf.screen.print_at(r, 1, space(80), st.settings.fg_colour);
    leave_on_escape(st, key);
    return key;
}

void input_prompt(Station& st, Platform& pf) {
    const int r = rows(st) - 2;
    pf.screen.print_at(r, 1, space(79), st.settings.fg_colour);
    frame_row(st, pf, r, kPromptColour);
    pf.screen.locate(r, 2);
}

std::optional<std::string> read_answer_at(Station& st, Platform& pf, int col,
                                          double limit_seconds) {
    const int r = rows(st) - 2;
    const int colour = st.settings.fg_colour;
    // The answer is echoed from the column; a long one shows its tail in what is left. Whatever
    // the row showed there (a default, say) stays until the first key.
    const int answer_col = std::clamp(col, 1, 80);
    const int room = std::max(80 - answer_col, 1);
    std::string answer;
    auto echo = [&] {
        std::string shown = right(answer, room);
        pf.screen.print_at(r, answer_col, pad(shown, room), colour);
        pf.screen.locate(r, std::min(answer_col + length(shown), 80));
    };
    pf.screen.locate(r, answer_col);
    // Packet processing waits while a prompt is up; the operator answers in his own time.
    const double start = pf.clock.elapsed();
    while (!pf.quit_requested) {
        const std::string k = pf.keyboard.inkey();
        if (k.empty()) {
            if (limit_seconds > 0 && pf.clock.elapsed() - start > limit_seconds) break;
            pf.clock.idle(kKeyPoll);
            continue;
        }
        if (k == "\r") return answer;
        if (k == kEsc) {
            leave_on_escape(st, k);
            return std::nullopt;
        }
        if (k == "\b") {
            if (!answer.empty()) answer.pop_back();
        } else if (printable_key(k) && length(answer) < kMaxAnswer) {
            answer += k;
        } else {
            continue;
        }
        echo();
    }
    return std::nullopt;
}

std::string ask(Station& st, Platform& pf, std::string_view question, double limit_seconds) {
    const int r = rows(st) - 2;
    input_prompt(st, pf);
    pf.screen.print_at(r, 2, question, st.settings.fg_colour);
    // The answer is echoed one blank after the question (a question ending in "[1]" or "fd"
    // would otherwise run into it).
    return read_answer_at(st, pf, std::min(3 + length(question), 80), limit_seconds).value_or("");
}

void clear_input_prompt(Station& st, Platform& pf) {
    const int r = rows(st) - 2;
    pf.screen.print_at(r, 1, space(80), st.settings.fg_colour);
    frame_row(st, pf, r, st.settings.bg_colour);
}

void show_message(Station& st, Platform& pf, std::string_view text, int colour) {
    const int r = rows(st) - 1;
    pf.screen.print_at(r, 1, space(80), st.settings.fg_colour);
    pf.screen.print_at(r, 1, left(text, 80), st.settings.fg_colour);
    frame_row(st, pf, r, colour);
}

bool run_dialogue(Station& st, Platform& pf, const std::function<void()>& body) {
    int& depth = st.ui.dialogue_depth;
    const KeptRows kept = keep_rows(st, pf);
    ++depth;
    try {
        body();
    } catch (const DialogueLeft&) {
        --depth;
        if (depth > 0) throw;
        put_rows_back(pf, kept);
        return false;
    } catch (...) {
        --depth;
        throw;
    }
    --depth;
    return true;
}

void beep(Station& st, Platform& pf) {
    // BASIC's BEEP: about 800 Hz for a quarter of a second.
    if (st.settings.quiet == 0) pf.speaker.sound(800, 4.5);
}

}  // namespace qeva
