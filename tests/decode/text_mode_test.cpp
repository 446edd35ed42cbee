#include "decode/text_mode.h"
#include <gtest/gtest.h>

namespace qeva::test {
namespace {

TEST(TextModeLine, BecomesAnOrdinaryPacketLine) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"QEVA DE QQ2BBB9/092345/3859.11'07629.11(>hello",
         "QQ2BBB-9>QEVA:@092345z3859.11N/07629.11W>hello"},
        {"QEVA DE QQ2B  0/092345/3859.11,07629.11)-",
         "QQ2B-0>QEVA:@092345z3859.11S/07629.11E-"},
        // Letters in the time: no time-stamp prefix, an untimed report instead.
        {"QEVA DE QQ2BBB9/09X345/3859.11'07629.11(>", "QQ2BBB-9>QEVA:!3859.11N/07629.11W>"},
        // Unknown hemisphere codes: the report from column 24 as it is.
        {"QEVA DE QQ2BBB9/092345/3859.11N07629.11W>", "QQ2BBB-9>QEVA:@092345z3859.11N07629.11W>"},
        {"QEVA DE QQ2BBB9 hello there", "QQ2BBB-9>QEVA:hello there"},
        {"QEVA DE", "-"  ">QEVA:"},
    };
    for (const auto& c : cases) EXPECT_EQ(convert_text_mode_line(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace qeva::test
