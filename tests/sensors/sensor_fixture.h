// A station with a device on the sensor port (COM2) of the fake platform, the own station at
// 39N 76.5W on the map's centre, and helpers to feed the port and read the top row.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/core_fixture.h"
#include "core/station.h"
#include "util/text.h"

namespace qeva::test {

class SensorTest : public ::testing::Test {
protected:
    CorePlatform fake;
    Station st;
    Platform& pf = fake.pf;

    explicit SensorTest(DateTime start = DateTime{}) : fake(start) {
        st.tables.stations[0] =
            pad("QQ0OWN    211200 @211200/3900.00N/07630.00W-Scenario station", 80);
        st.tables.heard[0] = pad("QQ0OWN", 120);
        st.tables.receipt_time = "211200 ";
        st.tables.own_stamp = "@211200/";
        st.maps.centre_lat = 39;
        st.maps.centre_lon = 76.5;
        st.tnc.sensor_port = fake.serial.open(2, "2400");
    }

    void send(const std::string& bytes) { fake.serial.port(2).push(bytes); }
    std::string own() const { return st.tables.stations[0]; }
    std::string buffer() const { return st.tables.pending.record; }
    std::string row(int r) { return fake.row(r); }
};

}  // namespace qeva::test
