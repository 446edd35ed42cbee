// Monitored lines through the whole receive loop: header parse, decoding and the store.
#include <memory>

#include "decode/decode_fixture.h"
#include "control/tnc_receive.h"

namespace qeva::test {
namespace {

using ReceivePath = ReceiveLoopTest;

TEST_F(ReceivePath, ReportsAreStoredWithTheirExactRecords) {
    arrive("QQ2BBB>QEVA,RELAY*:@092345/3859.11N/07629.11W>090/045/comment");
    EXPECT_EQ(record("QQ2BBB"), pad("QQ2BBB    211200 @092345/3859.11N/07629.11W>090/045/comment", 80));
    arrive("QQ2BBB>QEVA,RELAY*:ACCIDENT *092345/3859.11N/07629.11W>Car fire");
    EXPECT_EQ(record("ACCIDENT"),
              pad("ACCIDENT  211200 *092345/3859.11N/07629.11W>Car fire", 75) + "<BBB>");
    arrive("QEVA DE QQ2BBB9/092345/3859.11'07629.11(>hello");
    EXPECT_EQ(record("QQ2BBB-9"), pad("QQ2BBB-9  211200 @092345/3859.11N/07629.11W>hello", 80));
    arrive("QQ1AB>QEVA:[FN31]");
    EXPECT_EQ(at(record("QQ1AB"), 44), 'q');
    arrive("QQ2BBB>QEVA,RELAY*:=3859.11N/07629.11W-");
    EXPECT_EQ(heard_text("QQ2BBB"), "QQ2BBB    211200 =3859.11N/07629.11W-");
}

TEST_F(ReceivePath, CompressedReportIsUnpackedOnce) {
    arrive(std::string("QQ2BBB>Q5PS6U,RELAY*:\x1c") + "`KKDZm");
    std::string rec = record("QQ2BBB");
    EXPECT_EQ(mid(rec, 18, 8), "@211200/");
    EXPECT_EQ(mid(rec, 33, 2), "N/");
    EXPECT_EQ(mid(rec, 43, 9), "W.090/045");
    EXPECT_EQ(rtrim(mid(rec, 52)), "/QEVAc");
}

// Inputs an early fuzz run reported against a tree in the middle of other edits; kept so the
// whole receive loop is checked on them under the sanitizers.
TEST_F(ReceivePath, FuzzerReportedLinesAreHandled) {
    port->push(std::string("-QQ1AB>QEVA:[FN31]\r") + std::string("\0SATFAC>QEVA:hello\r", 19));
    tnc_receive(st, pf);
    EXPECT_EQ(port->waiting(), 0);
}

}  // namespace
}  // namespace qeva::test
