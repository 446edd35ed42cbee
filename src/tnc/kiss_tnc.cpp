/*
 * Carries traffic both ways between a KISS modem and a station that speaks text commands. Modem
 * bytes go through the decoder to frame_in, and the resulting lines wait in the interpreter's
 * output until read takes them. Station bytes go to the interpreter, which calls back here for
 * converse lines, actions and new values. Modem input moves only when waiting or read runs pump.
 */
#include "tnc/kiss_tnc.h"

#include <algorithm>

#include "util/errors.h"
#include "tnc/tapr_command.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr size_t kMaxTyped = kMaxInfo;

}  // namespace

KissTnc::KissTnc(std::shared_ptr<SerialPort> inner)
    : inner_(std::move(inner)), tnc_(tapr_adapter_commands(), kMaxTyped, *this) {
    // These must match the table's starting texts for MYCALL and UNPROTO, since the interpreter
    // does not pass initial values through accept.
    parse_ax_address("NOCALL", mycall_);
    unproto_ = parse_unproto("CQ");
}

void KissTnc::pump() {
    if (gone_) return;
    gone_ = !pump_link(*inner_, tnc_, kOutputRoom, [this](std::string_view bytes) {
        decoder_.feed(bytes, counts_, [this](std::string_view frame) { frame_in(frame); });
    });
}

void KissTnc::frame_in(std::string_view frame) {
    // The low four bits are the command and the high four the port: 0x10 is data for port 1, so it
    // is counted as OtherPort and not shown.
    const auto command = static_cast<unsigned char>(at(frame, 1));
    if ((command & 0x0F) != static_cast<unsigned char>(KissCommand::Data)) {
        ++counts_[KissDrop::UnknownCommand];
        return;
    }
    if ((command >> 4) != 0) {
        ++counts_[KissDrop::OtherPort];
        return;
    }
    MonitorResult m = monitor_line(mid_view(frame, 2), tnc_.mrpt());
    if (m.drop != KissDrop::None) {
        ++counts_[m.drop];
        return;
    }
    ++counts_.lines;
    if (!tnc_.monitor()) return;
    tnc_.print(m.line);
    tnc_.print(tnc_.line_end());
}

int KissTnc::waiting() {
    pump();
    return static_cast<int>(std::min<size_t>(tnc_.output_size(), 1 << 30));
}

std::string KissTnc::read(int n) {
    pump();
    // Text already held is handed out first; the error comes only once nothing is left to read.
    if (tnc_.output_size() == 0 && (gone_ || inner_->is_gone()))
        raise(ErrorCode::DeviceIO, "KISS modem link closed");
    return tnc_.take_output(n);
}

void KissTnc::write(std::string_view bytes) { tnc_.take(bytes); }

void KissTnc::converse_line(const std::string& text) {
    if (text.empty()) return;
    // One complete KISS frame per write, so a link that fails mid-way never carries half a
    // frame into the next connection (each connection starts with a FEND anyway).
    inner_->write(kiss_wrap(KissCommand::Data, encode_ui_frame(mycall_, unproto_, text)));
    ++counts_.sent;
}

// KISS: what the link has received and dropped.
void KissTnc::action(const TaprCommand&) {
    for (const std::string& l : kiss_count_lines(counts_)) tnc_.print(l + tnc_.line_end());
    tnc_.print("cmd:");
}

bool KissTnc::accept(const TaprCommand& c, std::string& value) {
    if (c.value == TaprValue::Call) parse_ax_address(value, mycall_);
    if (c.value == TaprValue::Unproto) unproto_ = parse_unproto(value);
    // The interpreter has already checked the range, so PERSIST 63 goes out as the single byte 63.
    // If the write throws, the old setting stands.
    if (c.tag != 0)
        inner_->write(kiss_wrap(static_cast<KissCommand>(c.tag),
                                std::string(1, static_cast<char>(val(value)))));
    return true;
}

std::shared_ptr<SerialPort> make_kiss_tnc(std::shared_ptr<SerialPort> inner) {
    return std::make_shared<KissTnc>(std::move(inner));
}

}  // namespace qeva
