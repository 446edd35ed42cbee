#include "platform/draw_string.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "platform/screen.h"

namespace qeva {

namespace {

// Pen positions stay well inside int so that no move can overflow.
constexpr long long kPenLimit = 1LL << 28;
constexpr long long kNumberLimit = 1LL << 30;

int clamp_pen(double v) {
    if (!(v > -kPenLimit)) return static_cast<int>(-kPenLimit);  // also NaN
    if (v > kPenLimit) return static_cast<int>(kPenLimit);
    return static_cast<int>(std::lround(v));
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

class Turtle {
public:
    Turtle(std::string_view s, TurtleState& t, Screen& screen) : s_(s), t_(t), screen_(screen) {}

    void run() {
        while (skip_blanks(), i_ < s_.size()) {
            char c = upper(s_[i_++]);
            switch (c) {
                case 'B': no_draw_ = true; break;
                case 'N': go_back_ = true; break;
                case 'U': step(0, -1); break;
                case 'D': step(0, 1); break;
                case 'L': step(-1, 0); break;
                case 'R': step(1, 0); break;
                case 'E': step(1, -1); break;
                case 'F': step(1, 1); break;
                case 'G': step(-1, 1); break;
                case 'H': step(-1, -1); break;
                case 'M': move(); break;
                case 'C':
                    if (auto n = number()) t_.colour = static_cast<int>(*n);
                    break;
                case 'T':
                    skip_blanks();
                    if (i_ < s_.size() && upper(s_[i_]) == 'A') {
                        ++i_;
                        if (auto n = number()) t_.angle = std::fmod(static_cast<double>(*n), 360.0);
                    }
                    break;
                case 'A':
                    if (auto n = number(); n && *n >= 0 && *n <= 3) t_.angle = 90.0 * static_cast<double>(*n);
                    break;
                case 'S':
                    if (auto n = number(); n && *n >= 1 && *n <= 255) t_.scale = static_cast<int>(*n);
                    break;
                case 'P': paint(); break;
                default: break;  // unknown letters and stray characters are skipped
            }
        }
    }

private:
    void skip_blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == ';' || s_[i_] == '\t')) ++i_;
    }

    bool sign_follows() {
        skip_blanks();
        return i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-');
    }

    // An optionally signed whole number; nothing (and only the sign consumed) when no digit follows.
    std::optional<long long> number() {
        skip_blanks();
        bool negative = false;
        if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) negative = s_[i_++] == '-';
        skip_blanks();
        if (i_ >= s_.size() || s_[i_] < '0' || s_[i_] > '9') return std::nullopt;
        long long v = 0;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
            if (v < kNumberLimit) v = v * 10 + (s_[i_] - '0');
            ++i_;
        }
        if (v > kNumberLimit) v = kNumberLimit;
        return negative ? -v : v;
    }

    // A screen offset turned by the angle (counter-clockwise on a screen whose y grows down) and
    // scaled.
    void relative(double dx, double dy) {
        double k = t_.scale / 4.0;
        double a = t_.angle;
        double c, s;
        if (a == 0) c = 1, s = 0;
        else if (a == 90 || a == -270) c = 0, s = 1;
        else if (a == 180 || a == -180) c = -1, s = 0;
        else if (a == 270 || a == -90) c = 0, s = -1;
        else c = std::cos(a * std::numbers::pi / 180.0), s = std::sin(a * std::numbers::pi / 180.0);
        double rx = (dx * c + dy * s) * k, ry = (dy * c - dx * s) * k;
        go_to(clamp_pen(t_.x + rx), clamp_pen(t_.y + ry));
    }

    void step(int ux, int uy) {
        long long n = number().value_or(1);
        relative(static_cast<double>(ux) * static_cast<double>(n),
                 static_cast<double>(uy) * static_cast<double>(n));
    }

    void move() {
        bool rel = sign_follows();
        auto x = number();
        skip_blanks();
        if (!x || i_ >= s_.size() || s_[i_] != ',') return reset_prefixes();
        ++i_;
        auto y = number();
        if (!y) return reset_prefixes();
        if (rel) relative(static_cast<double>(*x), static_cast<double>(*y));
        else go_to(clamp_pen(static_cast<double>(*x)), clamp_pen(static_cast<double>(*y)));
    }

    void paint() {
        auto fill = number();
        skip_blanks();
        if (!fill || i_ >= s_.size() || s_[i_] != ',') return;
        ++i_;
        if (auto border = number())
            screen_.paint(t_.x, t_.y, static_cast<int>(*fill), static_cast<int>(*border));
    }

    void go_to(int x, int y) {
        if (!no_draw_) screen_.line(t_.x, t_.y, x, y, t_.colour);
        if (!go_back_) t_.x = x, t_.y = y;
        reset_prefixes();
    }

    void reset_prefixes() { no_draw_ = go_back_ = false; }

    std::string_view s_;
    size_t i_ = 0;
    TurtleState& t_;
    Screen& screen_;
    bool no_draw_ = false, go_back_ = false;
};

}  // namespace

void run_turtle(std::string_view commands, TurtleState& turtle, Screen& screen) {
    Turtle(commands, turtle, screen).run();
}

}  // namespace qeva
