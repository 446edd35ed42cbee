// The network's internet feed presented as a TAPR-style text TNC: in front of a TCP link to a
// feed server it sends the operator's login lines on connect, hands each server line on as a
// monitored line without the path elements the servers add ("qAR,IGATE"), keeps the server's
// "#" comment lines away from the decoders, and sends each converse line as one packet from
// MYCALL marked as coming from the internet:
//   server: QQ2BBB>QEVA,RELAY,qAR,QQ9GW:!3859.00N/07629.00W-   station sees QQ2BBB>QEVA,RELAY:...
//   station converse "hello"                                    server gets QQ1AAA>QEVA,TCPIP*:hello
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "tnc/tapr_command.h"

namespace qeva {

// What the feed link has received and refused.
struct FeedCounts {
    long lines = 0;     // handed to the station
    long comments = 0;  // server "#" lines
    long too_long = 0;  // lines over kMaxFeedLine bytes, dropped
    long sent = 0;      // packets sent to the server
    long unsent = 0;    // converse lines not sent: the login is receive-only
};

// The login the operator wrote: the lines to send and what they say.
struct FeedLogin {
    std::vector<std::string> lines;  // sent as they are, each with CR LF
    std::string call;                // the word after "user"
    std::string pass;                // the word after "pass"; "-1" or none: receive-only
    bool can_send() const { return !pass.empty() && pass != "-1"; }
};

// The lines of a login file: those starting with "*" and blank lines are not sent.
FeedLogin parse_feed_login(const std::vector<std::string>& file_lines);

// "SRC>DEST,DIGI,qAR,IGATE:info" without the path from the first element starting with "q";
// any other line as it is.
std::string without_server_path(const std::string& line);

// True for a server comment that says the login was refused.
bool login_refused(const std::string& comment);

constexpr int kMaxFeedLine = 512;      // bytes of a server line without its line end
constexpr double kFeedSilence = 120;   // seconds without a byte from the server: link gone

class FeedTnc : public SerialPort, private TaprInterpreter::Owner {
public:
    // `now` gives seconds on a steady clock (the silence limit is timed with it); `name` starts
    // the adapter's own failure texts ("COM1: feed:HOST:PORT": "COM1: feed:HOST:PORT: login
    // refused").
    FeedTnc(std::shared_ptr<SerialPort> inner, FeedLogin login, std::function<double()> now,
            std::string name = "feed");

    int waiting() override;
    std::string read(int n) override;
    void write(std::string_view bytes) override { tnc_.take(bytes); }
    int modem_control() override { return inner_->modem_control(); }
    void set_modem_control(int bits) override { inner_->set_modem_control(bits); }
    int poll_fd() const override { return gone_ ? -1 : inner_->poll_fd(); }
    // Gone once the server link has gone and every line that arrived before has been read.
    bool is_gone() const override {
        return (gone_ || inner_->is_gone()) && tnc_.output_size() == 0;
    }
    std::string failure() const override { return failure_.empty() ? inner_->failure() : failure_; }
    bool ready() override { return !gone_ && inner_->ready(); }
    std::string take_notice() override;

    const FeedCounts& counts() const { return counts_; }
    bool converse() const { return tnc_.converse(); }
    std::string setting(const std::string& name) const { return tnc_.setting(name); }
    // The last comment line the server sent.
    const std::string& last_comment() const { return last_comment_; }

    // Text the station has not read yet that the adapter keeps before it stops taking bytes
    // from the server (the server's link then holds them back).
    static constexpr size_t kOutputRoom = 64 * 1024;

private:
    void pump();
    void take_byte(char c);
    void take_line(const std::string& line);
    void fail(const std::string& why);
    void converse_line(const std::string& text) override;
    void action(const TaprCommand& command) override;

    std::shared_ptr<SerialPort> inner_;
    FeedLogin login_;
    std::function<double()> now_;
    std::string name_;
    TaprInterpreter tnc_;
    FeedCounts counts_;
    std::string partial_;        // a line still coming
    bool overlong_ = false;      // the line coming is over the limit: dropped at its end
    double last_heard_ = 0;
    bool gone_ = false;
    std::string failure_;
    std::string last_comment_;
    std::string notice_;
    bool told_unsent_ = false;
};

class Files;

constexpr const char* kFeedLoginFile = "SYSTEM\\FEED.TXT";

// The port for "feed:HOST:PORT" in front of its TCP link `inner`, with the login of
// kFeedLoginFile. Throws QevaError DeviceIO naming the file when it is missing or sends nothing.
std::shared_ptr<SerialPort> open_feed_tnc(std::shared_ptr<SerialPort> inner, int com,
                                          const std::string& device, const Files& files,
                                          std::function<double()> now);

// The login file's lines with the call after "user" set to `call` where it is still NOCALL
// (the first start fills in the operator's call).
std::vector<std::string> feed_login_with_call(const std::vector<std::string>& file_lines,
                                              const std::string& call);

}  // namespace qeva
