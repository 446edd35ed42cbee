#include "tnc/feed_tnc.h"

#include <algorithm>

#include "platform/fd_io.h"
#include "platform/files.h"
#include "util/errors.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr size_t kMaxTyped = 256;

// The word after `key` (any case) among the blank-separated words of `line`.
std::string word_after(const std::string& line, const std::string& key) {
    std::string rest = trim(line);
    bool next = false;
    while (!rest.empty()) {
        const int blank = instr(rest, " ");
        const std::string word = blank > 0 ? left(rest, blank - 1) : rest;
        if (next) return word;
        next = ucase(word) == key;
        rest = blank > 0 ? trim(mid(rest, blank + 1)) : std::string();
    }
    return {};
}

}  // namespace

FeedLogin parse_feed_login(const std::vector<std::string>& file_lines) {
    FeedLogin login;
    for (const std::string& raw : file_lines) {
        const std::string line = rtrim(raw);
        if (trim(line).empty() || left(line, 1) == "*") continue;
        login.lines.push_back(line);
        if (login.call.empty() && ucase(left(trim(line), 5)) == "USER ") {
            login.call = ucase(word_after(line, "USER"));
            login.pass = word_after(line, "PASS");
        }
    }
    return login;
}

std::string without_server_path(const std::string& line) {
    const int gt = instr(line, ">");
    const int colon = instr(line, ":");
    if (gt == 0 || colon < gt) return line;
    for (int comma = instr(gt, line, ","); comma > 0 && comma < colon;
         comma = instr(comma + 1, line, ",")) {
        if (at(line, comma + 1) == 'q') return left(line, comma - 1) + mid(line, colon);
    }
    return line;
}

bool login_refused(const std::string& comment) {
    const std::string c = ucase(comment);
    if (instr(c, "LOGIN") == 0 && instr(c, "LOGRESP") == 0) return false;
    for (const char* word : {"REFUSED", "INVALID", "DENIED", "NOT ALLOWED", "REJECTED"})
        if (instr(c, word) > 0) return true;
    return false;
}

FeedTnc::FeedTnc(std::shared_ptr<SerialPort> inner, FeedLogin login, std::function<double()> now,
                 std::string name)
    : inner_(std::move(inner)),
      login_(std::move(login)),
      now_(std::move(now)),
      name_(std::move(name)),
      tnc_(tapr_adapter_commands(), kMaxTyped, *this) {
    last_heard_ = now_();
    // The link keeps what is written while its connect goes on, so the login goes first.
    std::string bytes;
    for (const std::string& l : login_.lines) bytes += l + "\r\n";
    try {
        inner_->write(bytes);
    } catch (const QevaError&) {
        gone_ = true;
    }
}

void FeedTnc::fail(const std::string& why) {
    if (gone_) return;
    gone_ = true;
    failure_ = name_ + ": " + why;
}

void FeedTnc::pump() {
    if (gone_) return;
    if (!inner_->ready()) {
        if (inner_->is_gone()) gone_ = true;
        last_heard_ = now_();  // the connect has its own limit
        return;
    }
    const bool open = pump_link(*inner_, tnc_, kOutputRoom, [this](std::string_view bytes) {
        if (!bytes.empty()) last_heard_ = now_();
        for (char c : bytes) take_byte(c);
    });
    if (!open) gone_ = true;
    // A station that has not read what waits is no sign of a silent server.
    if (tnc_.output_size() < kOutputRoom && now_() - last_heard_ > kFeedSilence)
        fail("server silent");
}

void FeedTnc::take_byte(char c) {
    if (c == '\n') {
        if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
        if (overlong_) ++counts_.too_long;
        else take_line(partial_);
        partial_.clear();
        overlong_ = false;
    } else if (!overlong_) {
        // One more byte than the limit is kept so that a CR before the LF still fits.
        if (length(partial_) > kMaxFeedLine) {
            overlong_ = true;
            partial_.clear();
        } else {
            partial_ += c;
        }
    }
}

void FeedTnc::take_line(const std::string& line) {
    if (gone_) return;  // a server that refused the login is heard no more
    if (length(line) > kMaxFeedLine) {
        ++counts_.too_long;
        return;
    }
    if (line.empty()) return;
    if (left(line, 1) == "#") {
        ++counts_.comments;
        last_comment_ = line;
        if (login_refused(line)) fail("login refused");
        // Shown only where the operator reads the TNC directly (the TNC terminal turns the
        // echo on): the station's own command exchanges and its decoders never see them.
        if (!tnc_.converse() && tnc_.setting("ECHO") == "ON") tnc_.print(line + tnc_.line_end());
        return;
    }
    ++counts_.lines;
    if (!tnc_.monitor()) return;
    tnc_.print(without_server_path(line));
    tnc_.print(tnc_.line_end());
}

int FeedTnc::waiting() {
    pump();
    return static_cast<int>(std::min<size_t>(tnc_.output_size(), 1 << 30));
}

std::string FeedTnc::read(int n) {
    pump();
    if (tnc_.output_size() == 0 && (gone_ || inner_->is_gone()))
        raise(ErrorCode::DeviceIO, failure().empty() ? "feed server link closed" : failure());
    return tnc_.take_output(n);
}

std::string FeedTnc::take_notice() {
    std::string out;
    out.swap(notice_);
    return out;
}

void FeedTnc::converse_line(const std::string& text) {
    if (text.empty()) return;
    if (!login_.can_send()) {
        ++counts_.unsent;
        if (!told_unsent_) notice_ = "receive-only";
        told_unsent_ = true;
        return;
    }
    std::string call = ucase(tnc_.setting("MYCALL"));
    if (call.empty() || call == "NOCALL") call = login_.call;
    // One complete line per write, so a link that fails mid-way never leaves half a packet.
    inner_->write(call + ">QEVA,TCPIP*:" + text + "\r\n");
    ++counts_.sent;
}

// KISS (the link's counts, as on the KISS adapter): what the feed received and dropped.
void FeedTnc::action(const TaprCommand&) {
    const std::string end = tnc_.line_end();
    tnc_.print("FEED LINES " + std::to_string(counts_.lines) + end);
    tnc_.print("FEED COMMENTS " + std::to_string(counts_.comments) + end);
    tnc_.print("FEED TOO LONG " + std::to_string(counts_.too_long) + end);
    tnc_.print("FEED SENT " + std::to_string(counts_.sent) + end);
    tnc_.print("FEED NOT SENT " + std::to_string(counts_.unsent) + end);
    if (!last_comment_.empty()) tnc_.print(last_comment_ + end);
    tnc_.print("cmd:");
}

std::shared_ptr<SerialPort> open_feed_tnc(std::shared_ptr<SerialPort> inner, int com,
                                          const std::string& device, const Files& files,
                                          std::function<double()> now) {
    const std::string file = kFeedLoginFile;
    if (!files.exists(file))
        raise(ErrorCode::DeviceIO, port_error_text(com, device, file + " not found (the login lines)"));
    FeedLogin login = parse_feed_login(files.read_lines(file));
    if (login.lines.empty())
        raise(ErrorCode::DeviceIO, port_error_text(com, device, file + " has no login line"));
    return std::make_shared<FeedTnc>(std::move(inner), std::move(login), std::move(now),
                                     "COM" + std::to_string(com) + ": " + device);
}

std::vector<std::string> feed_login_with_call(const std::vector<std::string>& file_lines,
                                              const std::string& call) {
    std::vector<std::string> out = file_lines;
    for (std::string& line : out) {
        if (left(line, 1) == "*" || ucase(left(line, 5)) != "USER ") continue;
        if (ucase(word_after(line, "USER")) != "NOCALL") continue;
        const int at_call = instr(ucase(line), "NOCALL");
        line = left(line, at_call - 1) + ucase(trim(call)) + mid(line, at_call + 6);
    }
    return out;
}

}  // namespace qeva
