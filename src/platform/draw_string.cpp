/*
 * Interprets drawing strings in two stages: Parser reads the text and calls a sink for each
 * command, and Pen turns those calls into lines and paints on a target. With a Pen as the sink the
 * string is drawn at once; with Compiler it becomes a list of TurtleOps that run_op later replays
 * into a Pen. Compiling also replays suitable lists into a LineRecorder to make a stamp, which
 * run_turtle can put down without running the moves. The caller's TurtleState carries pen, colour,
 * angle and scale from one string to the next, so both ways of drawing must leave it the same.
 */
#include "platform/draw_string.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "platform/raster.h"
#include "platform/screen.h"

namespace qeva {

namespace {

// Pen positions stay well inside int so that no move can overflow.
constexpr long long kPenLimit = 1LL << 28;
// The largest size of a parsed number. It fits an int, which the casts for colours and paint rely
// on, and leaves room in long long for the turn and scale sums.
constexpr long long kNumberLimit = 1LL << 30;
// A stamp covers at most this many pixels from the pen in x or y.
constexpr int kStampReach = 1024;
// Part numbers are stored in a uint8_t scratch page where 0 means untouched, which leaves 1 to
// 255.
constexpr size_t kStampColours = 255;

// The limits are applied before lround, so the result fits an int. Halves round away from zero:
// 2.5 gives 3 and -2.5 gives -3.
int clamp_pen(double v) {
    if (!(v > -kPenLimit)) return static_cast<int>(-kPenLimit);  // also NaN
    if (v > kPenLimit) return static_cast<int>(kPenLimit);
    return static_cast<int>(std::lround(v));
}

// The same for a whole number: what clamp_pen gives for it as a double.
int clamp_pen(long long v) {
    if (v <= -kPenLimit) return static_cast<int>(-kPenLimit);
    if (v > kPenLimit) return static_cast<int>(kPenLimit);
    return static_cast<int>(v);
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Carries out moves on a target (a screen, or a recorder of lines): the pen, colour, angle and
// scale of the turtle, and the prefixes of each move.
template <typename Target>
class Pen {
public:
    Pen(TurtleState& t, Target& target) : t_(t), target_(target) {}

    // A screen offset turned by the angle (counter-clockwise on a screen whose y grows down) and
    // scaled.
    void relative(long long dx, long long dy, bool no_draw, bool go_back) {
        // The angle can be compared exactly because the parser sets only whole degrees. TA keeps
        // its sign, so each quarter turn except 0 has two spellings, such as 90 and -270. At 90,
        // U5 arrives as (0, -5) and becomes (-5, 0), a move to the left.
        const double a = t_.angle;
        int c, s;  // the turn of the right angles, exact
        if (a == 0) c = 1, s = 0;
        else if (a == 90 || a == -270) c = 0, s = 1;
        else if (a == 180 || a == -180) c = -1, s = 0;
        else if (a == 270 || a == -90) c = 0, s = -1;
        else return turned(static_cast<double>(dx), static_cast<double>(dy), no_draw, go_back);
        // A scale that is no multiple of 4 can give fractions: at scale 6 a count of 3 is 4.5
        // pixels, which from x = 10 ends at 14.5 and rounds to 15.
        if (t_.scale % 4 != 0)
            return scaled(static_cast<double>(dx), static_cast<double>(dy), c, s, no_draw, go_back);
        // Whole numbers all the way: the same pixels as the sums in doubles, which are exact here.
        const long long k = t_.scale / 4;
        const long long rx = (dx * c + dy * s) * k, ry = (dy * c - dx * s) * k;
        go_to(clamp_pen(t_.x + rx), clamp_pen(t_.y + ry), no_draw, go_back);
    }

    // Angle and scale do not apply to a move to a fixed point.
    void absolute(long long x, long long y, bool no_draw, bool go_back) {
        go_to(clamp_pen(static_cast<double>(x)), clamp_pen(static_cast<double>(y)), no_draw, go_back);
    }

    void colour(int c) { t_.colour = c; }
    void angle(double a) { t_.angle = a; }
    void scale(int s) { t_.scale = s; }
    void paint(int fill, int border) { target_.paint(t_.x, t_.y, fill, border); }

private:
    // The products here are multiples of a quarter, which doubles hold exactly, so the only
    // rounding is the one in clamp_pen.
    void scaled(double dx, double dy, int c, int s, bool no_draw, bool go_back) {
        const double k = t_.scale / 4.0;
        const double rx = (dx * c + dy * s) * k, ry = (dy * c - dx * s) * k;
        go_to(clamp_pen(t_.x + rx), clamp_pen(t_.y + ry), no_draw, go_back);
    }

    // At angle 45 and scale 4, R10 gives about (7.07, -7.07), so from (0, 0) the pen goes to (7,
    // -7). The pen is kept in whole pixels, so the rounding of one move carries into the start of
    // the next.
    void turned(double dx, double dy, bool no_draw, bool go_back) {
        const double k = t_.scale / 4.0;
        const double r = t_.angle * std::numbers::pi / 180.0;
        const double c = std::cos(r), s = std::sin(r);
        const double rx = (dx * c + dy * s) * k, ry = (dy * c - dx * s) * k;
        go_to(clamp_pen(t_.x + rx), clamp_pen(t_.y + ry), no_draw, go_back);
    }

    // The line must be drawn before the pen is updated, since it starts at the old position. With
    // both flags set the move has no effect.
    void go_to(int x, int y, bool no_draw, bool go_back) {
        if (!no_draw) target_.line(t_.x, t_.y, x, y, t_.colour);
        if (!go_back) t_.x = x, t_.y = y;
    }

    // A reference to the caller's state: what a string sets stays in force after this Pen is gone.
    TurtleState& t_;
    Target& target_;
};

struct ScreenTarget {
    Screen& screen;
    void line(int x1, int y1, int x2, int y2, int colour) { screen.line(x1, y1, x2, y2, colour); }
    void paint(int x, int y, int fill, int border) { screen.paint(x, y, fill, border); }
};

// Reads a drawing string and hands each command to the sink: the Pen itself, or a compiler
// that keeps the commands as a program.
template <typename Sink>
class Parser {
public:
    Parser(std::string_view s, Sink& sink) : s_(s), sink_(sink) {}

    void run() {
        // Blanks are skipped before the length test, so trailing blanks or semicolons end the loop
        // instead of being read as a command.
        while (skip_blanks(), i_ < s_.size()) {
            char c = upper(s_[i_++]);
            switch (c) {
                // The prefixes wait for the next move and survive other commands in between: in
                // "BC4U5" the U5 is still not drawn.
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
                    if (auto n = number()) sink_.colour(static_cast<int>(*n));
                    break;
                case 'T':
                    skip_blanks();
                    if (i_ < s_.size() && upper(s_[i_]) == 'A') {
                        ++i_;
                        // fmod keeps the sign, so -450 becomes -90. A T without an A does nothing,
                        // and the character after it is read as a command of its own.
                        if (auto n = number()) sink_.angle(std::fmod(static_cast<double>(*n), 360.0));
                    }
                    break;
                case 'A':
                    // A value out of range is read and dropped, leaving the angle as it was; S
                    // below treats its value the same way.
                    if (auto n = number(); n && *n >= 0 && *n <= 3) sink_.angle(90.0 * static_cast<double>(*n));
                    break;
                case 'S':
                    if (auto n = number(); n && *n >= 1 && *n <= 255) sink_.scale(static_cast<int>(*n));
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
        // Blanks may stand before the sign and between sign and digits, so "U - 5" reads as -5.
        skip_blanks();
        bool negative = false;
        if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) negative = s_[i_++] == '-';
        skip_blanks();
        if (i_ >= s_.size() || s_[i_] < '0' || s_[i_] > '9') return std::nullopt;
        long long v = 0;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
            // Digits past the limit are still consumed, or they would be left over as stray
            // characters. For 99999999999, v stops growing at 9999999999 and is then cut to
            // 1073741824.
            if (v < kNumberLimit) v = v * 10 + (s_[i_] - '0');
            ++i_;
        }
        if (v > kNumberLimit) v = kNumberLimit;
        return negative ? -v : v;
    }

    void step(int ux, int uy) {
        // A letter without a count moves by 1, and a negative count reverses the direction: U-5
        // goes down 5.
        const long long n = number().value_or(1);
        sink_.relative(ux * n, uy * n, no_draw_, go_back_);
        reset_prefixes();
    }

    void move() {
        // This has to be asked before number() consumes the sign. Only the sign of x decides:
        // M+5,-3 is an offset, while M5,-3 is a point.
        bool rel = sign_follows();
        auto x = number();
        skip_blanks();
        // An incomplete move is dropped along with its prefixes, so they cannot leak into a later
        // move. Reading goes on from where the parse stopped.
        if (!x || i_ >= s_.size() || s_[i_] != ',') return reset_prefixes();
        ++i_;
        auto y = number();
        if (!y) return reset_prefixes();
        if (rel) sink_.relative(*x, *y, no_draw_, go_back_);
        else sink_.absolute(*x, *y, no_draw_, go_back_);
        reset_prefixes();
    }

    void paint() {
        auto fill = number();
        skip_blanks();
        // Without a comma and a border nothing is painted. Waiting B and N prefixes are kept for
        // the next move either way.
        if (!fill || i_ >= s_.size() || s_[i_] != ',') return;
        ++i_;
        if (auto border = number()) sink_.paint(static_cast<int>(*fill), static_cast<int>(*border));
    }

    void reset_prefixes() { no_draw_ = go_back_ = false; }

    std::string_view s_;
    size_t i_ = 0;
    Sink& sink_;
    bool no_draw_ = false, go_back_ = false;
};

// Keeps what the parser reads as a program.
struct Compiler {
    // The methods mirror those of Pen by name and arguments, so Parser can drive either one.
    // Values are stored as parsed; angle, scale and pen limits come in only at replay.
    std::vector<TurtleOp>& ops;
    void relative(long long dx, long long dy, bool no_draw, bool go_back) {
        ops.push_back({TurtleOp::kRelative, no_draw, go_back, dx, dy, 0});
    }
    void absolute(long long x, long long y, bool no_draw, bool go_back) {
        ops.push_back({TurtleOp::kAbsolute, no_draw, go_back, x, y, 0});
    }
    void colour(int c) { ops.push_back({TurtleOp::kColour, false, false, c, 0, 0}); }
    void angle(double a) { ops.push_back({TurtleOp::kAngle, false, false, 0, 0, a}); }
    void scale(int s) { ops.push_back({TurtleOp::kScale, false, false, s, 0, 0}); }
    void paint(int fill, int border) { ops.push_back({TurtleOp::kPaint, false, false, fill, border, 0}); }
};

template <typename Target>
void run_op(const TurtleOp& op, Pen<Target>& pen) {
    // The reverse of Compiler: the casts bring back values that were ints before they were stored
    // as long long.
    switch (op.kind) {
        case TurtleOp::kRelative: pen.relative(op.a, op.b, op.no_draw, op.go_back); break;
        case TurtleOp::kAbsolute: pen.absolute(op.a, op.b, op.no_draw, op.go_back); break;
        case TurtleOp::kColour: pen.colour(static_cast<int>(op.a)); break;
        case TurtleOp::kAngle: pen.angle(op.angle); break;
        case TurtleOp::kScale: pen.scale(static_cast<int>(op.a)); break;
        case TurtleOp::kPaint: pen.paint(static_cast<int>(op.a), static_cast<int>(op.b)); break;
    }
}

// The lines a program draws from a pen at (0, 0).
struct LineRecorder {
    struct Line {
        int x1, y1, x2, y2, colour;
    };
    std::vector<Line> lines;
    void line(int x1, int y1, int x2, int y2, int colour) { lines.push_back({x1, y1, x2, y2, colour}); }
    void paint(int, int, int, int) {}
};

// The pixels of the program's lines, each with the colour drawn last on it: the lines are drawn
// on a scratch page of part numbers, just as the screen would draw them.
std::optional<TurtleStamp> stamp_of(const std::vector<TurtleOp>& ops) {
    // An absolute move, a paint, or a change of angle or scale makes the result depend on more
    // than the offset from the pen, so such a program gets no stamp.
    for (const TurtleOp& op : ops)
        if (op.kind != TurtleOp::kRelative && op.kind != TurtleOp::kColour) return std::nullopt;
    // Lines drawn before the first C carry kTurtleColour, to be replaced by the real colour when
    // the stamp is used. No parsed colour can equal it, as numbers end at -kNumberLimit.
    TurtleState t{0, 0, TurtleStamp::kTurtleColour, 0, 4};
    LineRecorder recorder;
    Pen<LineRecorder> pen(t, recorder);
    long long reach = 0;
    for (const TurtleOp& op : ops) {
        // At angle 0 and scale 4 the sum is exactly where the move lands. It is checked before the
        // move runs and counts B and N moves too, so the scratch page never exceeds 2049 by 2049
        // pixels.
        if (op.kind == TurtleOp::kRelative)
            reach = std::max({reach, std::llabs(t.x + op.a), std::llabs(t.y + op.b)});
        if (reach > kStampReach) return std::nullopt;
        run_op(op, pen);
    }

    TurtleStamp stamp;
    // For "U3C4R2" the end offset is (2, -3), the end colour 4 and the reach 3.
    stamp.end_dx = t.x, stamp.end_dy = t.y;
    stamp.end_colour = t.colour;
    stamp.reach = static_cast<int>(reach);
    // A program that only sets colours or moves with B still gets a stamp: no parts, just the end
    // state.
    if (recorder.lines.empty()) return stamp;

    // The box starts as the pen's own pixel, so left and top are at most 0 and subtracting them
    // makes every scratch coordinate non-negative.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& l : recorder.lines) {
        left = std::min({left, l.x1, l.x2}), right = std::max({right, l.x1, l.x2});
        top = std::min({top, l.y1, l.y2}), bottom = std::max({bottom, l.y1, l.y2});
        auto known = std::find_if(stamp.parts.begin(), stamp.parts.end(),
                                  [&](const TurtleStamp::Part& p) { return p.colour == l.colour; });
        if (known == stamp.parts.end()) {
            if (stamp.parts.size() == kStampColours) return std::nullopt;
            stamp.parts.push_back({l.colour, {}});
        }
    }
    const int width = right - left + 1, height = bottom - top + 1;
    std::vector<uint8_t> scratch(static_cast<size_t>(width) * height, 0);
    RasterPage page{scratch.data(), width, height};
    for (const auto& l : recorder.lines) {
        const auto part = std::find_if(stamp.parts.begin(), stamp.parts.end(),
                                       [&](const TurtleStamp::Part& p) { return p.colour == l.colour; });
        // The number written is the part's index plus 1. Lines go down in program order, so a
        // later colour replaces an earlier one where they cross.
        raster_line(page, l.x1 - left, l.y1 - top, l.x2 - left, l.y2 - top,
                    static_cast<uint8_t>(part - stamp.parts.begin() + 1));
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t n = scratch[static_cast<size_t>(y) * width + x];
            // Adding left and top back turns the scratch position into an offset from the pen. The
            // parts must keep their order until this loop ends, because n - 1 indexes them.
            if (n != 0) stamp.parts[n - 1].shape.add(x + left, y + top);
        }
    }
    // A colour whose every pixel was drawn over later puts nothing.
    std::erase_if(stamp.parts, [](const TurtleStamp::Part& p) { return p.shape.offsets.empty(); });
    return stamp;
}

// The stamp gives the moves' pixels only where no move reaches the pen's limits.
bool stamp_fits(const TurtleStamp& stamp, const TurtleState& t) {
    // Stamps are made at angle 0 and scale 4 and know nothing of clamping, so any other state, or
    // a pen too near the limit, has to run the moves.
    return t.angle == 0 && t.scale == 4 && std::llabs(t.x) + stamp.reach < kPenLimit &&
           std::llabs(t.y) + stamp.reach < kPenLimit;
}

}  // namespace

void run_turtle(std::string_view commands, TurtleState& turtle, Screen& screen) {
    ScreenTarget target{screen};
    Pen<ScreenTarget> pen(turtle, target);
    Parser<Pen<ScreenTarget>>(commands, pen).run();
}

TurtleProgram compile_turtle(std::string_view commands) {
    TurtleProgram program;
    Compiler compiler{program.ops};
    Parser<Compiler>(commands, compiler).run();
    // The stamp is built from the finished list, so the parser must have run first.
    program.stamp = stamp_of(program.ops);
    return program;
}

void run_turtle(const TurtleProgram& program, TurtleState& turtle, Screen& screen) {
    if (program.stamp && stamp_fits(*program.stamp, turtle)) {
        const TurtleStamp& stamp = *program.stamp;
        // Each pixel belongs to one part only, so the order of the parts does not matter. The pen
        // and colour are updated after this loop because it still needs the old ones.
        for (const TurtleStamp::Part& part : stamp.parts)
            screen.put_pixels(turtle.x, turtle.y, part.shape,
                              part.colour == TurtleStamp::kTurtleColour ? turtle.colour : part.colour);
        turtle.x += stamp.end_dx, turtle.y += stamp.end_dy;
        if (stamp.end_colour != TurtleStamp::kTurtleColour) turtle.colour = stamp.end_colour;
        return;
    }
    ScreenTarget target{screen};
    Pen<ScreenTarget> pen(turtle, target);
    for (const TurtleOp& op : program.ops) run_op(op, pen);
}

const TurtleProgram* TurtleCache::program(std::string_view commands) {
    auto found = programs_.find(commands.data());
    if (found != programs_.end()) {
        // Views that start at the same address but differ in length share one entry and replace
        // each other. A replacement overwrites the program in place, so a pointer returned earlier
        // for that address then shows the new one.
        if (found->second.text != commands) found->second = {std::string(commands), compile_turtle(commands)};
        return &found->second.program;
    }
    // Entries are not evicted: once full, the cache still serves and recompiles known addresses
    // but takes no new ones.
    if (programs_.size() >= kMaxPrograms) return nullptr;
    // The address serves only as a key and is not read through later; the entry keeps its own copy
    // of the text. Adding entries does not move existing ones, so pointers returned before stay
    // valid.
    auto [entry, inserted] = programs_.emplace(commands.data(), Entry{std::string(commands), compile_turtle(commands)});
    return &entry->second.program;
}

}  // namespace qeva
