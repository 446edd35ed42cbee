// Every byte a remote station can send, in every place of a received packet: the header parse
// refuses exactly the bytes that are no part of a call, and nothing the station then sends to
// its TNC carries a byte a text-mode TNC could take for a command (control-C, XOFF, ...).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "control/tnc_receive.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_fixture.h"
#include "tnc/tnc_ports.h"
#include "tnc/tnc_terminal.h"

namespace qeva::test {
namespace {

bool call_byte(int b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
           b == '-' || b == '*';
}

// What may reach a TNC in converse mode: printable ASCII, CR, and LF only after a CR.
std::string first_bad_byte(const std::string& sent) {
    for (size_t i = 0; i < sent.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(sent[i]);
        if (c >= 32 && c < 127) continue;
        if (c == '\r' || (c == '\n' && i > 0 && sent[i - 1] == '\r')) continue;
        return "byte " + std::to_string(c) + " at " + std::to_string(i) + " of " + sent;
    }
    return "";
}

class ReceivedBytesTest : public TncTest {
protected:
    void SetUp() override {
        TncTest::SetUp();
        st.tables.stations[0] = pad("QQ0OWN", 80);
        st.tables.heard[0] = pad("QQ0OWN", 120);
        ASSERT_TRUE(open_tnc_port(st, pf));
        st.screen_name = "MAP";
    }
    // One line through the receive loop; the disposition it ended with.
    std::string receive(const std::string& line) {
        tnc().push(line + "\r");
        tnc_receive(st, pf);
        return st.tnc.disposition;
    }
};

// A message to this station, answered with an acknowledgement: the source, the path and the
// text each get every byte value in each of their places.
TEST_F(ReceivedBytesTest, EveryByteInEveryPlaceOfSourcePathAndText) {
    const std::string source = "QQ2BBB", path = "QEVA,RELAY*", text = "hello{1";
    enum Field { Source, Path, Text };
    int refusals = 0;
    for (Field field : {Source, Path, Text}) {
        const std::string& part = field == Source ? source : field == Path ? path : text;
        for (int pos = 0; pos < length(part); ++pos) {
            std::set<int> refused, expected;
            for (int b = 0; b < 256; ++b) {
                std::string s = source, p = path, t = text;
                std::string& changed = field == Source ? s : field == Path ? p : t;
                changed[static_cast<size_t>(pos)] = static_cast<char>(b);
                const std::string line = s + ">" + p + ":QQ0OWN   :" + t;
                if (receive(line) == "Hdr?") refused.insert(b);

                // A carriage return ends the line there; what is left of the line's start is
                // read off the front of the next one (control bytes), not a call.
                if (b == '\r' || field == Text || call_byte(b)) continue;
                if (field == Source && pos == 0 && b < 32 && b != 2) continue;
                if (field == Path && (b == ',' || b == ':')) continue;  // a separator, the end
                expected.insert(b);
            }
            EXPECT_EQ(refused, expected) << "field " << field << " place " << pos;
            refusals += static_cast<int>(refused.size());
        }
    }
    EXPECT_GT(refusals, 1000);
    const std::string sent = tnc().written();
    // The good lines were answered (once the store was full, with rejections).
    EXPECT_NE(sent.find("Q2BBB    :ack1\r"), std::string::npos);
    EXPECT_NE(sent.find("QQ2BBB   :rej1\r"), std::string::npos);
    EXPECT_EQ(first_bad_byte(sent), "");
}

// The text the station composes can hold received bytes in many places (objects it took over,
// texts read back from files): whatever goes out as a line is cleaned where it leaves.
TEST_F(ReceivedBytesTest, EveryByteInEveryPlaceOfALineSent) {
    const std::string text = "QQ2BBB   :ack1";
    uint64_t dropped = 0;
    for (int pos = 0; pos < length(text); ++pos) {
        for (int b = 0; b < 256; ++b) {
            std::string line = text;
            line[static_cast<size_t>(pos)] = static_cast<char>(b);
            const bool printable = b >= 32 && b < 127;
            send_line(st, pf, line);
            std::string kept = line;
            if (!printable) kept.erase(static_cast<size_t>(pos), 1);
            dropped += printable ? 0 : 1;
            EXPECT_EQ(tnc().written(), kept + "\r") << "byte " << b << " at " << pos;
            tnc().clear_written();
            EXPECT_EQ(st.tnc.tnc_sent.dropped, dropped);
        }
    }
    uint64_t none = 0;
    EXPECT_EQ(sendable_text("$GPGGA,1\r\n", none), "$GPGGA,1\r\n") << "CR LF ends a device line";
    EXPECT_EQ(sendable_text("a\rb\nc\r", none), "abc\r") << "one line: only its end";
    EXPECT_EQ(none, 2u);
}

// The drops show on the TNC terminal, whose keys are the operator's and go as typed.
TEST_F(ReceivedBytesTest, TheTerminalShowsTheCountsAndSendsTheKeysAsTyped) {
    send_line(st, pf, "QQ2BBB   :ack\x03\x13");  // and three lines of the terminal's set-up
    tnc().clear_written();
    std::string counts_row;
    fake.clock.set_idle_hook([&](double s) {
        fake.clock.advance(s);
        if (!counts_row.empty()) return;
        counts_row = row(st.loop.screen_rows - 1);
        fake.keyboard.push("\x1b");
    });
    fake.keyboard.push("\x03");
    fake.keyboard.push("\x13");
    ASSERT_TRUE(tnc_terminal(st, pf, "T", "Entering CMD: mode..."));
    EXPECT_EQ(rtrim(counts_row),
              "Lines sent: TNC 4, sensor port 0.  Bytes dropped: TNC 2, sensor port 0");
    EXPECT_NE(sent().find("|^\x13^"), std::string::npos)
        << "the typed control-C and control-S went out, then the terminal's own: " << sent();
}

}  // namespace
}  // namespace qeva::test
