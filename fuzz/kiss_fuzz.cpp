// Arbitrary bytes from a KISS modem or a feed server: split into chunks as a link may deliver
// them, turned into monitored lines by the KISS adapter and by the feed adapter while the
// station side types commands and converse lines.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/fake_serial_port.h"
#include "tnc/feed_tnc.h"
#include "tnc/kiss_frame.h"
#include "tnc/kiss_tnc.h"

namespace {

void run(qeva::SerialPort& tnc, qeva::FakeSerialPort& link, uint8_t how, const std::string& bytes) {
    if (how & 16) tnc.write("\x03MRPT OFF\rAUTOLF OFF\r");
    // The first byte picks the chunk size the link's bytes arrive in.
    const size_t chunk = 1 + (how & 15) * 17;
    size_t total = 0;
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        link.push(std::string_view(bytes).substr(at, chunk));
        const int n = tnc.waiting();
        if (n > 0) total += tnc.read(n).size();
    }
    for (int i = 0; i < 64 && tnc.waiting() > 0; ++i) total += tnc.read(1 << 16).size();
    if (how & 32) {
        // The received bytes typed back as commands and converse text.
        tnc.write(bytes);
        tnc.write("\x03KISS\rK\r");
        tnc.write(bytes.substr(0, 300) + "\r");
        (void)tnc.read(tnc.waiting());
    }
    (void)total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // Every frame's text as a plain AX.25 frame too, without the KISS layer.
    (void)qeva::monitor_line(bytes, (data[0] & 64) != 0);

    auto modem = std::make_shared<qeva::FakeSerialPort>();
    qeva::KissTnc kiss(modem);
    run(kiss, *modem, data[0], bytes);

    auto server = std::make_shared<qeva::FakeSerialPort>();
    const char* pass = (data[0] & 128) ? "12345" : "-1";
    qeva::FeedTnc feed(server, qeva::parse_feed_login({std::string("user QQ1AAA pass ") + pass}),
                       [] { return 0.0; });
    run(feed, *server, data[0], bytes);
    (void)qeva::without_server_path(bytes);
    return 0;
}
