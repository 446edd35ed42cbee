// Outgoing messages: composing from the keys, the message pass and its retry schedule, erasing,
// and a round trip between two stations.
#include "transmit/outgoing_messages.h"

#include <gtest/gtest.h>

#include "core/station.h"
#include "control/receive_pipeline.h"
#include "decode/messages.h"
#include "../decode/decode_fixture.h"

namespace qeva::test {
namespace {

class OutgoingTest : public DecodeOnTncTest {
protected:
    void answer(const std::string& text) {
        for (char c : text) fake.keyboard.push(std::string(1, c));
        fake.keyboard.push("\r");
    }
    // Both answers must be queued before the call, addressee first, because composing reads them
    // from the keyboard in that order.
    void compose(const std::string& to, const std::string& text) {
        answer(to);
        answer(text);
        compose_message(st, pf);
    }
};

TEST_F(OutgoingTest, LinesAreNumberedOneToNineAndShortTextsPadded) {
    for (int i = 1; i <= 3; ++i) {
        compose("qq4ddd", "line " + std::to_string(i));
        erase_line(st, pf, false);  // keep the queue short; the number runs on
    }
    // Reading the sent lines also empties them, so the next check sees the fourth message alone.
    sent();
    compose("QQ2BBB", "hi");
    // Padding adds four spaces instead of filling to a fixed width: "hi" grows from 2 to 6
    // characters and "first", in a later test, from 5 to 9, while "bulletin" gets none.
    EXPECT_EQ(sent(), std::vector<std::string>{"QQ2BBB   :hi    {4"});
    for (int i = 5; i <= 10; ++i) {
        erase_line(st, pf, false);
        compose("QQ2BBB", "again");
    }
    EXPECT_EQ(right(st.transmit.out_lines[st.transmit.out_count], 2), "{1") << "after 9 comes 1";
}

TEST_F(OutgoingTest, TheRetryGapsGrowWithinOneTransmitCycle) {
    compose("QQ2BBB", "anyone there?");
    ASSERT_EQ(sent().size(), 1u);
    const double start = pf.clock.now();
    std::vector<double> times{start};
    // The transmit cycle runs the message pass about every 5 seconds.
    while (pf.clock.now() - start < 1300) {
        fake.clock.advance(5);
        message_pass(st, pf, "");
        if (!sent().empty()) times.push_back(pf.clock.now());
    }
    // Each gap is the one before times 1.5 plus 2, starting from an interval of 8: 8 gives 14, 14
    // gives 23, 23 gives 36.5. The eight gaps add up to about 855 s, so the 1300 s loop has room
    // for them even if each retry is up to 5 s late.
    const double gaps[] = {14, 23, 36.5, 56.75, 87.125, 132.6875, 201.03125, 303.546875};
    double due = start;
    ASSERT_GE(times.size(), 9u);
    for (size_t i = 0; i < 8; ++i) {
        // Counted from the actual last send, not from the start, so the lateness of one retry does
        // not build up in the next. The pass runs every 5 s, hence the upper bound.
        due = times[i] + gaps[i];
        EXPECT_GE(times[i + 1], due) << "retry " << i + 1;
        EXPECT_LT(times[i + 1], due + 5.01) << "retry " << i + 1;
    }
    EXPECT_TRUE(st.transmit.messages_pending);
}

TEST_F(OutgoingTest, TheGapsStopAtTheMaximumPeriod) {
    st.transmit.out_count = 1;
    st.transmit.out_lines[1] = "QQ2BBB   :x    {1";
    // The next step would be 1033.97 * 1.5 + 2, about 1553, which is over the maximum and must be
    // cut to 1200.
    st.transmit.retry_interval[1] = 1033.970703125f;
    message_pass(st, pf, "");
    EXPECT_FLOAT_EQ(st.transmit.retry_interval[1], 1200);
}

TEST_F(OutgoingTest, NineUnacknowledgedLinesRefuseATenth) {
    for (int i = 0; i < 9; ++i) compose("QQ2BBB", "line");
    ASSERT_EQ(st.transmit.out_count, 9);
    compose("QQ2BBB", "one more");
    EXPECT_EQ(st.transmit.out_count, 9);
    // The notice begins at column 48. If the trimmed row is shorter than 47 characters, substr
    // throws, so a missing notice fails the test too.
    EXPECT_EQ(rtrim(fake.screen.text_row(fake.screen.draw_page(), 1)).substr(47),
              " *** Outgoing MSG buffer full!");
    // An acknowledged line makes room for it.
    set_mid(st.transmit.out_lines[4], 10, "*ACK* ");
    // Answers queued for the refused message could still be waiting and would be taken as answers
    // to the next prompts.
    fake.keyboard.clear();
    compose("QQ2BBB", "now it fits");
    EXPECT_EQ(st.transmit.out_count, 9);
    EXPECT_EQ(mid(st.transmit.out_lines[9], 11, 11), "now it fits");
}

TEST_F(OutgoingTest, EraseTakesTheAcknowledgedLineThenTheOldestMessageThenABulletin) {
    st.screen_name = "MSGS";
    compose("BLN1", "club news");
    compose("QQ2BBB", "one");
    compose("QQ4DDD", "two");
    set_mid(st.transmit.out_lines[3], 10, "*ACK* ");
    erase_message_line(st, pf);
    // The acknowledged line goes first although it is the newest of the three. The next erase
    // takes the message in slot 2 and passes over the older bulletin in slot 1.
    EXPECT_EQ(st.transmit.out_count, 2);
    EXPECT_EQ(left(st.transmit.out_lines[2], 9), "QQ2BBB   ");
    erase_message_line(st, pf);
    EXPECT_EQ(st.transmit.out_count, 1);
    EXPECT_EQ(left(st.transmit.out_lines[1], 4), "BLN1");
    erase_message_line(st, pf);
    EXPECT_EQ(st.transmit.out_count, 0);
}

TEST_F(OutgoingTest, WithTransmittingOffXmSendsEachFirstLineOnceAndXuOnlyBulletins) {
    st.settings.transmit = false;
    compose("QQ2BBB", "first");
    compose("QQ2BBB", "second");
    compose("BLN3", "bulletin");
    EXPECT_TRUE(sent().empty());
    const float due = st.transmit.retry_time[1];
    st.transmit.manual = true;
    message_pass(st, pf, "M");
    // Only the first line to an addressee goes out; the second waits behind it. The retry time and
    // the interval of 8 stay as they were, so a manual send does not use up a step of the
    // schedule.
    EXPECT_EQ(sent(), std::vector<std::string>{"QQ2BBB   :first    {1"});
    EXPECT_FLOAT_EQ(st.transmit.retry_time[1], due);
    EXPECT_FLOAT_EQ(st.transmit.retry_interval[1], 8);
    message_pass(st, pf, "U");
    // The 3 after the brace is the running line number of the third line composed; that it equals
    // the digit in BLN3 is chance.
    EXPECT_EQ(sent(), std::vector<std::string>{"BLN3     :bulletin{3"});
    ASSERT_EQ(st.messages.bulletin_count, 1);
    EXPECT_EQ(rtrim(st.messages.bulletins[1]), "QQ0OWN> BLN3:bulletin");
    st.transmit.manual = false;
    message_pass(st, pf, "");
    EXPECT_TRUE(sent().empty());
}

TEST_F(OutgoingTest, SlaveQueuesOnlyBulletinsAndLogLinesGoToTheBeaconLog) {
    st.mode = -1;
    compose("QQ2BBB", "dropped");
    EXPECT_EQ(st.transmit.out_count, 0);
    compose("BLN1", "allowed");
    EXPECT_EQ(st.transmit.out_count, 1);
    st.mode = 0;
    // Drops the bulletin's frame, so the check below can show that the LOG line sent nothing.
    sent();
    compose("LOG", "a note to myself");
    EXPECT_EQ(st.transmit.out_count, 1);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(rtrim(st.tables.beacon_log[static_cast<int>(st.tables.beacon_log_count)]),
              ">LOG      :a note to myself");
}

TEST_F(OutgoingTest, NothingIsQueuedOnEscOrWithoutAnAddressee) {
    fake.keyboard.push("\x1b");
    compose_message(st, pf);
    EXPECT_EQ(st.transmit.out_count, 0);
    compose("", "to nobody");
    EXPECT_EQ(st.transmit.out_count, 0);
    EXPECT_TRUE(sent().empty());
}

// Station A's line and acknowledgement, heard by station B, and B's answer heard by A.
TEST_F(OutgoingTest, RoundTripBetweenTwoStations) {
    FakePlatform other_fake{"qeva-other"};
    Station b;
    b.tables.stations[0] = pad("QQ2BBB-10", 80);
    b.tables.heard[0] = pad("QQ2BBB-10", 120);
    b.settings.tnc_port = "COM1:";
    auto b_port = other_fake.serial.shared(1);
    b.tnc.tnc_port = b_port;
    // Hands the line straight to the decoder, without the serial port, so it must come without its
    // carriage return.
    auto hear = [](Station& s, Platform& p, const std::string& line) {
        PacketLine pl = packet(line);
        s.tnc.disposition = "Hrd:";
        decode_information_field(s, p, pl);
    };

    compose("QQ2BBB-10", "meet at six");
    compose("QQ2BBB-10", "bring the map");
    const std::vector<std::string> out = sent();
    // Two lines are queued but one is sent: the second to the same addressee is held until the
    // first is acknowledged.
    ASSERT_EQ(out.size(), 1u);
    hear(b, other_fake.pf, "QQ0OWN>QEVA,RELAY*:" + out[0]);
    ASSERT_EQ(b.messages.in_count, 1);
    // The stored line carries the sender in the nine-column field where the sent one had the
    // addressee.
    EXPECT_EQ(b.messages.incoming[1], "QQ0OWN   :meet at six{1");
    std::string b_sent = b_port->written();
    ASSERT_EQ(b_sent, "QQ0OWN   :ack1\r");

    hear(st, pf, "QQ2BBB-10>QEVA:" + b_sent.substr(0, b_sent.size() - 1));
    EXPECT_EQ(mid(st.transmit.out_lines[1], 10, 6), "*ACK* ");
    const std::vector<std::string> next = sent();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0], "QQ2BBB-10:bring the map{2");
    hear(b, other_fake.pf, "QQ0OWN>QEVA:" + next[0]);
    EXPECT_EQ(b.messages.incoming[2], "QQ0OWN   :bring the map{2");
    // The port keeps all it was given, so just the last 15 characters, the length of this
    // acknowledgement with its return, are compared.
    EXPECT_EQ(right(b_port->written(), 15), "QQ0OWN   :ack2\r");
}

}  // namespace
}  // namespace qeva::test
