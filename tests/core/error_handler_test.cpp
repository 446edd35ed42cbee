/*
 * Checks how a raised error becomes a screen report, a sound and a decision on how to go on.
 * handle_error records the code in st.loop, reports it and returns a Resume value; guarded runs a
 * piece of work and acts on that value by repeating it, giving up with false, or ending in a
 * FatalError. The fatal path prints a dump and waits for Enter or a time limit, so those tests
 * queue the key or rely on the limit.
 */
#include "core/error_handler.h"

#include <gmock/gmock.h>

#include "control/loop_fixture.h"
#include "util/text.h"

namespace qeva::test {
namespace {

using ::testing::HasSubstr;

class ErrorHandlerTest : public LoopTest {};

// One row of the table: the first three fields are the input, the rest is what must come out. The
// activity and gps_on_sensor matter for the comm buffer overflow, where they alter the decision or
// suppress the message.
struct Case {
    ErrorCode code;
    std::string activity;
    float gps_on_sensor;
    std::string field;   // what row 1 shows from column 52
    Resume resume;
    bool tones;
};

TEST_F(ErrorHandlerTest, EachCodeReportsAndDecides) {
    const Case cases[] = {
        {ErrorCode::DeviceIO, "", 0, "  I/O-glitch-", Resume::Retry, false},
        {ErrorCode::CommBufferOverflow, "In DoRcvPkt", 0, " Comm-buffer-overflow", Resume::Retry,
         false},
        {ErrorCode::CommBufferOverflow, "TNCcomms", 0, " Comm-buffer-overflow", Resume::Next, false},
        {ErrorCode::CommBufferOverflow, "", -1, "", Resume::Retry, false},
        {ErrorCode::FileNotFound, "", 0, "\\MAPS\\X.MAP-NotFound", Resume::Next, true},
        {ErrorCode::BadFileNumber, "", 0, "\\MAPS\\X.MAP-Bad#", Resume::Next, true},
        {ErrorCode::BadFileName, "", 0, "\\MAPS\\X.MAP-BadName", Resume::Next, true},
        {ErrorCode::InputPastEnd, "", 0, "", Resume::Next, true},
        {ErrorCode::PathNotFound, "", 0, "ERROR! Check your QEVA SUBDIRECTORIES", Resume::Next,
         true},
        {ErrorCode::SyntaxInData, "", 0, "SYNTAX-error", Resume::Fatal, true},
        {ErrorCode::IllegalFunctionCall, "", 0, "", Resume::Fatal, true},
        {ErrorCode::OutOfMemory, "", 0, "", Resume::Fatal, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // A new station and platform per row, so that row 1 and the speaker log start empty. The
        // folder name depends on the running test, so p clears and later removes the same folder
        // that the fixture uses; no row can rely on files there.
        Station fresh;
        LoopPlatform p;
        fresh.loop.current_file = "\\MAPS\\X.MAP";
        fresh.loop.activity = c.activity;
        fresh.settings.gps_on_sensor = c.gps_on_sensor;
        // Starting at 4 shows that the count is increased and not set. It also shows that the
        // count does not sway handle_error, which still answers Retry at 5; the limit on attempts
        // is seen in guarded.
        fresh.loop.error_count = 4;
        Resume r = handle_error(fresh, p.pf, QevaError(c.code, "x"));
        EXPECT_EQ(r, c.resume);
        EXPECT_EQ(fresh.loop.last_error, static_cast<int>(c.code));
        EXPECT_EQ(fresh.loop.error_count, 5);
        // At column 52, or further left when the message would not fit.
        std::string row1 = p.screen.text_row(0, 1);
        // The row has 80 columns, so 29 characters fit from column 52. The 37 characters of the
        // subdirectories message move it left to 81 - 37 = 44, where it ends exactly at column 80.
        int col = c.field.empty() ? 52 : std::min(52, 81 - length(c.field));
        EXPECT_EQ(rtrim(mid(row1, col)), c.field);
        EXPECT_EQ(trim(left(row1, col - 1)), "");
        // An ASSERT, because the lines below index the log and must not run when it is shorter.
        ASSERT_EQ(p.speaker.log().size(), c.tones ? 2u : 0u);
        if (c.tones) {
            EXPECT_EQ(p.speaker.log()[0].hz, 800);
            EXPECT_EQ(p.speaker.log()[1].hz, 400);
            EXPECT_EQ(p.speaker.log()[0].ticks, 3);
        }
    }
}

// The activity "TNCcomms" turns the decision for an overflow from Retry into Next, so it must not
// linger and decide a later one.
TEST_F(ErrorHandlerTest, CommsActivityIsClearedOnOverflow) {
    st.loop.activity = "TNCcomms";
    handle_error(st, pf, QevaError(ErrorCode::CommBufferOverflow, "x"));
    EXPECT_EQ(st.loop.activity, "");
}

// Quiet drops only the tones; the text on row 1 still appears.
TEST_F(ErrorHandlerTest, QuietSettingSilencesTheTones) {
    st.settings.quiet = -1;
    st.loop.current_file = "A";
    handle_error(st, pf, QevaError(ErrorCode::FileNotFound, "x"));
    EXPECT_TRUE(fake.speaker.log().empty());
    EXPECT_EQ(error_field(), "A-NotFound");
}

TEST_F(ErrorHandlerTest, GuardedRetriesAGlitchAFewTimesThenGivesUp) {
    int calls = 0;
    bool ok = guarded(st, pf, [&] {
        ++calls;
        raise(ErrorCode::DeviceIO);
    });
    EXPECT_FALSE(ok);
    // The first attempt and three retries. Each failure is counted, including the last, which ends
    // the retrying.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(st.loop.error_count, 4);
}

TEST_F(ErrorHandlerTest, GuardedRetrySucceedsOnSecondAttempt) {
    int calls = 0;
    bool ok = guarded(st, pf, [&] {
        if (++calls == 1) raise(ErrorCode::DeviceIO);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(calls, 2);
}

TEST_F(ErrorHandlerTest, GuardedSkipsAMissingFile) {
    int calls = 0;
    EXPECT_FALSE(guarded(st, pf, [&] {
        ++calls;
        raise(ErrorCode::FileNotFound);
    }));
    // Next means that the work is given up at once: it is not run again, and the caller learns of
    // it through the false result.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(st.loop.last_error, 53);
}

TEST_F(ErrorHandlerTest, FatalReportShowsTheDumpAndWaitsForEnter) {
    st.loop.activity = "In DoRcvPkt";
    st.loop.key_line = "abc";
    // A key other than Enter comes first, to prove that it does not end the wait. The final check
    // that no key is pending shows that both were taken.
    fake.keyboard.push("x");
    fake.keyboard.push("\r");
    try {
        guarded(st, pf, [] { raise(ErrorCode::IllegalFunctionCall); });
        // Reached only if guarded returns normally, which a fatal error must never let it do.
        FAIL() << "no FatalError";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.code(), 5);
    }
    EXPECT_THAT(row(1), HasSubstr("***"));
    EXPECT_EQ(left(row(3), 6), "LM,PM:");
    EXPECT_EQ(left(row(4), 16), "a,I,J,K,fdx,LDx:");
    EXPECT_EQ(left(row(5), 9), "X,Y,X1,Y1");
    // The typed line and the activity set above come back in the dump, on the A$ and ES$ rows.
    EXPECT_EQ(rtrim(row(6)), "A$ abc");
    EXPECT_EQ(left(row(7), 2), "c$");
    EXPECT_EQ(rtrim(row(8)), "ES$ In DoRcvPkt");
    EXPECT_EQ(rtrim(row(10)), "OOOPS! ERR number 5  Hit ENTER to return to DOS");
    EXPECT_FALSE(fake.keyboard.pending());
}

TEST_F(ErrorHandlerTest, SyntaxErrorIsReportedThenFatal) {
    // Queued beforehand so that the wait ends on the key and not on the fixture's limit of 5
    // seconds.
    fake.keyboard.push("\r");
    EXPECT_THROW(guarded(st, pf, [] { raise(ErrorCode::SyntaxInData); }), FatalError);
    // The fatal report adds its stars straight after the message already on row 1, so the first
    // report stays readable.
    EXPECT_THAT(row(1), HasSubstr("SYNTAX-error***"));
    EXPECT_THAT(row(10), HasSubstr("OOOPS! ERR number 2"));
}

TEST_F(ErrorHandlerTest, OutOfMemoryFromTheAllocatorIsErrorSeven) {
    fake.keyboard.push("\r");
    try {
        // This is a standard exception and not a QevaError, so guarded has to translate it into
        // code 7 itself. Row 3 then shows the memory message in place of the first dump line.
        guarded(st, pf, [] { throw std::bad_alloc(); });
        FAIL() << "no FatalError";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.code(), 7);
    }
    EXPECT_EQ(rtrim(row(3)), "OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...");
    EXPECT_EQ(st.loop.last_error, 7);
}

TEST_F(ErrorHandlerTest, FatalWaitEndsAfterItsLimitWithoutEnter) {
    st.loop.fatal_wait_limit = 10;
    double before = fake.clock.elapsed();
    EXPECT_THROW(fatal_error(st, pf, 5), FatalError);
    // The small allowance covers rounding when many short waits are added up; the upper bound
    // leaves room for the last step to overshoot. The time is virtual, so the test does not really
    // wait.
    EXPECT_GE(fake.clock.elapsed() - before, 10 - 1e-6);
    EXPECT_LT(fake.clock.elapsed() - before, 11);
}

}  // namespace
}  // namespace qeva::test
