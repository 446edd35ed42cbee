/*
 * Checks the simulated TNC, first on its own and then under the station's real initialise, send
 * and receive functions. parse_sim_traffic turns the lines of a traffic file into timed entries,
 * the simulator plays them as the fake clock moves, and drain() collects what has come out.
 * Control-C puts the simulator in command mode, where lines are commands answered with "cmd:", and
 * K or conv returns it to converse mode, where a line is sent as a frame. Nothing falls due until
 * a test advances the clock, and replies left undrained would turn up in the next comparison.
 */
#include "tnc/tnc_simulator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "util/errors.h"
#include "core/station_ops.h"
#include "tnc/tnc_control.h"
#include "control/tnc_receive.h"
#include "tnc/tnc_fixture.h"

namespace qeva::test {
namespace {

class TncSimulatorTest : public TncTest {
protected:
    // The same object goes to the station as its port and to the test, so station functions and
    // direct writes act on one simulator. Without file lines it has no traffic of its own.
    std::shared_ptr<TncSimulator> sim(const std::vector<std::string>& file = {}) {
        auto s = std::make_shared<TncSimulator>(fake.clock, parse_sim_traffic(file));
        st.tnc.tnc_port = s;
        return s;
    }
    // Reads what is waiting at this moment, so a second call returns just what came after the
    // first.
    std::string drain(SerialPort& port) { return port.read(port.waiting()); }
};

// #pace gives the delay of lines without one of their own and is also the gap before a loop starts
// again. A leading "+2.5 " sets the delay of that line and is removed from its text.
TEST_F(TncSimulatorTest, TrafficFileFormat) {
    SimTraffic t = parse_sim_traffic({"* a comment", "", "#pace 10", "QQ2BBB>QEVA:>one",
                                      "+2.5 QQ3CCC>QEVA:>two", "+0 QQ4DDD>QEVA:>a\\x07b\\\\",
                                      "#loop"});
    ASSERT_EQ(t.lines.size(), 3u);
    EXPECT_EQ(t.lines[0].delay, 10);
    EXPECT_EQ(t.lines[0].text, "QQ2BBB>QEVA:>one");
    EXPECT_EQ(t.lines[1].delay, 2.5);
    EXPECT_EQ(t.lines[1].text, "QQ3CCC>QEVA:>two");
    EXPECT_EQ(t.lines[2].delay, 0);
    // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part
    // of the escape. The "\x03" before ECHO in the tests below is split for the same reason.
    EXPECT_EQ(t.lines[2].text, "QQ4DDD>QEVA:>a\x07" "b\\");
    EXPECT_TRUE(t.loop);
    EXPECT_EQ(t.loop_gap, 10);
}

TEST_F(TncSimulatorTest, PlaysTheTrafficAtItsPaceAndLoops) {
    auto s = sim({"#pace 10", "#loop", "A>QEVA:>1", "+1 B>QEVA:>2"});
    EXPECT_EQ(drain(*s), "");
    fake.clock.advance(10);
    EXPECT_EQ(drain(*s), "A>QEVA:>1\r\n");
    fake.clock.advance(1);
    EXPECT_EQ(drain(*s), "B>QEVA:>2\r\n");
    // The second line went out at 11 s, so the first is due again at 11 + 10 + 10 = 31 s. This
    // step stops at 30 s, one second short.
    fake.clock.advance(19);  // loop gap 10, then the first line's own 10
    EXPECT_EQ(drain(*s), "");
    fake.clock.advance(1);
    EXPECT_EQ(drain(*s), "A>QEVA:>1\r\n");
    // The count goes on over the loop: two lines in the first pass and one in the second.
    EXPECT_EQ(s->played(), 3);
}

// The order of the commands matters, since each changes the answers after it. ECHO OFF is itself
// still echoed, but later commands are not. Setting a value answers with the old one, and a name
// without a value shows the current one. AUTOLF OFF already acts on its own reply, which has no
// line feed after "was ON".
TEST_F(TncSimulatorTest, CommandModeAnswersLikeATnc) {
    auto s = sim();
    s->write("\x03");
    EXPECT_EQ(drain(*s), "\r\ncmd:");
    s->write("ECHO OFF\r");
    EXPECT_EQ(drain(*s), "ECHO OFF\r\nwas ON\r\ncmd:");
    s->write("MYCALL qq0own-9\r");
    EXPECT_EQ(drain(*s), "was NOCALL\r\ncmd:");
    s->write("UNPROTO QEVA VIA RELAY,WIDE\r");
    drain(*s);
    s->write("UN \r");
    EXPECT_EQ(drain(*s), "UNPROTO QEVA VIA RELAY,WIDE\r\ncmd:");
    s->write("B E 120\r");
    EXPECT_EQ(drain(*s), "was EVERY 0\r\ncmd:");
    s->write("FROBNICATE\r");
    EXPECT_EQ(drain(*s), "?EH\r\ncmd:");
    s->write("AUTOLF OFF\r");
    EXPECT_EQ(drain(*s), "was ON\rcmd:");
    s->write("conv\r");
    EXPECT_TRUE(s->converse());
    EXPECT_EQ(s->setting("MYCALL"), "QQ0OWN-9");
}

// The commands the README tells an operator to try on the TNC terminal answer as a TAPR-style
// TNC does, never "?EH".
TEST_F(TncSimulatorTest, TheReadmeCommandsAreKnown) {
    auto s = sim();
    s->write("\x03");
    drain(*s);
    s->write("MYCALL QQ0OWN\r");
    drain(*s);
    // ECHO is still on here, so the reply also holds the command itself; the checks therefore
    // search in it, and compare just the prompt at its end.
    s->write("DISPLAY\r");
    const std::string shown = drain(*s);
    EXPECT_NE(shown.find("MYCALL QQ0OWN\r\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("UNPROTO CQ\r\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("MONITOR ON\r\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 4), "cmd:");
    for (const char* c : {"MYCALL", "UNPROTO", "MONITOR", "DISP"}) {
        s->write(std::string(c) + "\r");
        EXPECT_EQ(drain(*s).find("?EH"), std::string::npos) << c;
    }
}

// A line sent is not heard at once. After kDigipeatDelay it comes back as a repeated frame, with
// the call and path taken from the settings and "*" marking RELAY, the first station of the path,
// as the one that repeated it.
TEST_F(TncSimulatorTest, ConverseLinesAreFramesHeardBackDigipeated) {
    auto s = sim();
    s->write("\x03" "ECHO OFF\rMYCALL QQ0OWN-9\rUN QEVA VIA RELAY,WIDE\rK\r");
    drain(*s);
    s->write("!3859.11N/07629.11W-Home\r");
    ASSERT_EQ(s->transmitted().size(), 1u);
    EXPECT_EQ(drain(*s), "");
    fake.clock.advance(TncSimulator::kDigipeatDelay);
    EXPECT_EQ(drain(*s), "QQ0OWN-9>QEVA,RELAY*,WIDE:!3859.11N/07629.11W-Home\r\n");
}

// Without VIA there is no station to repeat the frame, so it counts as transmitted but nothing is
// heard back.
TEST_F(TncSimulatorTest, NoPathNoDigipeat) {
    auto s = sim();
    s->write("\x03" "ECHO OFF\rUN QEVA\rK\rhello\r");
    drain(*s);
    fake.clock.advance(5);
    EXPECT_EQ(drain(*s), "");
    EXPECT_EQ(s->transmitted().size(), 1u);
}

TEST_F(TncSimulatorTest, StationsOfTheFileAcknowledgeTheirMessages) {
    // The senders of these lines are the stations the simulator can answer for. The pace of 1000 s
    // keeps the lines themselves out of the output, and UN QEVA without a path does the same for
    // digipeats.
    auto s = sim({"#pace 1000", "QQ3CCC>QEVA:QQ0OWN-9 :Hello{1", "QQ4DDD>QEVA:!3859.11N/07629.11W-x"});
    s->write("\x03" "ECHO OFF\rMYCALL QQ0OWN-9\rUN QEVA\rK\r");
    drain(*s);
    // A line to a station of the file; one to a stranger, one without a number, a bulletin.
    s->write("QQ3CCC   :hi there{4\rQQ9ZZZ   :nobody{5\rQQ4DDD   :no number\rBLN1     :news{6\r");
    // The two steps land half a second before and half a second after the answer is due. The
    // number after "{" comes back in it, so "{4" is answered by "ack4".
    fake.clock.advance(TncSimulator::kAcknowledgeDelay - 0.5);
    EXPECT_EQ(drain(*s), "");
    fake.clock.advance(1);
    EXPECT_EQ(drain(*s), "QQ3CCC>QEVA,RELAY*:QQ0OWN-9 :ack4\r\n");
    fake.clock.advance(5);
    EXPECT_EQ(drain(*s), "");
}

TEST_F(TncSimulatorTest, AnAcknowledgedFileMessageIsNotPlayedAgain) {
    auto s = sim({"#pace 10", "#loop", "QQ3CCC>QEVA:QQ0OWN-9 :Hello{1", "QQ4DDD>QEVA:>status"});
    s->write("\x03" "ECHO OFF\rMYCALL QQ0OWN-9\rUN QEVA\rK\r");
    drain(*s);
    fake.clock.advance(10);
    EXPECT_EQ(drain(*s), "QQ3CCC>QEVA:QQ0OWN-9 :Hello{1\r\n");
    // This acknowledges number 1, the message just played. In the next 40 s the other line plays
    // twice, so the loop has gone round past the message without sending it.
    s->write("QQ3CCC   :ack1\r");
    fake.clock.advance(40);
    EXPECT_EQ(drain(*s), "QQ4DDD>QEVA:>status\r\nQQ4DDD>QEVA:>status\r\n");
}

TEST_F(TncSimulatorTest, TheStationInitialisesItAndSeesItsOwnDigipeat) {
    write_system_file("initTAPR.tnc", "* set-up\r\nECHO OFF\r\nAUTOLF OFF\r\n");
    auto s = sim();
    initialise_tnc(st, pf);
    EXPECT_TRUE(s->converse());
    EXPECT_EQ(s->setting("MYCALL"), "QQ0OWN-9");
    EXPECT_EQ(s->setting("UNPROTO"), "QEVA VIA RELAY,WIDE");
    EXPECT_EQ(s->setting("MYALIAS"), "RELAY");
    // Drops the replies to the set-up commands, so that tnc_receive meets the digipeat and not old
    // prompts.
    flush_tnc_input(st, pf);

    send_line(st, pf, "!3859.11N/07629.11W-Home");
    fake.clock.advance(2);
    tnc_receive(st, pf);
    // The own frame coming back is recognised as such: its time is noted, and it adds no station
    // to the tables.
    EXPECT_EQ(st.tnc.disposition, "My:");
    EXPECT_GT(st.tnc.own_digipeat_time, 0);
    EXPECT_EQ(st.tables.count, 0);
}

TEST_F(TncSimulatorTest, OpensFromAFileInTheDataDirectory) {
    fake.files.write_all("SYSTEM\\T.SIM", "#pace 1\r\nQQ2BBB>QEVA:>hi\r\n");
    std::shared_ptr<SerialPort> p = open_tnc_simulator(fake.clock, fake.files, "SYSTEM\\T.SIM");
    fake.clock.advance(1);
    EXPECT_EQ(drain(*p), "QQ2BBB>QEVA:>hi\r\n");
    // A missing traffic file is an error, not a simulator without traffic.
    EXPECT_THROW(open_tnc_simulator(fake.clock, fake.files, "SYSTEM\\NONE.SIM"), QevaError);
}

// A pace of a ten-millionth of a second, looping: the TNC's buffer stays bounded however far
// the station falls behind, and the playback still moves on.
TEST_F(TncSimulatorTest, ATinyPaceDoesNotFillTheMemory) {
    // At this pace each step of 4.5 s would bring some 45 million lines, far more than the loop
    // below takes out.
    auto s = sim({"#pace 0.0000001AA>QEVA:!3859.00N/07629.00" + std::string(34, '\xf4') +
                      std::string(33, '\xff') + "inf" + std::string(7, '\xff') + "1\\\\ok",
                  "plain", "#loop"});
    size_t most = 0;
    for (int i = 0; i < 64; ++i) {
        fake.clock.advance(4.5);
        // The level is measured before the read, when it is highest. Reading 256 bytes a step
        // keeps the station far behind the traffic.
        most = std::max(most, static_cast<size_t>(s->waiting()));
        (void)s->read(256);
        // The mode is changed twice while the buffer is under load, so the limit has to hold for
        // replies and sent lines as well as for traffic.
        if (i == 1) s->write("\x03MYCALL QQ0OWN\rK\r");
        if (i == 2) s->write("hello\r\x03" "ECHO\r");
    }
    EXPECT_LE(most, 70u * 1024);
    EXPECT_GT(s->played(), 10000);
}

}  // namespace
}  // namespace qeva::test
