// Messages received: the addressee as read, lines to this station stored and acknowledged,
// acknowledgements of own lines, bulletins and the mail ring, and hostile lines.
#include "decode/messages.h"

#include <gtest/gtest.h>

#include <random>

#include "core/bulletin_list.h"
#include "decode/mail_ring.h"
#include "decode_fixture.h"
#include "transmit/outgoing_messages.h"

namespace qeva::test {
namespace {

// Gives the station the call QQ3CCC-9, to which the test lines are addressed, and lets the tests
// fill the outgoing queue directly.
class MessagesTest : public DecodeOnTncTest {
protected:
    void SetUp() override {
        DecodeOnTncTest::SetUp();
        st.tables.stations[0] = pad("QQ3CCC-9", 80);
    }
    void queue(const std::string& line, float retry_time = 0, float interval = 8) {
        TransmitState& tx = st.transmit;
        // The count is raised before it is used as the index, so the queue starts at 1 and slot 0
        // stays empty.
        tx.out_count += 1;
        tx.out_lines[tx.out_count] = line;
        tx.retry_time[tx.out_count] = retry_time;
        tx.retry_interval[tx.out_count] = interval;
    }
};

TEST_F(MessagesTest, TheAddresseeIsReadUpToNineCharacters) {
    struct Case {
        const char* field;
        const char* addressee;
    } cases[] = {
        {"QQ3CCC-9 :Hello{3", "QQ3CCC-9"},
        {"QQ3CCC-10:Hello there", "QQ3CCC-10"},  // no blank before the text: all nine
        {"qq3ccc-9 :lower", "QQ3CCC-9"},
        {"BLN1     :Net", "BLN1"},
        {"AB       :x", "AB"},
        {"A        :x", "A "},                   // the blank search starts at column 3
        {"QQ3CCC-9X:no blank at all", "QQ3CCC-9X"},
    };
    for (const Case& c : cases) {
        const std::string line = kHeader + c.field;
        // The header ends in its colon, so its length is also the 1-based position of that colon,
        // the value packet() gets from instr.
        EXPECT_EQ(received_addressee(line, length(kHeader)), c.addressee) << c.field;
    }
}

TEST_F(MessagesTest, ALineToThisStationIsStoredShownAndAcknowledgedEveryTime) {
    receive(kHeader + "QQ3CCC-9 :Hello{3");
    EXPECT_EQ(st.tnc.disposition, "Msg:");
    ASSERT_EQ(st.messages.in_count, 1);
    // The stored line names the sender where the packet named the addressee, padded to nine
    // columns before the colon. The number stays in the store but is left off the screen row and
    // the log.
    EXPECT_EQ(st.messages.incoming[1], "QQ2BBB   :Hello{3");
    EXPECT_EQ(st.screen_name, "MSGS");
    EXPECT_EQ(rtrim(fake.screen.text_row(fake.screen.draw_page(), 23)), "Fm QQ2BBB   :Hello");
    EXPECT_EQ(sent(), std::vector<std::string>{"QQ2BBB   :ack3"});
    EXPECT_EQ(rtrim(st.tables.beacon_log[1]), "QQ2BBB    :Hello");

    // A repeat suggests that the sender has not heard the answer, so every copy is acknowledged
    // again while the store and the log keep one entry. Since sent() empties the port's record,
    // each comparison sees one copy's answer alone.
    for (int copy = 1; copy <= 4; ++copy) {
        receive(kHeader + "QQ3CCC-9 :Hello{3");
        EXPECT_EQ(st.messages.duplicates[1], copy);
        EXPECT_EQ(left(st.tnc.disposition, 9), "DUPE[ " + std::to_string(copy) + "] ");
        EXPECT_EQ(sent(), std::vector<std::string>{"QQ2BBB   :ack3"}) << "copy " << copy;
        const bool warned = instr(fake.screen.text_row(fake.screen.draw_page(), 23),
                                  "Your ACKS to QQ2BBBmay not be routed") > 0;
        EXPECT_EQ(warned, copy == 4) << "the warning comes with the fifth receipt, copy " << copy;
    }
    EXPECT_EQ(st.messages.in_count, 1);
    EXPECT_EQ(st.tables.beacon_log_count, 1);
}

TEST_F(MessagesTest, AnswersWithoutNumberAndKeepsControlCharactersOffTheTnc) {
    receive(kHeader + "QQ3CCC-9 :no number");
    receive(kHeader + "QQ3CCC-9 :a bell for a number{\x03");
    // The control character after the brace must not reach the TNC, so the second answer goes out
    // without a number, like the first.
    EXPECT_EQ(sent(), (std::vector<std::string>{"QQ2BBB   :ack", "QQ2BBB   :ack"}));
    EXPECT_EQ(st.messages.in_count, 2);
}

TEST_F(MessagesTest, TheSlaveStationStoresButDoesNotAnswer) {
    st.mode = -1;
    receive(kHeader + "QQ3CCC-9 :Hello{3");
    EXPECT_EQ(st.messages.in_count, 1);
    EXPECT_TRUE(sent().empty());
}

TEST_F(MessagesTest, AcknowledgementsGoOutWithTransmittingOff) {
    st.settings.transmit = false;
    receive(kHeader + "QQ3CCC-9 :Hello{3");
    EXPECT_EQ(sent(), std::vector<std::string>{"QQ2BBB   :ack3"});
}

TEST_F(MessagesTest, AFullStoreRejectsNewLines) {
    for (int i = 0; i < 10; ++i) queue("QQ5EEE   :queued " + std::to_string(i) + "{1", 1e6f);
    for (int i = 1; i <= 12; ++i) receive(kHeader + "QQ3CCC-9 :line " + std::to_string(i) + "{" + std::to_string(i % 10));
    EXPECT_EQ(st.messages.in_count, 12);
    // Throws away the twelve acknowledgements, so that the next check sees just the answer to the
    // line that found no room.
    sent();
    receive(kHeader + "QQ3CCC-9 :one more{7");
    EXPECT_EQ(st.messages.in_count, 12);
    EXPECT_EQ(sent(), std::vector<std::string>{"QQ2BBB   :rej7"});
    // A copy of a stored line is still a duplicate, acknowledged as ever.
    receive(kHeader + "QQ3CCC-9 :line 3{3");
    EXPECT_EQ(sent(), std::vector<std::string>{"QQ2BBB   :ack3"});
}

TEST_F(MessagesTest, AnAcknowledgementMarksTheLineAndReleasesTheNextToTheSameStation) {
    const double now = pf.clock.now();
    // The line to QQ4DDD stands between the two for QQ2BBB, so the release has to go by station
    // and not simply take the next in the queue.
    queue("QQ2BBB   :first    {3", static_cast<float>(now + 100), 14);
    queue("QQ4DDD   :other    {4", static_cast<float>(now + 100), 14);
    queue("QQ2BBB   :second   {5", 0, 40);
    receive(kHeader + "QQ3CCC-9 :ack9");  // matches no line
    EXPECT_EQ(st.transmit.out_lines[1], "QQ2BBB   :first    {3");
    EXPECT_TRUE(sent().empty());

    receive(kHeader + "QQ3CCC-9 :ack3");
    // "*ACK*" is written over the line from the colon on and the rest of the text is blanked,
    // which leaves the "{3" in its column.
    EXPECT_EQ(st.transmit.out_lines[1], "QQ2BBB   *ACK*     {3");
    EXPECT_EQ(sent(), std::vector<std::string>{"QQ2BBB   :second   {5"});
    // The released line was queued with an interval of 40 and now has 14, the same as the line
    // just acknowledged.
    EXPECT_FLOAT_EQ(st.transmit.retry_interval[3], 14);
    EXPECT_EQ(st.messages.in_count, 0) << "acknowledgements are not stored";
    // The same acknowledgement again finds no unacknowledged line.
    receive(kHeader + "QQ3CCC-9 :ack3");
    EXPECT_TRUE(sent().empty());
}

TEST_F(MessagesTest, AnAddressedQueryAndARejectionAreNotAnswered) {
    receive(kHeader + "QQ3CCC-9 :?QEVA?");
    receive(kHeader + "QQ3CCC-9 :rej4");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(st.messages.in_count, 0);
    // Of the two lines, one sounds a single 1900 Hz tone. Neither is stored or answered.
    EXPECT_EQ(tones(1900), 1);
}

TEST_F(MessagesTest, OthersTrafficGoesToTheMailRingWithoutAcknowledgementsOrRepeats) {
    receive(kHeader + "QQ7GGG-9 :Meet at the harbour?{2");
    receive("QQ7GGG-9>QEVA:QQ2BBB   :ack2");
    receive("QQ7GGG-9>QEVA:QQ2BBB   :ACK2");
    receive(kHeader + "QQ7GGG-9 :Meet at the harbour?{2");
    // This addressee begins with the own call and fills all nine columns. It must be compared
    // whole, or the line would be taken as addressed to this station.
    receive(kHeader + "QQ3CCC-90:close, but not ours");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(st.messages.in_count, 0);
    EXPECT_EQ(st.messages.mail_newest, 2);
    // The addressee is cut to its last four characters, so QQ7GGG-9 appears as GG-9.
    EXPECT_EQ(rtrim(st.messages.mail[1]), "QQ2BBB>GG-9:Meet at the harbour?{2");
    EXPECT_EQ(rtrim(st.messages.mail[2]), "QQ2BBB>C-90:close, but not ours");

    // Two entries are there already, so these 22 lines make 24. The ring has 23 places, and the
    // last line wraps round to index 1.
    for (int i = 3; i <= 24; ++i) receive(kHeader + "QQ7GGG-9 :mail " + std::to_string(i));
    EXPECT_EQ(st.messages.mail_newest, 1);
    EXPECT_EQ(rtrim(st.messages.mail[1]), "QQ2BBB>GG-9:mail 24") << "the 24th overwrites the oldest";
    for (const std::string& m : st.messages.mail) EXPECT_LE(length(m), kMailLine);
}

TEST_F(MessagesTest, BulletinLinesAndTheirOrder) {
    struct Case {
        const char* line;
        const char* bulletin;
    } cases[] = {
        {"QQ1AB>QEVA:BLN1     :Net tonight{5", "QQ1AB> BLN1 :Net tonight"},
        {"QQ2BBB-5>QEVA:BLN1     :Eight", "QQ2BBB-5>BN1:Eight"},
        {"QQ2BBB7>QEVA:BLN1     :Seven", "QQ2BBB7>BLN1:Seven"},
        {"QQ1AB>QEVA:BLN2     :no brace keeps it all", "QQ1AB> BLN2 :no brace keeps it all"},
    };
    // The label shrinks as the call grows: " BLN1 " after five characters, "BLN1" after seven,
    // "BN1" after eight. Call and label together take 13 columns each time, so the text starts at
    // column 14.
    for (const Case& c : cases) {
        PacketLine p = packet(c.line);
        EXPECT_EQ(rtrim(bulletin_line(p.line, p.colon, p.call_key, received_addressee(p.line, p.colon))),
                  c.bulletin);
    }
    for (const Case& c : cases) receive(c.line);
    // The same sender and bulletin number replace the earlier text, so five lines leave four
    // entries.
    receive("QQ1AB>QEVA:BLN1     :Net moved{6");
    const MessagesState& m = st.messages;
    ASSERT_EQ(m.bulletin_count, 4);
    EXPECT_EQ(rtrim(m.bulletins[1]), "QQ1AB> BLN1 :Net moved");
    EXPECT_EQ(rtrim(m.bulletins[2]), "QQ1AB> BLN2 :no brace keeps it all");
    // The list is in plain character order, and "-" sorts before "7", which puts QQ2BBB-5 ahead of
    // QQ2BBB7.
    EXPECT_EQ(rtrim(m.bulletins[3]), "QQ2BBB-5>BN1:Eight");
    EXPECT_EQ(rtrim(m.bulletins[4]), "QQ2BBB7>BLN1:Seven");
    EXPECT_TRUE(st.ui.new_bulletin);
    EXPECT_TRUE(sent().empty()) << "bulletins are not acknowledged";
}

TEST_F(MessagesTest, AFullBulletinListDropsItsLastLineAndNeverGrows) {
    // The letters B to X make 23 different calls, QQ5BX to QQ5XX, which fill the list exactly.
    for (int i = 0; i < 23; ++i) receive("QQ5" + std::string(1, char('B' + i)) + "X>QEVA:BLN1     :b");
    ASSERT_EQ(st.messages.bulletin_count, 23);
    st.ui.new_bulletin = false;
    receive("QQ9ZZ>QEVA:BLN1     :sorts after all");
    EXPECT_EQ(st.messages.bulletin_count, 23);
    EXPECT_FALSE(st.ui.new_bulletin) << "dropped, nothing new";
    EXPECT_EQ(left(st.messages.bulletins[23], 5), "QQ5XX");
    // The new first line pushes the others down one place. QQ5XX falls off the end and QQ5WX
    // becomes the last.
    receive("QQ1AA>QEVA:BLN1     :sorts first");
    EXPECT_EQ(left(st.messages.bulletins[1], 5), "QQ1AA");
    EXPECT_EQ(left(st.messages.bulletins[23], 5), "QQ5WX");
}

// Hostile and odd lines, thousands of them: every list keeps its limits and its line sizes.
TEST_F(MessagesTest, FloodsAndOddLinesKeepEveryLimit) {
    // The fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    const std::string addressees[] = {"QQ3CCC-9 ", "qq3ccc-9 ", "BLN1     ", "BLN9XXXXX", "QQ7GGG   ",
                                      "         ", "QQ3CCC-9{", "{{{{{{{{{"};
    const std::string calls[] = {"QQ2BBB", "QQ2BBB-15", "Q", "QQ2BBBBB10", "QQ4DDD"};
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        const int len = static_cast<int>(rng() % 251);
        for (int i = 0; i < len; ++i) {
            const int r = static_cast<int>(rng() % 20);
            text += r == 0 ? '{' : r == 1 ? static_cast<char>(rng() % 32) : static_cast<char>('a' + rng() % 26);
        }
        const std::string& call = calls[rng() % 5];
        std::string line = call + ">QEVA:" + addressees[rng() % 8] + ":" + text;
        // About a quarter of the lines are short numbered messages to this station, which gives
        // the store, the duplicate check and the answers steady work amid the noise.
        if (rng() % 4 == 0) line = call + ">QEVA:" + addressees[0] + ":" + left(text, 4) + "{" + std::to_string(rng() % 10);
        line = left(line, 128);
        receive(line);
        if (n % 500 == 0) {
            // A stored message switches the screen to MSGS, so it is set back to MAIL now and
            // then. The changing outgoing count varies the load from 0 to 10 lines.
            st.screen_name = "MAIL";
            st.transmit.out_count = static_cast<int>(rng() % 11);
        }
    }
    const MessagesState& m = st.messages;
    EXPECT_LE(m.in_count, kIncomingSlots);
    EXPECT_LE(m.bulletin_count, kBulletinSlots);
    EXPECT_GE(m.mail_newest, 1);
    EXPECT_LE(m.mail_newest, kMailSlots);
    for (int i = 1; i <= m.in_count; ++i) EXPECT_LE(length(m.incoming[i]), 76);
    for (int i = 1; i <= m.bulletin_count; ++i) EXPECT_EQ(length(m.bulletins[i]), kBulletinLine);
    // Equal neighbours are allowed here; the check is that no entry stands before a smaller one.
    for (int i = 2; i <= m.bulletin_count; ++i) EXPECT_LE(m.bulletins[i - 1], m.bulletins[i]) << i;
    for (const std::string& s : m.mail) EXPECT_TRUE(s.empty() || length(s) == kMailLine);
    for (const std::string& s : sent()) {
        // Nine columns of call, the colon, three letters of "ack" or "rej" and one digit make 14.
        EXPECT_LE(length(s), 14) << "an answer is a call and a number: " << s;
        // The cast matters where char is signed, since bytes above 127 would otherwise compare as
        // negative.
        for (char c : s) EXPECT_GE(static_cast<unsigned char>(c), 32) << "control character sent";
    }
}

}  // namespace
}  // namespace qeva::test
