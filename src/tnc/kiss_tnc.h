// A KISS modem presented as a TAPR-style text TNC: behind the serial-port interface it turns the
// received KISS frames into monitored lines, and answers the text commands the station sends
// (control-C gives "cmd:", a setting answers "was ..."), sending each converse line as one UI
// frame from MYCALL to the UNPROTO path. The inner port is the device or TCP link to the modem.
#pragma once
#include <memory>
#include <string>

#include "platform/serial_port.h"
#include "tnc/kiss_frame.h"
#include "tnc/tapr_command.h"

namespace qeva {

class KissTnc : public SerialPort, private TaprInterpreter::Owner {
public:
    explicit KissTnc(std::shared_ptr<SerialPort> inner);

    int waiting() override;
    std::string read(int n) override;
    void write(std::string_view bytes) override;
    int modem_control() override { return inner_->modem_control(); }
    void set_modem_control(int bits) override { inner_->set_modem_control(bits); }
    int poll_fd() const override { return inner_->poll_fd(); }
    // Gone once the modem link has gone and every line that arrived before has been read.
    bool is_gone() const override {
        return (gone_ || inner_->is_gone()) && tnc_.output_size() == 0;
    }
    // Why the modem link went, and whether its connect is still going on, are the link's.
    std::string failure() const override { return inner_->failure(); }
    bool ready() override { return inner_->ready(); }

    const KissCounts& counts() const { return counts_; }
    bool converse() const { return tnc_.converse(); }
    std::string setting(const std::string& name) const { return tnc_.setting(name); }

    // Text the station has not read yet that the adapter keeps before it stops taking bytes
    // from the modem (the modem's link then holds them back).
    static constexpr size_t kOutputRoom = 64 * 1024;

private:
    void pump();
    void converse_line(const std::string& text) override;
    void action(const TaprCommand& command) override;
    bool accept(const TaprCommand& command, std::string& value) override;
    void frame_in(std::string_view frame);

    std::shared_ptr<SerialPort> inner_;
    KissDecoder decoder_;
    KissCounts counts_;
    TaprInterpreter tnc_;
    bool gone_ = false;
    AxAddress mycall_;
    UnprotoPath unproto_;
};

std::shared_ptr<SerialPort> make_kiss_tnc(std::shared_ptr<SerialPort> inner);

}  // namespace qeva
