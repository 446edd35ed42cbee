#include "tnc/tnc_reply.h"

#include <algorithm>

#include "core/station.h"
#include "platform/platform.h"
#include "tnc/line_reader.h"
#include "tnc/tnc_ports.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr std::string_view kPrompt = "cmd:";
constexpr double kIdleStep = 0.05;
constexpr int kMaxLateReads = 64;  // reads of at most a line's worth each
constexpr int kMaxReads = 4096;

std::string_view without_prompts(std::string_view line) {
    while (left_view(line, 4) == "cmd:" || left_view(line, 4) == "pms:") line.remove_prefix(4);
    return line;
}

// A prompt that came without a line end (a TAPR-style TNC prints "cmd:" and waits).
bool ends_in_prompt(const std::string& buffer) {
    return right_view(buffer, length(kPrompt)) == kPrompt && !is_monitored_line(buffer);
}

// Takes the complete lines of the buffer: packets are held, the first other non-empty line
// is the reply (true). A prompt that a packet followed at once is a reply too.
bool take_reply(TncState& tnc, std::string& reply) {
    std::string line;
    while (take_buffered_line(tnc.receive_buffer, line)) {
        tnc.silent = false;
        if (is_monitored_line(line)) {
            hold_line(tnc, line);
            if (left_view(line, length(kPrompt)) == kPrompt) {
                reply = kPrompt;
                return true;
            }
        } else if (!line.empty()) {
            reply = std::move(line);
            return true;
        }
    }
    return false;
}

}  // namespace

bool is_monitored_line(std::string_view line) {
    line = without_prompts(line);
    if (left_view(line, 7) == "QEVA DE") return true;
    const int s = instr(4, line, ">") - 1;
    if (s < 3 || s > 9) return false;
    return instr(7, line, ":") > 0;
}

void hold_line(TncState& tnc, std::string_view line) {
    if (tnc.held_lines.size() >= kMaxHeldLines) tnc.held_lines.pop_front();
    tnc.held_lines.emplace_back(without_prompts(line));
}

std::string take_held_line(TncState& tnc) {
    if (tnc.held_lines.empty()) return {};
    std::string line = std::move(tnc.held_lines.front());
    tnc.held_lines.pop_front();
    return line;
}

TncExchange::TncExchange(Station& st, Platform& pf)
    : st_(st), pf_(pf), may_wait_(!st.tnc.silent) {}

std::string TncExchange::reply(double limit_seconds) {
    TncState& tnc = st_.tnc;
    std::string& buffer = tnc.receive_buffer;
    const double wait = may_wait_ ? limit_seconds : 0;
    const double start = pf_.clock.elapsed();
    std::string line;
    // Once the time is up what is still waiting is looked at, but only so far, and the reads
    // of one reply are bounded whatever the clock says: a port that never stops talking
    // cannot hold the exchange.
    int late_reads = 0;
    for (int reads = 0; reads < kMaxReads; ++reads) {
        fill_receive_buffer(st_);
        if (take_reply(tnc, line)) return line;
        if (ends_in_prompt(buffer)) {
            line.swap(buffer);
            buffer.clear();
            drop_leading_controls(line);
            tnc.silent = false;
            return line;
        }
        const bool more = tnc_waiting(st_) > 0;
        const double waited = pf_.clock.elapsed() - start;
        if (waited >= wait || pf_.cut_waits()) {
            if (!more || ++late_reads > kMaxLateReads) break;
        } else if (!more) {
            pf_.clock.idle(std::min(kIdleStep, wait - waited));
        }
    }
    may_wait_ = false;
    tnc.silent = true;
    line = buffer;
    drop_leading_controls(line);
    return line;
}

void set_aside_tnc_input(Station& st, int max_reads, int chunk) {
    TncState& tnc = st.tnc;
    std::string partial = std::move(tnc.receive_buffer);
    tnc.receive_buffer.clear();
    hold_monitored_lines(tnc, partial, "");
    for (int i = 0; i < max_reads; ++i) {
        const int n = tnc_waiting(st);
        if (n <= 0) break;
        hold_monitored_lines(tnc, partial, tnc_read(st, chunk > 0 ? std::min(n, chunk) : n));
    }
}

void hold_monitored_lines(TncState& tnc, std::string& partial, std::string_view text) {
    partial += text;
    std::string line;
    while (take_buffered_line(partial, line))
        if (is_monitored_line(line)) hold_line(tnc, line);
}

}  // namespace qeva
