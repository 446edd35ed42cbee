#include "tnc/tnc_reply.h"

#include <gmock/gmock.h>

#include "control/tnc_receive.h"
#include "tnc/line_reader.h"
#include "tnc/tnc_fixture.h"
#include "tnc/tnc_ports.h"
#include "tnc/view_ring.h"

namespace qeva::test {
namespace {

using ::testing::ElementsAre;

TEST(MonitoredLine, PacketHeadersAgainstTheTncsReplies) {
    struct Case {
        const char* line;
        bool monitored;
    };
    const Case cases[] = {
        {"QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-", true},
        {"QQ2BBB-12>QEVA:hi", true},
        {"cmd:QQ2BBB>QEVA:!3901.00N/07631.00W-", true},
        {"cmd:cmd:QQ2BBB>QEVA:!3901.00N/07631.00W-", true},
        {"QQ0OWN>QEVA,RELAY*:@211200/3900.00N/07630.00W-own, heard back", true},
        {"QEVA DE QQ2BBB/211200 Portable", true},
        {"cmd:", false},
        {"was QQ0OWN", false},
        {"?EH", false},
        {"*** NOT CONNECTED", false},
        {"UNPROTO QEVA VIA RELAY,WIDE", false},
        {"was QEVA VIA RELAY> x:", false},
        {"BT /211200/3900.00N/07630.00W>090/045/a>b:c", false},  // a car's symbol is ">"
        {"QQ>QEVA:!3901.00N/07631.00W-", false},                // source call too short
        {"QQ2BBBBB10>QEVA:!3901.00N/07631.00W-", false},        // and too long
        {"QQ2BBB>QEVA", false},                                 // no ":"
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_monitored_line(c.line), c.monitored) << c.line;
}

class TncReplyTest : public TncTest {
protected:
    void SetUp() override {
        TncTest::SetUp();
        ASSERT_TRUE(open_tnc_port(st, pf));
    }
    double since(double t0) { return fake.clock.elapsed() - t0; }
    // Bytes that arrive on the TNC port `after` seconds from now.
    void arrive(double after, std::string bytes) {
        pending.push_back({fake.clock.elapsed() + after, std::move(bytes)});
        fake.clock.set_idle_hook([this](double max) {
            fake.clock.advance(max);
            for (auto& p : pending)
                if (!p.second.empty() && fake.clock.elapsed() >= p.first - 1e-9) {
                    tnc().push(p.second);
                    p.second.clear();
                }
        });
    }
    std::vector<std::pair<double, std::string>> pending;
};

// The replies of a TAPR-style TNC with monitored traffic among them: the packets are held in
// order, empty lines are passed over, a prompt without its line end is a reply at once, and
// so is a prompt with a packet glued to it (the packet is held without it).
TEST_F(TncReplyTest, PacketsAreHeldAndThePromptEndsTheWaitAtOnce) {
    tnc().push("\rQQ2BBB>QEVA:!3901.00N/07631.00W-\rcmd:QQ3CCC>QEVA:>hello\r\rwas QQ0OWN\rcmd:");
    TncExchange exchange(st, pf);
    const double t0 = fake.clock.elapsed();
    EXPECT_EQ(exchange.reply(1), "cmd:");
    EXPECT_EQ(exchange.reply(1), "was QQ0OWN");
    EXPECT_EQ(exchange.reply(1), "cmd:");
    EXPECT_LT(since(t0), 1e-6);
    EXPECT_THAT(st.tnc.held_lines,
                ElementsAre("QQ2BBB>QEVA:!3901.00N/07631.00W-", "QQ3CCC>QEVA:>hello"));
    EXPECT_EQ(st.tnc.receive_buffer, "");
    EXPECT_FALSE(st.tnc.silent);
}

TEST_F(TncReplyTest, APacketHeardDuringTheWaitIsHeldAndTheWaitGoesOn) {
    arrive(0.3, "QQ2BBB>QEVA:!3901.00N/07631.00W-\r");
    arrive(0.6, "\rcmd:");
    TncExchange exchange(st, pf);
    const double t0 = fake.clock.elapsed();
    EXPECT_EQ(exchange.reply(1), "cmd:");
    EXPECT_NEAR(since(t0), 0.6, 0.06);
    EXPECT_THAT(st.tnc.held_lines, ElementsAre("QQ2BBB>QEVA:!3901.00N/07631.00W-"));
}

// A TNC that answers nothing costs one wait: the rest of the exchange and the next exchanges
// do not wait, until the TNC sends a line again.
TEST_F(TncReplyTest, ASilentTncIsWaitedForOnceUntilItSendsALineAgain) {
    double t0 = fake.clock.elapsed();
    {
        TncExchange exchange(st, pf);
        EXPECT_EQ(exchange.reply(1), "");
        EXPECT_NEAR(since(t0), 1, 1e-3);
        EXPECT_TRUE(st.tnc.silent);
        t0 = fake.clock.elapsed();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(exchange.reply(1), "");
        EXPECT_LT(since(t0), 1e-6);
    }
    TncExchange later(st, pf);
    EXPECT_EQ(later.reply(1), "");
    EXPECT_LT(since(t0), 1e-6) << "a later exchange does not wait either";

    // A monitored line read by the receive loop: the TNC is there, the next exchange waits.
    tnc().push("QQ2BBB>QEVA:!3901.00N/07631.00W-\r");
    EXPECT_EQ(read_tnc_line(st, pf, 1), "QQ2BBB>QEVA:!3901.00N/07631.00W-");
    EXPECT_FALSE(st.tnc.silent);
    TncExchange again(st, pf);
    t0 = fake.clock.elapsed();
    EXPECT_EQ(again.reply(1), "");
    EXPECT_NEAR(since(t0), 1, 1e-3);

    // While silent, a reply that is there is still taken, and ends the silence.
    tnc().push("\rcmd:");
    TncExchange answered(st, pf);
    EXPECT_EQ(answered.reply(1), "cmd:");
    EXPECT_FALSE(st.tnc.silent);
}

// Text cut off by the limit is the reply as far as it goes, and stays buffered: a packet
// that was still arriving is received whole.
TEST_F(TncReplyTest, TextWithoutALineEndStaysForTheReceiveLoop) {
    tnc().push("QQ2BBB>QEVA,RE");
    TncExchange exchange(st, pf);
    EXPECT_EQ(exchange.reply(1), "QQ2BBB>QEVA,RE");
    tnc().push("LAY*:!3901.00N/07631.00W-\r");
    EXPECT_EQ(read_tnc_line(st, pf, 1), "QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-");
}

// A port that never stops talking (a flood of packets, never a reply) cannot hold the exchange;
// the held lines stay bounded, the newest kept.
class EndlessTalker : public SerialPort {
public:
    int waiting() override { return 100; }
    std::string read(int) override {
        return "QQ2BBB>QEVA:>packet " + std::to_string(++count) + "\r";
    }
    void write(std::string_view) override {}
    int modem_control() override { return kModemDtr | kModemRts; }
    void set_modem_control(int) override {}
    int count = 0;
};

TEST_F(TncReplyTest, APortThatNeverStopsCannotHoldTheExchange) {
    auto talker = std::make_shared<EndlessTalker>();
    st.tnc.tnc_port = talker;
    TncExchange exchange(st, pf);
    EXPECT_EQ(exchange.reply(1), "");
    ASSERT_EQ(st.tnc.held_lines.size(), kMaxHeldLines);
    EXPECT_EQ(st.tnc.held_lines.back(), "QQ2BBB>QEVA:>packet " + std::to_string(talker->count));
}

// Emptying the input (before asking the TNC something, after an ARNAV block, entering the
// terminal) drops replies and the partial line but keeps the packets.
TEST_F(TncReplyTest, SettingTheInputAsideKeepsOnlyThePackets) {
    st.tnc.receive_buffer = "QQ2BB";
    tnc().push("B>QEVA:!3901.00N/07631.00W-\rwas RELAY\rcmd:QQ3CCC>QEVA:>hi\rQQ4DD");
    set_aside_tnc_input(st, 64, 0);
    EXPECT_EQ(tnc_waiting(st), 0);
    EXPECT_EQ(st.tnc.receive_buffer, "");
    EXPECT_THAT(st.tnc.held_lines,
                ElementsAre("QQ2BBB>QEVA:!3901.00N/07631.00W-", "QQ3CCC>QEVA:>hi"));
}

// The receive loop takes the held lines first, in order, then what is still to be read; the
// main loop runs it for held lines however little waits on the port.
TEST_F(TncReplyTest, TheReceiveLoopHandlesHeldLinesFirst) {
    hold_line(st.tnc, "QQ2BBB>QEVA:!3901.00N/07631.00W-First");
    hold_line(st.tnc, "QQ3CCC>QEVA:!3902.00N/07632.00W-Second");
    tnc().push("QQ4DDD>QEVA:!3903.00N/07633.00W-Third\r");
    tnc_receive(st, pf);
    EXPECT_TRUE(st.tnc.held_lines.empty());
    EXPECT_EQ(view_ring_line(st, kViewSlots - 3), "QQ2BBB>QEVA:!3901.00N/07631.00W-First");
    EXPECT_EQ(view_ring_line(st, kViewSlots - 2), "QQ3CCC>QEVA:!3902.00N/07632.00W-Second");
    EXPECT_EQ(view_ring_line(st, kViewSlots - 1), "QQ4DDD>QEVA:!3903.00N/07633.00W-Third");
}

}  // namespace
}  // namespace qeva::test
