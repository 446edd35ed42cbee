// An hour of virtual time: the station against the simulator playing the demo traffic.
#include <gtest/gtest.h>

#include <algorithm>

#include "util/errors.h"
#include "core/station_ops.h"
#include "control/startup.h"
#include "tnc/tnc_control.h"
#include "control/tnc_receive.h"
#include "tnc/tnc_simulator.h"
#include "tnc/tnc_fixture.h"
#include "transmit/outgoing_messages.h"

namespace qeva::test {
namespace {

// COM1 is the simulator; there is nothing on the other ports.
class SimulatorPorts : public SerialPorts {
public:
    explicit SimulatorPorts(std::shared_ptr<SerialPort> sim) : sim_(std::move(sim)) {}
    std::shared_ptr<SerialPort> open(int com, const std::string&) override {
        if (com != 1) raise(ErrorCode::DeviceIO, "no device");
        return sim_;
    }

private:
    std::shared_ptr<SerialPort> sim_;
};

class StationRunTest : public TncTest {
protected:
    const std::string data = std::string(QEVA_SOURCE_DIR) + "/data/SYSTEM/";
    const std::string demo = std::string(QEVA_SOURCE_DIR) + "/demo/SYSTEM/";
    SimTraffic traffic;
    std::shared_ptr<TncSimulator> sim;
    std::unique_ptr<SimulatorPorts> ports;
    std::unique_ptr<Platform> run_pf;

    void SetUp() override {
        TncTest::SetUp();
        for (const char* f : {"initTAPR.tnc", "initAEA.tnc", "RESTORE.TNC"})
            fake.files.write_lines(std::string("SYSTEM\\") + f, fake.files.read_lines(data + f));
        traffic = parse_sim_traffic(fake.files.read_lines(demo + "DEMO.SIM"));
        sim = std::make_shared<TncSimulator>(fake.clock, traffic);
        ports = std::make_unique<SimulatorPorts>(sim);
        run_pf = std::make_unique<Platform>(Platform{fake.clock, fake.files, fake.screen,
                                                     fake.keyboard, fake.speaker, *ports});
        st.screen_name = "MAP";
    }

    // The main loop's share of the TNC for the given seconds: receive when more than 9 bytes
    // wait, the hour slots and time texts each minute, an own report every 10 minutes.
    void run(double seconds) {
        Platform& p = *run_pf;
        const double end = fake.clock.elapsed() + seconds;
        double next_minute = 0, next_report = 0;
        while (fake.clock.elapsed() < end) {
            const double t = fake.clock.elapsed();
            if (t >= next_minute) {
                rebuild_time_texts(st, p);
                advance_hour_slots(st);
                next_minute = t + 60;
            }
            if (t >= next_report) {
                send_line(st, p, "!3859.00N/07629.00W-QEVA demo station");
                next_report = t + 600;
            }
            keep_ports_open(st, p);
            if (tnc_waiting(st) > 9) {
                tnc_receive(st, p);
            } else {
                fake.clock.idle(0.25);
            }
        }
        tnc_receive(st, p);
    }

    // The monitored lines the simulator has played so far, in order.
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (int i = 0; i < sim->played(); ++i)
            out.push_back(traffic.lines[static_cast<size_t>(i) % traffic.lines.size()].text);
        return out;
    }
    int count_from(const std::string& call) {
        int n = 0;
        for (const std::string& l : played()) n += left(l, length(call) + 1) == call + ">";
        return n;
    }
    std::string last_from(const std::string& call) {
        std::string last;
        for (const std::string& l : played())
            if (left(l, length(call) + 1) == call + ">") last = l;
        return last;
    }
    int heard(const std::string& call) { return find_heard(st, pad(call, 10)); }
    int station(const std::string& call) { return find_station(st, pad(call, 10)); }
};

TEST_F(StationRunTest, AnHourOfDemoTrafficFillsTheTablesAsTheTrafficImplies) {
    rebuild_time_texts(st, *run_pf);
    advance_hour_slots(st);
    open_ports(st, *run_pf);
    ASSERT_NE(st.tnc.tnc_port, nullptr);
    EXPECT_TRUE(sim->converse());
    EXPECT_EQ(sim->setting("ECHO"), "OFF");
    EXPECT_EQ(sim->setting("UNPROTO"), "QEVA VIA RELAY,WIDE");

    run(3590);
    ASSERT_GT(sim->played(), static_cast<int>(2 * traffic.lines.size())) << "the file looped";
    const int slot = st.tables.hour_slot;
    EXPECT_EQ(st.tables.hourly[slot][0], 12);

    // A mobile heard through a digipeater: every packet counted, its latest report stored.
    const int bbb = heard("QQ2BBB");
    ASSERT_GT(bbb, 0);
    // At the demo's pace the mobile is heard more often in an hour than an hour slot counts.
    EXPECT_EQ(st.tables.hourly[slot][bbb], std::min(99, count_from("QQ2BBB")));
    const std::string last = last_from("QQ2BBB");
    const int colon = instr(last, ":");
    EXPECT_EQ(rtrim(st.tables.paths[bbb]), " " + left(last, colon)) << "not heard direct";
    // An unstamped report's heard text is its comment, which the mobile keeps the same.
    EXPECT_EQ(rtrim(mid(st.tables.heard[bbb], 18)), "Mobile on Route 50");
    // Stored with a blank stamp, position, symbol and course/speed as last heard.
    const int bs = station("QQ2BBB");
    ASSERT_GT(bs, 0);
    EXPECT_EQ(mid(st.tables.stations[bs], 18, 34), "!******/" + mid(last, colon + 2, 26));

    // A digipeater heard direct carries the direct mark.
    const int ddd = heard("QQ4DDD");
    ASSERT_GT(ddd, 0);
    EXPECT_EQ(left(st.tables.paths[ddd], 1), "*");
    ASSERT_LT(count_from("QQ4DDD"), 99);
    EXPECT_EQ(st.tables.hourly[slot][ddd], count_from("QQ4DDD"));

    // An object is stored under its name with its originator.
    const int regatta = station("REGATTA");
    ASSERT_GT(regatta, 0);
    EXPECT_EQ(mid(st.tables.stations[regatta], 18, 1), "*");
    EXPECT_EQ(mid(st.tables.stations[regatta], 76, 5), "<CCC>");

    // The rejected lines leave nothing behind.
    EXPECT_LT(heard("QQ5JJJ"), 0) << "other destination";
    EXPECT_LT(heard("QQ4NNN"), 0) << "too long";
    EXPECT_LT(heard("QQ"), 0) << "source too short";

    // The own reports came back digipeated and never became a station.
    EXPECT_GE(sim->transmitted().size(), 6u);
    EXPECT_GT(st.tnc.own_digipeat_time, 0);
    EXPECT_EQ(station("QQ0OWN-9"), 0);
    EXPECT_EQ(heard("QQ0OWN-9"), 0);
}

// As a new user on the demo: the message to the demo station is stored and acknowledged (and
// then no longer repeated by its sender); a line sent to a demo station turns "*ACK* " when the
// simulator answers, and the next line to it goes out right after; the bulletin is announced.
TEST_F(StationRunTest, TheDemoShowsMessagesBothWays) {
    st.tables.stations[0] = pad("QQ0DEM", 80);
    st.tables.heard[0] = pad("QQ0DEM", 120);
    rebuild_time_texts(st, *run_pf);
    advance_hour_slots(st);
    open_ports(st, *run_pf);
    ASSERT_EQ(sim->setting("MYCALL"), "QQ0DEM");
    run(300);
    ASSERT_GE(st.messages.in_count, 1);
    EXPECT_EQ(left(st.messages.incoming[1], 19), "QQ3CCC   :Welcome t");
    EXPECT_EQ(st.messages.in_count, 1) << "acknowledged once, the sender stops";
    EXPECT_TRUE(std::count(sim->transmitted().begin(), sim->transmitted().end(),
                           "QQ3CCC   :ack1") >= 1);
    EXPECT_TRUE(st.ui.new_bulletin);
    ASSERT_GE(st.messages.bulletin_count, 1);
    EXPECT_EQ(rtrim(st.messages.bulletins[1]),
              "QQ5EEE> BLN1:Demo net tonight 8 PM on the club repeater");
    EXPECT_GE(st.messages.mail_newest, 1) << "others' traffic is in the mail ring";

    for (const char* text : {"QQ3CCC", "\r", "Thanks!", "\r", "\r", "See you tonight", "\r"}) {
        const std::string t = text;
        if (t == "\r") {
            fake.keyboard.push("\r");
        } else {
            for (char c : t) fake.keyboard.push(std::string(1, c));
        }
    }
    compose_message(st, *run_pf);
    compose_message(st, *run_pf);
    ASSERT_EQ(st.transmit.out_count, 2);
    EXPECT_EQ(left(st.transmit.out_lines[2], 9), "QQ3CCC   ") << "the default addressee";
    EXPECT_EQ(sim->transmitted().back(), "QQ3CCC   :Thanks!{1");
    run(10);
    EXPECT_EQ(mid(st.transmit.out_lines[1], 10, 6), "*ACK* ");
    EXPECT_EQ(mid(st.transmit.out_lines[2], 10, 6), "*ACK* ") << "sent after the first, answered";
    const auto& tx = sim->transmitted();
    EXPECT_NE(std::find(tx.begin(), tx.end(), "QQ3CCC   :See you tonight{2"), tx.end());
}

}  // namespace
}  // namespace qeva::test
