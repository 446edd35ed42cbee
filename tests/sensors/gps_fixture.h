// A fresh station with its own GPS on the sensor port (COM2) of the fake platform, the clock
// on a chosen date, and helpers that read record columns.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/station.h"
#include "core/station_ops.h"
#include "platform/platform.h"
#include "sensors/gps_input.h"
#include "sensors/nmea_input.h"
#include "sensors/tnc_port_sentences.h"
#include "support/fake_platform.h"
#include "util/text.h"

namespace qeva::test {

// The own station's record before any fix: symbol "y" in column 44.
inline const std::string kOwnRecord =
    pad("QQ0OWN    231236 @231236z3859.12N/07643.21Wy", 80);

class GpsTest : public testing::Test {
protected:
    explicit GpsTest(DateTime start = DateTime{2026, 12, 23, 12, 36, 0})
        : fake("qeva-gps", {"LOGS"}, start) {}

    FakePlatform fake;
    Platform& pf = fake.pf;
    Station st;

    void SetUp() override {
        st.settings.pc_zulu = -1;
        st.settings.gps_on_sensor = -1;
        st.settings.sensor_port = "COM2:";
        st.tables.stations[0] = kOwnRecord;
        st.tables.heard[0] = pad("QQ0OWN", 120);
        st.tables.count = 0;
        st.tnc.sensor_port = fake.serial.shared(2);
        rebuild_time_texts(st, pf);
    }

    // Decodes one sentence from the own GPS, as the poll does.
    std::string own(const std::string& sentence) {
        st.tables.current = 0;
        st.tables.pending.store = false;
        decode_nmea_sentence(st, pf, sentence, 0, left(st.tables.stations[0], 10),
                             st.tables.pending.record);
        return st.tables.pending.record;
    }
    bool pending() const { return st.sensors.pending_time != 0 && st.tables.pending_own > -1; }
    std::string own_cols(int from, int to) const { return mid(st.tables.stations[0], from, to - from + 1); }
    std::string pending_cols(int from, int to) const {
        return mid(st.sensors.pending_report, from, to - from + 1);
    }
    void sensor(const std::string& bytes) { fake.serial.port(2).push(bytes); }
};

inline const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
inline const std::string kVtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K";
inline const std::string kRmc =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";

}  // namespace qeva::test
