// A KISS modem presented as a TAPR-style text TNC: behind the serial-port interface it turns the
// received KISS frames into monitored lines, and answers the text commands the station sends
// (control-C gives "cmd:", a setting answers "was ..."), sending each converse line as one UI
// frame from MYCALL to the UNPROTO path. The inner port is the device or TCP link to the modem.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/serial_port.h"
#include "tnc/kiss_frame.h"

namespace qeva {

class KissTnc : public SerialPort {
public:
    explicit KissTnc(std::shared_ptr<SerialPort> inner);

    int waiting() override;
    std::string read(int n) override;
    void write(std::string_view bytes) override;
    int modem_control() override { return inner_->modem_control(); }
    void set_modem_control(int bits) override { inner_->set_modem_control(bits); }
    int poll_fd() const override { return inner_->poll_fd(); }
    // Gone once the modem link has gone and every line that arrived before has been read.
    bool is_gone() const override { return (gone_ || inner_->is_gone()) && output_.empty(); }
    // Why the modem link went, and whether its connect is still going on, are the link's.
    std::string failure() const override { return inner_->failure(); }
    bool ready() override { return inner_->ready(); }

    const KissCounts& counts() const { return counts_; }
    bool converse() const { return converse_; }
    std::string setting(const std::string& name) const;

    // Text the station has not read yet that the adapter keeps before it stops taking bytes
    // from the modem (the modem's link then holds them back).
    static constexpr size_t kOutputRoom = 64 * 1024;

private:
    void pump();
    void take_byte(char c);
    void command(const std::string& line);
    void transmit(const std::string& text);
    void frame_in(std::string_view frame);
    void print(const std::string& text) { output_ += text; }
    std::string line_end() const;
    bool on(const char* name) const;

    std::shared_ptr<SerialPort> inner_;
    KissDecoder decoder_;
    KissCounts counts_;
    std::string output_;
    std::string typed_;
    bool converse_ = false;
    bool gone_ = false;
    // The settings read for every byte or frame, kept beside their texts.
    bool monitor_ = true;
    bool mrpt_ = true;
    bool echo_ = true;
    bool autolf_ = true;
    std::map<std::string, std::string> settings_;
    AxAddress mycall_;
    UnprotoPath unproto_;
};

std::shared_ptr<SerialPort> make_kiss_tnc(std::shared_ptr<SerialPort> inner);

}  // namespace qeva
