// A fresh station on the fake platform with its TNC on a scripted COM port, and the command
// files of the SYSTEM folder, for the TNC link tests.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/station.h"
#include "support/fake_platform.h"
#include "util/text.h"

namespace qeva::test {

struct TncPlatform : FakePlatform {
    TncPlatform() : FakePlatform("qeva-tnc", {"SYSTEM"}) {}
};

class TncTest : public testing::Test {
protected:
    TncPlatform fake;
    Platform& pf = fake.pf;
    Station st;

    void SetUp() override {
        st.tables.stations[0] = pad("QQ0OWN-9", 80);
        st.tables.heard[0] = pad("QQ0OWN-9", 120);
        st.tables.receipt_time = "211200 ";
        st.tables.own_stamp = "@211200/";
        st.settings.tnc_port = "COM1:";
        st.settings.tnc_baud = "9600";
        st.settings.unproto = "RELAY,WIDE";
        st.settings.alias = "RELAY";
    }

    void write_system_file(const std::string& name, const std::string& text) {
        fake.files.write_all("SYSTEM\\" + name, text);
    }
    FakeSerialPort& tnc() { return fake.serial.port(1); }
    // The TNC transcript with CR shown as "|" and control-C as "^" for readable expectations.
    std::string sent() {
        std::string s = tnc().written();
        for (char& c : s) {
            if (c == '\r') c = '|';
            if (c == '\x03') c = '^';
        }
        return s;
    }
    std::string row(int r) { return fake.screen.text_row(fake.screen.draw_page(), r); }
    int tones(double hz) {
        int n = 0;
        for (const Tone& t : fake.speaker.log()) n += t.hz == hz;
        return n;
    }
};

}  // namespace qeva::test
