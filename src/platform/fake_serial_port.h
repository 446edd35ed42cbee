// Scripted serial ports for tests and the scenario harness: bytes pushed in become readable,
// everything written is kept as a transcript, and the modem-control bits are stored.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace qeva {

class FakeSerialPort : public SerialPort {
public:
    explicit FakeSerialPort(int com = 1) : com_(com) {}

    // Input side: these bytes become readable, after whatever is still waiting.
    void push(std::string_view bytes);
    // Output side: every byte written since the start (or the last clear).
    const std::string& written() const { return written_; }
    void clear_written() { written_.clear(); }
    // Every value given to set_modem_control, oldest first.
    const std::vector<int>& modem_history() const { return modem_history_; }
    void set_modem_supported(bool supported) { modem_supported_ = supported; }
    void set_gone(bool gone) { gone_ = gone; }
    // Called with every write once it is in the transcript: a scripted device answering.
    void set_on_write(std::function<void(std::string_view)> hook) { on_write_ = std::move(hook); }

    int waiting() override;
    std::string read(int n) override;
    void write(std::string_view bytes) override;
    int modem_control() override;
    void set_modem_control(int bits) override;
    bool is_gone() const override { return gone_; }
    std::string failure() const override;

private:
    int com_;
    std::string input_;
    size_t input_pos_ = 0;
    std::string written_;
    int modem_ = kModemDtr | kModemRts;  // opening a port raises DTR and RTS
    std::vector<int> modem_history_;
    bool modem_supported_ = true;
    bool gone_ = false;
    std::function<void(std::string_view)> on_write_;
};

// COM1..COM4 as fake ports, reachable before and after the program opens them.
class FakeSerialPorts : public SerialPorts {
public:
    // The port for com (1..4), made on first use. Throws QevaError BadFileName for another number.
    FakeSerialPort& port(int com);
    std::shared_ptr<FakeSerialPort> shared(int com);
    bool opened(int com) const;
    int open_count(int com) const;
    // The baud text of the last open, "" when never opened.
    std::string baud(int com) const;
    // Makes the next opens of com fail with QevaError DeviceIO.
    void set_fail(int com, bool fail);
    // Makes the next opens of com fail as a port whose file is missing (a simulator's traffic
    // file): QevaError FileNotFound naming it; "" opens again.
    void set_missing_file(int com, const std::string& dos_name);

    std::shared_ptr<SerialPort> open(int com, const std::string& baud) override;

private:
    struct Slot {
        std::shared_ptr<FakeSerialPort> port;
        std::string baud;
        int opens = 0;
        bool fail = false;
        std::string missing_file;
    };
    Slot& slot(int com);
    const Slot* find(int com) const;
    std::array<Slot, 4> slots_;
};

}  // namespace qeva
