// A fresh station on the fake platform whose TNC is the in-process simulator (it answers the
// command-mode character, keeps its settings and digipeats what it is given), with helpers that
// run the transmit cycle every second and note when each frame went out.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/station.h"
#include "support/fake_platform.h"
#include "tnc/tnc_simulator.h"
#include "transmit/transmit_cycle.h"
#include "util/text.h"

namespace qeva::test {

struct SentFrame {
    double at;  // run seconds of the cycle that sent it
    std::string text;
};

class TransmitTest : public testing::Test {
protected:
    explicit TransmitTest(DateTime start = DateTime{})
        : fake("qeva-transmit", {}, start) {}

    FakePlatform fake;
    Platform& pf = fake.pf;
    Station st;
    std::shared_ptr<TncSimulator> sim;

    static constexpr const char* kOwn =
        "QQ0OWN-9  211200 @211200/3900.00N/07630.00W-Scenario station";

    void SetUp() override {
        st.tables.stations[0] = pad(kOwn, kStationRecord);
        st.tables.heard[0] = pad("QQ0OWN-9  211200 @211200/QEVA 7.0 on line.", kHeardRecord);
        st.tables.receipt_time = "211200 ";
        st.tables.own_stamp = "@211200/";
        st.settings.tnc_port = "COM1:";
        st.settings.unproto = "RELAY";
        st.settings.quiet = -1;
        sim = std::make_shared<TncSimulator>(fake.clock, SimTraffic{});
        st.tnc.tnc_port = sim;
        sim->write("\x03" "ECHO OFF\rMONITOR OFF\rMYCALL QQ0OWN-9\rUNPROTO QEVA VIA RELAY\rCONV\r");
        set_first_transmit_times(st, pf);
    }

    double run_time() { return fake.clock.elapsed(); }

    // Runs the transmit cycle once a second for the given time; the frames sent meanwhile.
    std::vector<SentFrame> run_for(double seconds) {
        std::vector<SentFrame> out;
        const double end = run_time() + seconds;
        size_t seen = sim->transmitted().size();
        while (run_time() < end) {
            const double at = run_time();
            run_transmit_scheduler(st, pf);
            for (; seen < sim->transmitted().size(); ++seen)
                out.push_back({at, sim->transmitted()[seen]});
            const double next = at + 1;
            if (run_time() < next) fake.clock.advance(next - run_time());
        }
        return out;
    }

    // Gaps between successive frames that contain `part`.
    static std::vector<double> gaps(const std::vector<SentFrame>& frames, const std::string& part) {
        std::vector<double> g;
        double last = -1;
        for (const SentFrame& f : frames) {
            if (f.text.find(part) == std::string::npos) continue;
            if (last >= 0) g.push_back(f.at - last);
            last = f.at;
        }
        return g;
    }

    static int count(const std::vector<SentFrame>& frames, const std::string& part) {
        int n = 0;
        for (const SentFrame& f : frames) n += f.text.find(part) != std::string::npos;
        return n;
    }

    // Every gap as long as its interval, and late by no more than a cycle (a second here)
    // plus the pauses of the sending.
    static void expect_gaps(const std::vector<double>& got, const std::vector<double>& want) {
        ASSERT_GE(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_GE(got[i], want[i] - 0.01) << "gap " << i;
            EXPECT_LE(got[i], want[i] + 1.5) << "gap " << i;
        }
    }

    int add_entry(const std::string& record) {
        const int n = static_cast<int>(st.tables.count) + 1;
        st.tables.count = static_cast<float>(n);
        st.tables.stations[n] = pad(record, kStationRecord);
        st.tables.resend_interval[n] = 8;
        st.tables.next_send[n] = 0;
        return n;
    }
};

}  // namespace qeva::test
