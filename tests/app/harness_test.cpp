#include "app/harness.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "control/loop_fixture.h"
#include "util/text.h"

namespace qeva::test {
namespace {

using ::testing::HasSubstr;

// A stand-in program: echoes every key on row 1 and idles otherwise, as the main loop does.
class HarnessTest : public LoopTest {
protected:
    // Declared before the runner that is built from it, so that destruction, in reverse order,
    // ends the runner first.
    Script script;
    std::unique_ptr<ScriptRunner> runner;
    int idles = 0;

    void load(const std::string& text) {
        runner.reset();  // the old runner lets go of the ports first
        script = parse_script(text);
        runner = std::make_unique<ScriptRunner>(script, st, pf, fake.clock, fake.serial);
        // The hook goes through the member, not a copy of the pointer, so after another load() it
        // serves the new runner. It does not reset idles; a test that loads twice does that
        // itself.
        fake.clock.set_idle_hook([this](double max) {
            ++idles;
            runner->on_idle(max);
        });
    }
    // Runs the stand-in until the script stops it; returns false if it never did.
    bool run(double idle_max = 1.0, int max_steps = 100000) {
        // Keys are taken one per step and the clock idles only when none is left, so whatever the
        // runner does at its next turn sees the echo of the keys before it. The step limit turns a
        // script that never stops into a false result instead of a hang.
        std::string echoed;
        for (int i = 0; i < max_steps; ++i) {
            try {
                std::string k = fake.keyboard.inkey();
                if (!k.empty()) {
                    echoed += k;
                    fake.screen.print_at(1, 1, echoed, 15);
                    continue;
                }
                // Only ScriptStop is caught around this call. A ScriptFailure passes through run()
                // to the test.
                fake.clock.idle(idle_max);
            } catch (const ScriptRunner::ScriptStop&) {
                return true;
            }
        }
        return false;
    }
    std::string out(const std::string& name) { return (fake.dir / name).string(); }
    // A file that cannot be opened reads as an empty string, so a test that a file is absent asks
    // the file system instead.
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(HarnessTest, DumpAfterInputSeesWhatTheInputCaused) {
    // The first dump has no wait before it, yet must show all three typed letters: input due at
    // the same time is consumed first. The second comes one second later and sees the added d.
    load("type abc\ndump screen " + out("a.txt") + "\nkey d\nwait 1\ndump screen " + out("b.txt"));
    ASSERT_TRUE(run());
    EXPECT_EQ(left(read(out("a.txt")), 3), "abc");
    EXPECT_EQ(left(read(out("b.txt")), 4), "abcd");
}

TEST_F(HarnessTest, InputArrivesAtItsTimeAndNotBefore) {
    load("wait 10\nkey x\ndump state -\n");
    // Set after load(), whose own hook it replaces. It must still call on_idle, or the script
    // would get no turns.
    fake.clock.set_idle_hook([this](double max) {
        if (fake.keyboard.pending()) {
            EXPECT_GE(fake.clock.elapsed(), 10 - 1e-6);
        }
        runner->on_idle(max);
    });
    ASSERT_TRUE(run());
    EXPECT_NEAR(fake.clock.elapsed(), 10, 1e-6);
}

TEST_F(HarnessTest, AnHourOfNothingTakesFewIdleSteps) {
    load("wait 3600\ndump state " + out("s.txt"));
    ASSERT_TRUE(run(1.0));
    EXPECT_NEAR(fake.clock.elapsed(), 3600, 1e-3);
    EXPECT_LE(idles, 3602);
    // The second half asks for steps of up to 1e9 seconds. The runner shortens such a step to its
    // next event, so the same hour takes at most 3 idle calls instead of about 3600.
    idles = 0;
    load("wait 3600\n");
    fake.clock.reset(DateTime{});
    ASSERT_TRUE(run(1e9));  // a program that asks for no limit jumps straight to the event
    EXPECT_LE(idles, 3);
}

TEST_F(HarnessTest, PortBytesGoToTheConfiguredPorts) {
    // The two names differ in letter case, and both must lead to their port. The tnc command ends
    // its text with a carriage return, while sensor-raw sends just the bytes given.
    st.settings.tnc_port = "COM2:";
    st.settings.sensor_port = "com3:";
    load("tnc hello\nsensor-raw $GP\n");
    ASSERT_TRUE(run());
    EXPECT_EQ(fake.serial.port(2).read(100), "hello\r");
    EXPECT_EQ(fake.serial.port(3).read(100), "$GP");
    EXPECT_EQ(fake.serial.port(1).waiting(), 0);
}

TEST_F(HarnessTest, PortTranscriptDumpFollowsTheConfiguredPort) {
    st.settings.tnc_port = "COM2:";
    fake.serial.port(2).write("MYCALL QQ0\r");
    load("dump tnc " + out("t.txt") + "\ndump sensor " + out("s.txt"));
    ASSERT_TRUE(run());
    // The dump writes the carriage return as a visible backslash and r, then ends the line.
    EXPECT_EQ(read(out("t.txt")), "MYCALL QQ0\\r\n");
    EXPECT_EQ(read(out("s.txt")), "");  // no sensor port configured
}

// The scripted TNC answers on the configured TNC port only, and not while the script keeps it
// silent.
TEST_F(HarnessTest, TheTncPortAnswersUntilTheScriptSilencesIt) {
    st.settings.tnc_port = "COM2:";
    struct Case {
        const char* script;
        const char* answer;
    };
    // The last row shows that silence can be lifted: the port answers again once tnc-answers has
    // run.
    const Case cases[] = {
        {"wait 1\n", "\rcmd:"},
        {"tnc-silent\nwait 1\n", ""},
        {"tnc-silent\nwait 1\ntnc-answers\nwait 1\n", "\rcmd:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        load(c.script);
        ASSERT_TRUE(run());
        // The script has already stopped here, but the runner still exists and serves the port.
        // Ctrl-C (byte 3) asks the TNC for its command prompt.
        fake.serial.port(2).write("\x03");
        EXPECT_EQ(fake.serial.port(2).read(100), c.answer);
        fake.serial.port(1).write("\x03");
        EXPECT_EQ(fake.serial.port(1).waiting(), 0) << "not the TNC port";
    }
}

TEST_F(HarnessTest, QuitStopsAtOnce) {
    load("wait 1\nquit\nwait 5\ndump state " + out("late.txt"));
    ASSERT_TRUE(run());
    // The clock stands at 1, not at 6: the wait after quit is not played, nor is the dump behind
    // it.
    EXPECT_NEAR(fake.clock.elapsed(), 1, 1e-6);
    EXPECT_FALSE(std::filesystem::exists(out("late.txt")));
}

TEST_F(HarnessTest, ADumpThatCannotBeWrittenNamesItsLine) {
    load("wait 1\ndump state /nonexistent/folder/x.txt\n");
    try {
        // The failure has to leave run() as an exception. If run() returns, the next statement
        // fails the test.
        run();
        FAIL() << "no failure";
    } catch (const ScriptRunner::ScriptFailure& f) {
        EXPECT_THAT(f.message, HasSubstr("line 2"));
    }
}

}  // namespace
}  // namespace qeva::test
