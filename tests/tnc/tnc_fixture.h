// A fresh station on the fake platform with its TNC on a scripted COM port, and the command
// files of the SYSTEM folder, for the TNC link tests.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/station.h"
#include "platform/fake_serial_port.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "util/text.h"

namespace qeva::test {

inline std::filesystem::path tnc_test_folder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("qeva-tnc-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "SYSTEM");
    return dir;
}

struct TncPlatform {
    std::filesystem::path dir = tnc_test_folder();
    VirtualClock clock;
    Files files{dir};
    Screen screen;
    Keyboard keyboard;
    Speaker speaker{[this] { return clock.elapsed(); }};
    FakeSerialPorts serial;
    Platform pf{clock, files, screen, keyboard, speaker, serial};
    ~TncPlatform() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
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
