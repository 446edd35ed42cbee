// A fresh station on the fake platform for tests of the receive pipeline, and monitored lines
// turned into accepted packets the way the header parse hands them on.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/station.h"
#include "core/station_ops.h"
#include "screens/store_report.h"
#include "control/receive_pipeline.h"
#include "control/tnc_receive.h"
#include "decode/packet_line.h"
#include "tnc/packet.h"
#include "support/fake_platform.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "util/text.h"

namespace qeva::test {

class DecodeTest : public testing::Test {
protected:
    FakePlatform fake{"qeva-decode"};
    Platform& pf = fake.pf;
    Station st;

    void SetUp() override {
        st.tables.stations[0] = pad("QQ0OWN", 80);
        st.tables.heard[0] = pad("QQ0OWN", 120);
        st.tables.receipt_time = "211200 ";
        st.tables.own_stamp = "@211200/";
    }

    // The header values of an accepted monitored line.
    static PacketLine packet(const std::string& line) { return accepted_packet(line); }

    // Finds the source, classifies and decodes the field, then performs the store the decoders
    // asked for, as the receive loop does. Returns the packet as the decoders left it.
    PacketLine receive(const std::string& line) {
        st.tnc.disposition = "Hrd:";
        st.decode.heard_update = false;
        st.tables.pending.store = false;
        PacketLine p = packet(line);
        find_station(st, p.call_key);
        decode_information_field(st, pf, p);
        if (st.tables.pending.store && st.tables.current > -1) store(st, pf, st.tables.pending.record);
        return p;
    }

    int station_index(const std::string& call) { return find_station(st, pad(call, 10)); }
    int heard_index(const std::string& call) { return find_heard(st, pad(call, 10)); }
    std::string heard_text(const std::string& call) {
        int h = heard_index(call);
        return h < 0 ? std::string("(none)") : rtrim(st.tables.heard[h]);
    }
    int tones(double hz) {
        int n = 0;
        for (const Tone& t : fake.speaker.log()) n += t.hz == hz;
        return n;
    }
};

// Lines that arrive on the TNC port and go through the whole receive loop.
class ReceiveLoopTest : public DecodeTest {
protected:
    std::shared_ptr<FakeSerialPort> port = std::make_shared<FakeSerialPort>(1);
    void SetUp() override {
        DecodeTest::SetUp();
        st.tnc.tnc_port = port;
    }
    void arrive(const std::string& line) {
        port->push(line + "\r");
        tnc_receive(st, pf);
    }
    std::string record(const std::string& call) {
        int i = station_index(call);
        return i < 0 ? std::string("(none)") : st.tables.stations[i];
    }
};

inline const std::string kHeader = "QQ2BBB>QEVA,RELAY*:";

// The same station with its TNC on COM1, and what the program sent it.
class DecodeOnTncTest : public DecodeTest {
protected:
    std::shared_ptr<FakeSerialPort> port = fake.serial.shared(1);

    void SetUp() override {
        DecodeTest::SetUp();
        st.settings.tnc_port = "COM1:";
        st.tnc.tnc_port = port;
    }
    // What went to the TNC since the last call, one line per carriage return.
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        std::string cur;
        for (char c : port->written()) {
            if (c == '\r') {
                out.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        port->clear_written();
        return out;
    }
};

}  // namespace qeva::test
