// What this station sends, heard by another: each frame the transmit cycle gave the TNC, framed
// as the TNC frames it, goes through a fresh station's receive path and must give back the
// position and symbol of the sender's own record.
#include <gmock/gmock.h>

#include <cctype>

#include "control/tnc_receive.h"
#include "core/degrees.h"
#include "core/station_ops.h"
#include "transmit/own_packets.h"
#include "transmit/queries.h"
#include "transmit/transmit_fixture.h"

namespace qeva::test {
namespace {

// The other station: its own record, a scripted TNC port and the receive loop.
struct Listener {
    FakePlatform fake{"qeva-listener"};
    Station st;
    std::shared_ptr<FakeSerialPort> port = std::make_shared<FakeSerialPort>(1);
    Listener() {
        st.tables.stations[0] = pad("QQ9LIS    211200 @211200/4000.00N/08000.00W-", 80);
        st.tables.heard[0] = pad("QQ9LIS", 120);
        st.tables.receipt_time = "211201 ";
        st.tables.own_stamp = "@211201/";
        st.tnc.tnc_port = port;
    }
    void hear(const std::string& line) {
        port->push(line + "\r");
        tnc_receive(st, fake.pf);
    }
    int find(const std::string& call) { return find_station(st, pad(call, 10)); }
};

// A report any station on the network can read: digits where the position has digits,
// hemisphere letters, a symbol table and code, no control characters.
void expect_well_formed(const std::string& position, const std::string& frame) {
    SCOPED_TRACE(frame);
    for (char c : frame) EXPECT_GE(static_cast<unsigned char>(c), 32);
    ASSERT_GE(length(position), 19);
    for (int col : {1, 2, 3, 4, 6, 7, 10, 11, 12, 13, 14, 16, 17})
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(at(position, col)))) << col;
    EXPECT_EQ(at(position, 5), '.');
    EXPECT_EQ(at(position, 15), '.');
    EXPECT_THAT(std::string(1, at(position, 8)), testing::AnyOf("N", "S"));
    EXPECT_THAT(std::string(1, at(position, 18)), testing::AnyOf("E", "W"));
    EXPECT_THAT(std::string(1, at(position, 9)), testing::AnyOf("/", "\\"));
    EXPECT_GT(at(position, 19), ' ');
}

class RoundTripTest : public TransmitTest {
protected:
    Listener other;
    std::string framed(const std::string& text) { return "QQ0OWN-9>QEVA,RELAY:" + text; }
};

TEST_F(RoundTripTest, PositionAndObjectReadBackAsTheSenderHasThem) {
    set_mid(st.tables.stations[0], 26, "3859.11N/07629.11W>090/045/Mobile");
    const int obj = add_entry("DRILL     211200 +211200/3901.50N/07631.25W/object");
    const auto frames = run_for(20);
    ASSERT_GE(count(frames, "3859.11N"), 1);
    ASSERT_GE(count(frames, "DRILL    *"), 1);

    for (const SentFrame& f : frames) {
        if (f.text.find("QEVA 7.0") != std::string::npos) continue;  // the beacon text
        const bool object = left(f.text, 10) == "DRILL    *";
        expect_well_formed(object ? mid(f.text, 18) : mid(f.text, 9), f.text);
        other.hear(framed(f.text));
    }
    const int me = other.find("QQ0OWN-9");
    const int drill = other.find("DRILL");
    ASSERT_GE(me, 1);
    ASSERT_GE(drill, 1);
    for (auto [mine, theirs] : {std::pair{0, me}, std::pair{obj, drill}}) {
        const RecordPosition a = text_to_degrees(st.tables.stations[mine]);
        const RecordPosition b = text_to_degrees(other.st.tables.stations[theirs]);
        EXPECT_FLOAT_EQ(a.lat, b.lat);
        EXPECT_FLOAT_EQ(a.lon, b.lon);
        EXPECT_EQ(a.symbol, b.symbol);
        EXPECT_EQ(mid(st.tables.stations[mine], 34, 1), mid(other.st.tables.stations[theirs], 34, 1));
    }
    EXPECT_EQ(mid(other.st.tables.stations[drill], 18, 1), "*");
}

TEST_F(RoundTripTest, PlainTextPositionReadsBackInTheAmtorMode) {
    st.tables.stations[0] = pad("QQ0OWN-9  211200 @211200/3859.11S/07629.11E>Boat", 80);
    const std::string text = plain_text_position(st.tables.stations[0]);
    EXPECT_EQ(text, "QEVA DE QQ0OWN9/211200/3859.11,07629.11)>Boat");
    other.hear(text);
    const int me = other.find("QQ0OWN-9");
    ASSERT_GE(me, 1);
    EXPECT_EQ(rtrim(mid(other.st.tables.stations[me], 26)), "3859.11S/07629.11E>Boat");
}

TEST_F(RoundTripTest, AmtorModeWritesThePlainTextPosition) {
    // The raw bytes: an AMTOR TNC takes them as text, not as commands.
    auto port = std::make_shared<FakeSerialPort>(1);
    st.tnc.tnc_port = port;
    st.settings.amtor = -1;
    st.transmit.next_beacon_time = 1e6;
    run_for(5);
    EXPECT_THAT(port->written(),
                testing::HasSubstr("\rQEVA DE QQ0OWN9/211200/3900.00'07630.00(-Scenario station\r"
                                   "\x03T\x03" "E"));
}

TEST_F(RoundTripTest, RadiusQueryAreaReadsBackAtTheOtherStation) {
    const std::string q = radius_query_text(39.5, 76.25, 128);
    const QueryArea a = parse_query_area(framed(q), length(framed("")));
    EXPECT_NEAR(a.lat, 39.5, 1e-6);
    EXPECT_NEAR(a.lon, 76.25, 1e-6);
    EXPECT_EQ(a.radius, 128);
    // The other station, 39.5 N 76.25 W itself, answers within a minute.
    set_mid(other.st.tables.stations[0], 26, "3930.00N/07615.00W");
    other.st.maps.centre_lat = 39.5;
    const float before = other.st.transmit.next_position_time;
    other.hear(framed(q));
    EXPECT_NE(other.st.transmit.next_position_time, before);
}

}  // namespace
}  // namespace qeva::test
