// The NMEA sentence decoder on sentences from the own GPS and heard over the air: exact report
// records, the pending report and its merge with a VTG, altitude sentences, time stamps,
// checksums and talkers.
#include "screens/store_report.h"
#include "sensors/nmea_input.h"

#include "maps/qth_hint.h"
#include "sensors/gps_fixture.h"
#include "sensors/nmea_fields.h"

namespace qeva::test {
namespace {

using NmeaInput = GpsTest;

// A GGA has no course or speed, so its report is held back for a VTG with GGA/NUL in those
// columns. The hour and minute of the stamp come from the sentence (123519 gives 1235) and the day
// from the clock. 545.4 metres are 1789 feet, hence A=001789.
TEST_F(NmeaInput, OwnGgaWaitsAsThePendingReport) {
    const std::string before = st.tables.stations[0];
    own(kGga);
    EXPECT_EQ(pending_cols(18, 80), "@231235z4807.03N/01131.00EyGGA/NUL/QEVA/good GGA FIX/A=001789  ");
    EXPECT_EQ(pending_cols(1, 17), "QQ0OWN    231236 ");
    EXPECT_TRUE(pending());
    EXPECT_EQ(st.tables.stations[0], before);  // not stored yet
    EXPECT_EQ(st.tnc.disposition, "GGA:");
    EXPECT_EQ(mid(pf.screen.text_row(pf.screen.display_page(), 1), 60, 20), pad(" Got good GGA fix...", 20));
    EXPECT_EQ(st.loop.activity, "Finished NMEA");

    // Two seconds are still within the wait, so this flush must leave the record alone; the
    // further half second passes the limit.
    pf.clock.sleep(2.0);
    flush_pending_report(st, pf, qeva::store);
    EXPECT_EQ(st.tables.stations[0], before);
    pf.clock.sleep(0.5);
    flush_pending_report(st, pf, qeva::store);  // after 2.3 seconds, with no VTG
    EXPECT_EQ(own_cols(45, 51), "GGA/NUL");
    EXPECT_EQ(own_cols(26, 43), "4807.03N/01131.00E");
    EXPECT_FALSE(pending());
}

// The first fix gives the own position: the map's hint asking the operator to set it goes at
// once, frame and all.
TEST_F(NmeaInput, TheFirstFixTakesTheQthHintOffTheMap) {
    st.screen_name = "MAP";
    st.maps.own_position_not_set = true;
    draw_qth_hint(st, pf);
    // This makes sure the hint was really drawn; otherwise the blank rows checked below would
    // prove nothing.
    ASSERT_EQ(mid(fake.screen.text_row(0, 5), 52, 28), "(ctrl) PgDn.  Then press I M");
    own(kGga);
    EXPECT_FALSE(st.maps.own_position_not_set);
    for (int r = 3; r <= 5; ++r) EXPECT_EQ(mid(fake.screen.text_row(0, r), 52, 28), space(28)) << r;
    // The frame is drawn in pixels, so blank text alone does not show that it has gone; a point at
    // the right edge must have the background colour again.
    EXPECT_EQ(fake.screen.point(639, 3 * fake.screen.cell_height()), st.settings.bg_colour);
}

TEST_F(NmeaInput, VtgMergesIntoThePendingReportStoredOnce) {
    own(kGga);
    // The track count goes up by one for a stored report, so it shows whether the same fix is
    // stored twice.
    const float tracks = st.tables.track_count;
    pf.clock.sleep(1.0);
    own(kVtg);
    EXPECT_EQ(pending_cols(45, 51), "054/005");
    EXPECT_TRUE(st.tables.pending.nmea_update);
    EXPECT_TRUE(st.sensors.complete_fix);
    store_merged_gps_report(st, pf, qeva::store);
    EXPECT_EQ(own_cols(45, 51), "054/005");
    EXPECT_EQ(st.tables.track_count, tracks + 1);
    pf.clock.sleep(3);
    // The merged store has used up the pending report, so a flush after the waiting time finds
    // nothing more to do.
    flush_pending_report(st, pf, qeva::store);
    EXPECT_EQ(st.tables.track_count, tracks + 1);
}

TEST_F(NmeaInput, LateOrBrokenVtg) {
    own(kGga);
    // At 2.25 seconds the report is still pending, but the time for joining is over, so its
    // columns keep GGA/NUL.
    pf.clock.sleep(2.25);
    own(kVtg);  // too late to join
    EXPECT_EQ(pending_cols(45, 51), "GGA/NUL");
    // Restarting the pending time opens the joining period again without a new GGA. The next VTG
    // has no speed in knots and marks the columns VTG/ERR; the one after it repairs them, with
    // 77.52 padded to 077 and 0.004 cut to 000.
    st.sensors.pending_time = pf.clock.now();
    own("$GPVTG,054.7,T,034.4,M,,N,010.2,K");
    EXPECT_EQ(pending_cols(45, 51), "VTG/ERR");
    own("$GPVTG,77.52,T,,M,0.004,N,0.007,K");  // not zero-padded
    EXPECT_EQ(pending_cols(45, 51), "077/000");
}

TEST_F(NmeaInput, RmcIsStoredAtOnceAndVoidRmcEndsTheCycle) {
    const std::string rec = own(kRmc);
    // The decoder only fills the pending record and raises this flag; storing is left to the
    // caller. The timed pending report is not used for an RMC.
    EXPECT_TRUE(st.tables.pending.store);
    EXPECT_FALSE(pending());
    EXPECT_EQ(mid(rec, 18, 63), pad("@231235z4807.03N/01131.00Ey084/022/QEVA/good RMC Fix", 63));

    // The record is blanked and the flag lowered so that anything the void RMC changes can be
    // seen. It must write no report, yet still mark the fix complete so that the cycle ends.
    st.tables.pending.record = std::string(80, ' ');
    st.sensors.complete_fix = false;
    own("$GPRMC,123520,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
    EXPECT_FALSE(st.tables.pending.store);
    EXPECT_EQ(st.tables.pending.record, std::string(80, ' '));
    EXPECT_TRUE(st.sensors.complete_fix);
    own("$GPRMC,123520,A,4807.038,N,01131.000,E,000.0,,230394,003.1,W");  // no course
    EXPECT_EQ(mid(st.tables.pending.record, 45, 7), "NUL/NUL");
}

TEST_F(NmeaInput, GgaOnlyIgnoresRmcAndGllAndShowsEachGga) {
    st.ui.gga_only = true;
    own(kRmc);
    own("$GPGLL,4916.45,N,12311.12,W,225444,A");
    EXPECT_FALSE(st.tables.pending.store);
    EXPECT_FALSE(pending());
    own(kGga);
    // position_taken is not cleared between the two sentences as in other tests: in this mode each
    // GGA is shown, so the second replaces the first, and the displaced report is noted with its
    // table index, 0 for the own station.
    own("$GPGGA,123520,4807.040,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    EXPECT_EQ(pending_cols(26, 33), "4807.04N");
    EXPECT_EQ(st.sensors.displaced_index, 0);  // the first GGA was pushed out
    const std::string row = pf.screen.text_row(pf.screen.display_page(), st.loop.screen_rows - 2);
    EXPECT_EQ(left(row, 30), left(" GGA DATA:  123520,4807.040,N,01131.000", 30));
}

TEST_F(NmeaInput, GllAndLoranGll) {
    own("$GPGLL,4916.45,N,12311.12,W,225444,A");
    // The stamp is the own station's current one, not the 225444 in the sentence.
    EXPECT_EQ(pending_cols(18, 69), st.tables.own_stamp + "4916.45N/12311.12WyGLL/NUL/QEVA/Last GLL fix");
    // Clearing the flag starts a new cycle; the LC talker then changes both the comment and the
    // disposition to LOR.
    st.sensors.position_taken = false;
    own("$LCGLL,4916.45,N,12311.12,W,225444,A");
    EXPECT_EQ(pending_cols(57, 69), "/Last LOR fix");
    EXPECT_EQ(st.tnc.disposition, "LOR:");
}

TEST_F(NmeaInput, SentenceHeardOverTheAirUpdatesTheSender) {
    const std::string line = "QQ2BBB>QEVA,RELAY*:" + kGga;
    const int colon = instr(line, ":");
    decode_nmea_sentence(st, pf, line, colon, pad("QQ2BBB", 10), st.tables.pending.record);
    // The sender was not in the table, so a new entry 1 is made and the pending report points to
    // it. Entry 0 must remain untouched even after the flush.
    EXPECT_EQ(st.tables.count, 1);
    EXPECT_EQ(st.tables.pending_own, 1);
    EXPECT_EQ(pending_cols(1, 10), "QQ2BBB    ");
    EXPECT_EQ(pending_cols(44, 69), "/GGA/NUL/raw*/good GGA FIX");
    pf.clock.sleep(2.5);
    flush_pending_report(st, pf, qeva::store);
    EXPECT_EQ(mid(st.tables.stations[1], 26, 18), "4807.03N/01131.00E");
    EXPECT_EQ(st.tables.stations[0], kOwnRecord);
}

TEST_F(NmeaInput, SymbolFromSsidOrHeardBraces) {
    auto symbol_of = [&](const std::string& call) {
        const std::string line = call + ">QEVA:" + kGga;
        // Each sentence must count as the first of a new cycle, or it would be passed over.
        st.sensors.position_taken = false;
        decode_nmea_sentence(st, pf, line, instr(line, ":"), pad(call, 10), st.tables.pending.record);
        return at(st.sensors.pending_report, 44);
    };
    // With no heard entry, the symbol can come only from the SSID or the default slash.
    st.tables.heard_current = -1;
    EXPECT_EQ(symbol_of("QQ2BBB"), '/');
    EXPECT_EQ(symbol_of("QQ2BBB-10"), 'S');  // the tenth of "aBfbYX's>SOjRkv"
    // An entry in the heard list gives the symbol between its braces, here j.
    st.tables.heard[3] = pad("QQ2CCC    211200 {j}", 120);
    st.tables.heard_current = 3;
    EXPECT_EQ(symbol_of("QQ2CCC"), 'j');
}

TEST_F(NmeaInput, AltitudeSentencesWriteTheRecordDirectly) {
    own("$PGRMZ,93,f,3");
    EXPECT_EQ(own_cols(70, 78), "/A=000093");
    // The record is put back so that the second altitude has to be written anew: 28.4 metres are
    // 93.2 feet, the same 000093 as the sentence in feet.
    st.tables.stations[0] = kOwnRecord;
    own("$PGRMZ,28.4,M,3");
    EXPECT_EQ(own_cols(70, 78), "/A=000093");
    EXPECT_FALSE(pending());
    own("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,-3.7,M,46.9,M,,");
    EXPECT_EQ(pending_cols(70, 78), "/A=000013");
}

TEST_F(NmeaInput, GgaCutShortAfterTheSatelliteCount) {
    own("$GPGGA,123519,4807.038,N,01131.000,E,1,08");
    EXPECT_EQ(pending_cols(57, 80), pad("/PACCOMM  3.1", 24));
    st.sensors.position_taken = false;
    // The digit after the E is the fix quality. With 0 there is still a report, but its comment
    // says last fix instead of good fix.
    own("$GPGGA,123519,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,");
    EXPECT_EQ(pending_cols(57, 69), "/Last gps fix");
}

TEST_F(NmeaInput, BadPositionGivesNoReportAndLetsALaterGgaIn) {
    own("$GPGGA,123519,4807.038,N,,E,1,08,0.9,545.4,M,46.9,M,,");
    EXPECT_FALSE(pending());
    // The flag stays down after a bad position, so the good GGA at the end is taken without
    // clearing it by hand.
    EXPECT_FALSE(st.sensors.position_taken);
    EXPECT_EQ(mid(pf.screen.text_row(pf.screen.display_page(), 1), 17, 15), " BAD NMEA L/L: ");
    own("$GPGGA,123519,4807.038,N,01131.000,X,1,08,0.9,545.4,M,46.9,M,,");
    EXPECT_FALSE(pending());
    own(kGga);
    EXPECT_TRUE(pending());
}

TEST_F(NmeaInput, WrongChecksumChangesNothing) {
    std::string bad = kGga;
    // The two checksum digits become 48 while the text stays correct, so nothing but the checksum
    // can cause the refusal.
    set_mid(bad, length(bad) - 1, "48");
    const std::string line = "QQ2BBB>QEVA:" + bad;
    decode_nmea_sentence(st, pf, line, instr(line, ":"), pad("QQ2BBB", 10), st.tables.pending.record);
    own(bad);
    std::string bad_rmc = kRmc;
    set_mid(bad_rmc, length(bad_rmc) - 1, "6B");
    own(bad_rmc);
    // The sentence heard from another station must not even create a table entry for its sender.
    EXPECT_EQ(st.tables.count, 0);
    EXPECT_FALSE(pending());
    EXPECT_FALSE(st.tables.pending.store);
    EXPECT_FALSE(st.sensors.position_taken);
    EXPECT_EQ(st.tables.pending.record, std::string(80, ' '));
    own("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");  // either case
    EXPECT_TRUE(pending());
}

// The talker letters do not matter, and the S and W of the sentence go into the record unchanged.
TEST_F(NmeaInput, OtherTalkersDecodeAlike) {
    own("$GNRMC,123519,A,4807.038,S,01131.000,W,022.4,084.4,230394,003.1,W");
    EXPECT_EQ(mid(st.tables.pending.record, 26, 26), "4807.03S/01131.00Wy084/022");
    own("$GLGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    EXPECT_TRUE(pending());
}

TEST_F(NmeaInput, TimeSyncKeepsTheNearestHour) {
    // Only minutes and seconds are taken from the GPS. With the clock at 12:59:50 and 00:05 in the
    // sentence, 13:00:05 is 15 seconds away and 12:00:05 nearly an hour, so the hour goes up to
    // 13; the 18 in the sentence is not used.
    fake.clock.reset(DateTime{2026, 12, 23, 12, 59, 50});
    st.sensors.timesync = true;
    own("$GPGGA,180005,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    EXPECT_EQ(pf.clock.time_text(), "13:00:05");
    EXPECT_FALSE(st.sensors.timesync);
    st.sensors.timesync = true;
    st.sensors.position_taken = false;
    own("$GPGGA,1800,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");  // no seconds
    // A time without seconds cannot set the clock, so the request stays on for a later sentence.
    EXPECT_TRUE(st.sensors.timesync);
}

TEST_F(NmeaInput, PdcWarnsOfAnErrorOverAHundredYardsEitherWay) {
    st.ui.pdc_mode = true;
    st.settings.ref_lat = 48.0 + 7.03 / 60;
    // Longitudes are positive to the west here, so a reference at 11 degrees 31 minutes east is
    // negative.
    st.settings.ref_lon = -(11.0 + 31.0 / 60);
    // 0.06 minute of latitude is about 120 yards, just over the limit, and the sign of the error
    // must not matter.
    for (const char* lat : {"4806.97", "4807.09"}) {  // 0.001 degree south, then north
        const size_t before = fake.speaker.log().size();
        st.sensors.position_taken = false;
        own(std::string("$GPGGA,123519,") + lat + ",N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
        ASSERT_EQ(fake.speaker.log().size(), before + 3) << lat;
        EXPECT_EQ(fake.speaker.log()[before].hz, 1200);
    }
    // Another station's report is moved by the error measured last.
    const std::string line = "QQ2BBB>QEVA:$GPGGA,123519,4000.00,N,07000.00,W,1,08,0.9,5.4,M,,,,";
    st.sensors.position_taken = false;
    decode_nmea_sentence(st, pf, line, instr(line, ":"), pad("QQ2BBB", 10), st.tables.pending.record);
    EXPECT_EQ(pending_cols(26, 43), "3959.94N/07000.00W");
}

class NmeaStampDay : public GpsTest {
protected:
    // 21:10 on the 14th in zone -5 is already 02:10 on the 15th in UTC, so the local day would be
    // wrong in the stamp.
    NmeaStampDay() : GpsTest(DateTime{2026, 12, 14, 21, 10, 0}) {}
};

TEST_F(NmeaStampDay, LocalClockGivesTheUtcDay) {
    st.settings.pc_zulu = 0;
    st.settings.time_zone = -5;
    own("$GPGGA,021000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    EXPECT_EQ(pending_cols(18, 25), "@150210z");
    fake.clock.reset(DateTime{2026, 11, 30, 21, 10, 0});
    // The stored time texts are made from the clock and have to be rebuilt after each change of
    // it. Here the UTC day also passes into the next month, from the 30th to 01.
    rebuild_time_texts(st, pf);
    st.sensors.position_taken = false;
    own("$GPGGA,021000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    EXPECT_EQ(pending_cols(18, 25), "@010210z");
    fake.clock.reset(DateTime{2026, 12, 15, 0, 30, 0});
    // This is the opposite case: 00:30 on the 15th in zone +1 is 23:30 on the 14th in UTC.
    st.settings.time_zone = 1;
    st.settings.hf = -1;  // the receipt-time text is zulu on HF: the day still comes from the PC
    rebuild_time_texts(st, pf);
    st.sensors.position_taken = false;
    own("$GPGGA,233000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    EXPECT_EQ(pending_cols(18, 25), "@142330z");
}

}  // namespace
}  // namespace qeva::test
