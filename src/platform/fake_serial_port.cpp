/*
 * Input pushed by a test waits in a string until read() takes it from the front; output piles up
 * in a transcript and is then passed to the hook. FakeSerialPorts makes a port the first time its
 * slot is asked for, so a test can script it before the program opens it. Repeated opens hand out
 * that same shared port, so unread input, transcript and modem bits carry over from one open to
 * the next.
 */
#include "platform/fake_serial_port.h"

#include <algorithm>

#include "util/errors.h"

namespace qeva {

namespace {

std::string com_name(int com) { return "COM" + std::to_string(com); }

}  // namespace

void FakeSerialPort::push(std::string_view bytes) {
    // Bytes already read are dropped only when they pass 4096 and make up more than half of the
    // buffer, so the cost of moving the rest is spread over many reads: 5000 read of 9000 are
    // erased, 5000 of 12000 stay.
    if (input_pos_ > 4096 && input_pos_ * 2 > input_.size()) {
        input_.erase(0, input_pos_);
        input_pos_ = 0;
    }
    input_.append(bytes);
}

int FakeSerialPort::waiting() {
    // A port that is gone reports nothing waiting instead of raising as read() does; is_gone() and
    // failure() tell it from a quiet one.
    if (gone_) return 0;
    return static_cast<int>(input_.size() - input_pos_);
}

std::string FakeSerialPort::read(int n) {
    if (gone_) raise(ErrorCode::DeviceIO, com_name(com_) + ": device gone");
    if (n <= 0) return {};
    // Asking for more than is waiting gives what there is, possibly an empty string, without
    // blocking.
    size_t take = std::min(static_cast<size_t>(n), input_.size() - input_pos_);
    std::string out = input_.substr(input_pos_, take);
    input_pos_ += take;
    return out;
}

std::string FakeSerialPort::failure() const {
    return gone_ ? com_name(com_) + ": device gone" : std::string();
}

void FakeSerialPort::write(std::string_view bytes) {
    if (gone_) raise(ErrorCode::DeviceIO, com_name(com_) + ": device gone");
    written_.append(bytes);
    // The hook runs last, so it finds these bytes in written() and can push an answer that is
    // readable at once.
    if (on_write_) on_write_(bytes);
}

int FakeSerialPort::modem_control() {
    if (gone_) raise(ErrorCode::DeviceIO, com_name(com_) + ": device gone");
    if (!modem_supported_)
        raise(ErrorCode::IllegalFunctionCall, com_name(com_) + ": no modem-control lines");
    return modem_;
}

void FakeSerialPort::set_modem_control(int bits) {
    if (gone_) raise(ErrorCode::DeviceIO, com_name(com_) + ": device gone");
    if (!modem_supported_)
        raise(ErrorCode::IllegalFunctionCall, com_name(com_) + ": no modem-control lines");
    // Other bits are masked off before storing, so the history holds only DTR and RTS.
    modem_ = bits & (kModemDtr | kModemRts);
    modem_history_.push_back(modem_);
}

FakeSerialPorts::Slot& FakeSerialPorts::slot(int com) {
    if (com < 1 || com > 4) raise(ErrorCode::BadFileName, com_name(com) + ": no such port");
    Slot& s = slots_[static_cast<size_t>(com - 1)];
    if (!s.port) s.port = std::make_shared<FakeSerialPort>(com);
    return s;
}

// Lookups through here make no port, and a number outside 1 to 4 gives null, which the callers
// turn into false, 0 or "".
const FakeSerialPorts::Slot* FakeSerialPorts::find(int com) const {
    if (com < 1 || com > 4) return nullptr;
    return &slots_[static_cast<size_t>(com - 1)];
}

FakeSerialPort& FakeSerialPorts::port(int com) { return *slot(com).port; }

std::shared_ptr<FakeSerialPort> FakeSerialPorts::shared(int com) { return slot(com).port; }

bool FakeSerialPorts::opened(int com) const {
    const Slot* s = find(com);
    return s && s->opens > 0;
}

int FakeSerialPorts::open_count(int com) const {
    const Slot* s = find(com);
    return s ? s->opens : 0;
}

std::string FakeSerialPorts::baud(int com) const {
    const Slot* s = find(com);
    return s ? s->baud : std::string();
}

void FakeSerialPorts::set_fail(int com, bool fail) { slot(com).fail = fail; }

void FakeSerialPorts::set_missing_file(int com, const std::string& dos_name) {
    slot(com).missing_file = dos_name;
}

std::shared_ptr<SerialPort> FakeSerialPorts::open(int com, const std::string& baud) {
    Slot& s = slot(com);
    // A refused open leaves the baud text and the open count as they were.
    if (s.fail) raise(ErrorCode::DeviceIO, com_name(com) + ": cannot open");
    if (!s.missing_file.empty()) raise(ErrorCode::FileNotFound, s.missing_file + ": file not found");
    s.baud = baud;
    ++s.opens;
    return s.port;
}

}  // namespace qeva
