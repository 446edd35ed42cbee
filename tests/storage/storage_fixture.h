// A station on the fake platform with the data folders a running station has (SYSTEM, BAKS,
// HSTS, LOGS), a TNC on COM1, and helpers to fill the tables the way reception does.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/station.h"
#include "maps/map_list.h"
#include "support/fake_platform.h"
#include "util/text.h"

namespace qeva::test {

// Makes waiting cost no real time: each idle wait moves the virtual clock on by the seconds asked
// for. After 36000 virtual seconds, ten hours, it requests a stop, so that a wait for a key that
// was never queued can end.
struct StoragePlatform : FakePlatform {
    StoragePlatform() : FakePlatform("qeva-storage", {"SYSTEM", "BAKS", "HSTS", "LOGS"}) {
        // The hook keeps a pointer to this object, which stays valid because FakePlatform cannot
        // be copied.
        clock.set_idle_hook([this](double s) {
            clock.advance(s);
            if (clock.elapsed() > 36000) pf.quit_requested = true;
        });
    }
};

class StorageTest : public testing::Test {
protected:
    StoragePlatform fake;
    // Must stay below fake: members are initialised in the order they are declared, and this
    // reference binds to a part of it.
    Platform& pf = fake.pf;
    Station st;

    void SetUp() override {
        // Slot 0 of both tables holds the own station; the helpers below fill from slot 1 up.
        st.tables.stations[0] = pad("QQ0OWN-9  211200 @211200/3900.00N/07630.00W-", 80);
        st.tables.heard[0] = pad("QQ0OWN-9  211200 @211200/3900.00N/07630.00W-own beacon", 120);
        st.tables.receipt_time = "211432 ";
        st.settings.tnc_port = "COM1:";
        st.settings.tnc_baud = "9600";
        st.maps.centre_lat = 39.25f;
        st.maps.centre_lon = 76.5f;
        st.maps.range = 64;
        // The small test map, so that a load or a replay has a map to draw.
        namespace fs = std::filesystem;
        const fs::path maps = fs::path(QEVA_TEST_DATA) / "maps";
        // The list takes the name MAPLIST.USA in the data folder, and it and the maps must be
        // there before read_map_list runs.
        fs::copy_file(maps / "MAPLIST.TST", fake.dir / "MAPLIST.USA");
        fs::copy(maps / "MAPS", fake.dir / "MAPS", fs::copy_options::recursive);
        read_map_list(st, pf, true);
        // Set again after the list is read, so that each test starts from this view whatever the
        // reading did to it.
        st.maps.centre_lat = 39.25f;
        st.maps.centre_lon = 76.5f;
        st.maps.range = 64;
    }

    // Station entry n: call QQ<n>AB with a position, heard entry n the same call.
    static std::string call(int n) { return "QQ" + std::to_string(n) + "AB"; }
    void add_station(int n, char mark = '@') {
        // The count becomes n itself, not one more. Call with 1, 2, 3 in turn, or the slots left
        // out are counted while empty.
        st.tables.count = static_cast<float>(n);
        st.tables.stations[n] = pad(pad(call(n), 10) + "211400 " + std::string(1, mark) +
                                        "211400z3915.00N/07630.00W>090/010 moving " +
                                        std::to_string(n),
                                    80);
    }
    void add_heard(int n, int hours) {
        st.tables.heard_count = static_cast<float>(n);
        st.tables.heard[n] = pad(pad(call(n), 10) + "211400 !3915.00N/07630.00W>heard " +
                                     std::to_string(n),
                                 120);
        st.tables.paths[n] = "RELAY,WIDE";
        // The value is n + h, so add_heard(1, 2) puts 2 in hour 1 and 3 in hour 2 for station 1.
        for (int h = 1; h <= hours; ++h) st.tables.hourly[h][n] = static_cast<int16_t>(n + h);
    }
    // A full table set: n stations and heard entries over `hours` hour slots, logs and mail.
    void fill(int n, int hours, int logs, int mails) {
        for (int i = 1; i <= n; ++i) {
            add_station(i);
            add_heard(i, hours);
        }
        st.tables.hour_slot = hours;
        // Column 0 belongs to no added station and gets h - 1: three hours give 0, 1 and 2.
        for (int h = 1; h <= hours; ++h) st.tables.hourly[h][0] = static_cast<int16_t>(h - 1);
        st.tables.beacon_log_count = static_cast<float>(logs);
        for (int i = 1; i <= logs; ++i)
            st.tables.beacon_log[i] = "QQ1AB     211400 >log record " + std::to_string(i);
        for (int i = 1; i <= mails; ++i)
            st.messages.mail[i] = pad("QQ1AB>QQ2AB:mail " + std::to_string(i), 80);
        st.messages.mail_newest = mails;
    }

    std::string file(const std::string& rel) const {
        // Binary mode keeps the \r\n pairs, which tests compare. A missing file gives an empty
        // string.
        std::ifstream in(fake.dir / rel, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void write(const std::string& rel, const std::string& bytes) const {
        // The stream is a temporary, so the file is closed at the end of this statement and can be
        // read at once.
        std::ofstream(fake.dir / rel, std::ios::binary) << bytes;
    }
    bool exists(const std::string& rel) const { return std::filesystem::exists(fake.dir / rel); }
    void answers(std::initializer_list<const char*> lines) {
        for (const char* a : lines) {
            // Each character is a key of its own and Return ends the answer, so an empty string is
            // Return alone.
            for (const char* c = a; *c; ++c) fake.keyboard.push(std::string(1, *c));
            fake.keyboard.push("\r");
        }
    }
    // Reads the page being drawn on, with rows counted from 1.
    std::string row(int r) { return fake.screen.text_row(fake.screen.draw_page(), r); }
    std::string screen_text() {
        std::string s;
        for (int r = 1; r <= fake.screen.text_rows(); ++r) s += row(r) + "\n";
        return s;
    }
    FakeSerialPort& tnc() { return fake.serial.port(1); }
    // Gives what was written to the port, with control bytes made readable. It works on a copy and
    // clears nothing, so a later call includes the earlier output too.
    std::string sent() {
        std::string s = tnc().written();
        for (char& c : s) {
            if (c == '\r') c = '|';
            if (c == '\x03') c = '^';
        }
        return s;
    }
};

}  // namespace qeva::test
