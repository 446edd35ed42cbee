/*
 * Checks the text helpers by comparing them with literal results, with the C library's strtod and
 * printf, and with one another. Columns count from 1, and a start, length or width outside the
 * text must give a clipped, blank or empty result. The view and in-place forms are held to the
 * output of their copying counterparts, so a change to one form has to be matched in the other.
 * Each test builds its own strings and shares no state, so their order doesn't matter.
 */
#include "util/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace qeva {
namespace {

// The first column holds a minus or a blank, so 64 gives " 64" and -3 gives "-3". A zero before
// the point is dropped, and digits past the seventh are rounded away: 1234567.8 gives " 1234568".
TEST(NumberText, ShortestFormWithSignColumn) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {64, " 64"},           {0.125, " .125"},        {-3, "-3"},
        {38.55, " 38.55"},     {1.0 / 3, " .3333333"},  {2.0 / 3, " .6666667"},
        {1234567.8, " 1234568"}, {0, " 0"},             {-0.5, "-.5"},
        {8192, " 8192"},       {0.03125, " .03125"},    {100.0, " 100"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

// Reading stops at the first character that can't continue the number, and a text with no leading
// number gives 0. An exponent mark without digits is ignored, so "7E" is 7 while "1E3" is 1000.
TEST(Val, LeadingNumberOnly) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"38   ", 38}, {"5 ", 5},      {"", 0},       {"abc", 0},   {" 64", 64},
        {"-3", -3},    {"12X", 12},    {"3859.11N", 3859.11},       {"1 2", 1},
        {".5", 0.5},   {"-", 0},       {"1E3", 1000}, {"7E", 7},    {"0000.00", 0},
        {"1.2.3", 1.2}, {"..5", 0},    {"+.5", 0.5},  {"-.25E1", -2.5}, {"5.", 5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.value) << c.text;
}

TEST(Val, AgreesWithStrtodOnDecimalTexts) {
    // The short-decimal fast path must give exactly what the library conversion gives.
    const char* samples[] = {"3859.11", "07629.11", "0.04",     "-12.5",  "+7",    "000045",
                             "99.999",  ".125",     "123456789012345", "1234567890123456789",
                             "0.1",     "1.",       "-0.0",     "90.0000001", "00000.00"};
    for (const char* t : samples)
        EXPECT_EQ(val(t), std::strtod(t, nullptr)) << t;
    // The multiplier scatters the whole parts over 0 to 99999, and the fraction is written without
    // leading zeros: i = 5 gives "39595.5". The largest product, 19999 * 7919, still fits a 32-bit
    // int.
    for (int i = 0; i < 20000; ++i) {
        std::string t = std::to_string(i * 7919 % 100000) + "." + std::to_string(i % 1000);
        EXPECT_EQ(val(t), std::strtod(t.c_str(), nullptr)) << t;
    }
}

TEST(Columns, OutOfRangeReadsEmpty) {
    const std::string s = "QQ1AB>QEVA";
    EXPECT_EQ(mid(s, 1, 5), "QQ1AB");
    EXPECT_EQ(mid(s, 7, 100), "QEVA");
    EXPECT_EQ(mid(s, 11, 1), "");
    EXPECT_EQ(mid(s, 0, 2), "QQ");   // start below 1 counts as 1
    EXPECT_EQ(mid(s, -5, 2), "QQ");
    EXPECT_EQ(mid(s, 3, 0), "");
    EXPECT_EQ(mid(s, 3, -1), "");
    EXPECT_EQ(mid(s, 7), "QEVA");
    EXPECT_EQ(mid(s, 99), "");
    EXPECT_EQ(left(s, 0), "");
    EXPECT_EQ(left(s, -1), "");
    EXPECT_EQ(left(s, 50), s);
    EXPECT_EQ(right(s, 4), "QEVA");
    EXPECT_EQ(right(s, 50), s);
    EXPECT_EQ(right(s, -2), "");
    EXPECT_EQ(at(s, 6), '>');
    EXPECT_EQ(at(s, 0), '\0');
    EXPECT_EQ(at(s, 11), '\0');
    EXPECT_EQ(at("", 1), '\0');
}

// The views read exactly the columns the copies do, for every start and length around the ends.
TEST(Columns, ViewsMatchCopies) {
    for (const std::string& s : {std::string(), std::string("Q"), std::string("QQ1AB>QEVA")}) {
        // Starts run from below column 1 to past the end, so the empty string is tried with -2 to
        // 2 as well.
        for (int start = -2; start <= length(s) + 2; ++start) {
            EXPECT_EQ(mid_view(s, start), mid(s, start)) << s << " " << start;
            EXPECT_EQ(left_view(s, start), left(s, start)) << s << " " << start;
            EXPECT_EQ(right_view(s, start), right(s, start)) << s << " " << start;
            for (int len = -1; len <= length(s) + 2; ++len)
                EXPECT_EQ(mid_view(s, start, len), mid(s, start, len)) << s << " " << start << " " << len;
        }
    }
    const std::string s = "QQ1AB>QEVA";
    // Column 7 is offset 6; equal addresses prove that the view points into s itself.
    EXPECT_EQ(mid_view(s, 7, 4).data(), s.data() + 6);  // no copy
    for (const std::string& t : {std::string(), std::string("   "), std::string(" A B  ")})
        EXPECT_EQ(rtrim_view(t), rtrim(t)) << "[" << t << "]";
}

TEST(PadTrim, PadConcatIsPadOfTheJoinedParts) {
    const std::string a = "QQ1AB", b = "211200 ", c = "@211200/3851.50N";
    // The parts are 5, 7 and 16 characters long, so these widths end inside a part (3, 9), exactly
    // at a part's end (5, 12, 28) and beyond them all (80), besides zero and negative.
    for (int n : {-1, 0, 3, 5, 9, 12, 28, 80})
        EXPECT_EQ(pad_concat(n, {a, b, c}), pad(a + b + c, n)) << n;
    EXPECT_EQ(pad_concat(4, {}), "    ");
}

TEST(Columns, SetMidNeverGrows) {
    std::string s = "ABCDEF";
    // Only columns 5 and 6 remain, so the Z is dropped.
    set_mid(s, 5, "XYZ");
    EXPECT_EQ(s, "ABCDXY");
    set_mid(s, 7, "Q");
    EXPECT_EQ(s, "ABCDXY");
    set_mid(s, 0, "Q");
    EXPECT_EQ(s, "ABCDXY");
    // The length of 1 limits the write to one plus sign, though four are supplied.
    set_mid(s, 2, 1, "++++");
    EXPECT_EQ(s, "A+CDXY");
}

// number_text's seven significant digits must be printf's %.7g for every float, whatever
// magnitude, rounding case or tie.
TEST(NumberText, SevenDigitsAsPrintfGivesThem) {
    // The fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> minutes(0.0f, 60.0f);
    std::uniform_int_distribution<int> exponent(-6, 6), hundredths(0, 999999);
    auto printf_form = [](float f) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(std::fabs(f)));
        std::string t(buf);
        if (t.find('.') != std::string::npos) {
            while (t.back() == '0') t.pop_back();
            if (t.back() == '.') t.pop_back();
        }
        // Turns "0.5" into ".5" but leaves a lone "0" alone.
        if (t.size() > 1 && t[0] == '0' && t[1] == '.') t.erase(0, 1);
        return (f < 0 ? "-" : " ") + t;
    };
    for (int i = 0; i < 200000; ++i) {
        float f = i % 2 ? minutes(rng)
                        : static_cast<float>(hundredths(rng)) / 100.0f *
                              std::pow(10.0f, static_cast<float>(exponent(rng)));
        // Multiples of 7 are odd and even in turn, so both kinds of value are also tried negative.
        if (i % 7 == 0) f = -f;
        if (std::fabs(f) < 1e-7f || std::fabs(f) >= 1e7f) continue;
        char check[48];
        std::snprintf(check, sizeof check, "%.7g", static_cast<double>(std::fabs(f)));
        // %.7g changes to exponent form below 0.0001, where the plain digits built above no longer
        // apply.
        if (std::string(check).find('e') != std::string::npos) continue;  // the full-form branch
        ASSERT_EQ(number_text(f), printf_form(f)) << f;
    }
}

TEST(SetMid, AViewIntoTheSameTextCopiesForwardsCharacterByCharacter) {
    std::string s = "ABCDEFGH";
    // Columns 3 and 4 receive A and B first; the source then reaches those same columns and reads
    // A and B again, which gives ABABABGH. A memmove-style copy would give ABABCDGH instead.
    set_mid(s, 3, std::string_view(s).substr(0, 4));  // overlapping, later columns
    EXPECT_EQ(s, "ABABABGH");
    std::string t = "ABCDEFGH";
    set_mid(t, 1, std::string_view(t).substr(2, 4));  // overlapping, earlier columns
    EXPECT_EQ(t, "CDEFEFGH");
    std::string u = "ABCD";
    // A default view has a null data pointer and length 0, and must leave the text unchanged.
    set_mid(u, 2, std::string_view());
    EXPECT_EQ(u, "ABCD");
}

TEST(FillMid, WritesARunClippedToTheText) {
    std::string s = "ABCDEF";
    fill_mid(s, 2, 3, '*');
    EXPECT_EQ(s, "A***EF");
    // Columns 5 and 6 are all that is left of the 30 asked for.
    fill_mid(s, 5, 30, ' ');
    EXPECT_EQ(s, "A***  ");
    fill_mid(s, 7, 1, 'x');
    fill_mid(s, 0, 1, 'x');
    fill_mid(s, 1, 0, 'x');
    EXPECT_EQ(s, "A***  ");
}

// The word-at-a-time trim must agree with trimming one character at a time whatever the length
// of the text and of its blank tail.
TEST(RtrimView, AgreesWithACharacterLoopForEveryTailLength) {
    for (int body = 0; body < 20; ++body) {
        for (int blanks = 0; blanks < 40; ++blanks) {
            // Every third body ends in " y", which puts a blank inside the text that must survive
            // the trim; body 0 gives texts that are entirely blank.
            const std::string s = std::string(body, 'x') + (body % 3 == 1 ? " y" : "") + std::string(blanks, ' ');
            size_t end = s.size();
            while (end > 0 && s[end - 1] == ' ') --end;
            EXPECT_EQ(rtrim_view(s), std::string_view(s).substr(0, end)) << body << " " << blanks;
        }
    }
}

TEST(PadConcat, AssignedInPlaceEqualsTheBuiltCopy) {
    std::string out = "old text that is longer than the result";
    // The parts join to 13 characters, so the width of 12 cuts the last blank, and nothing of the
    // longer old text may remain.
    assign_pad_concat(out, 12, {"QQ1AB", "-", "211200 "});
    EXPECT_EQ(out, pad_concat(12, {"QQ1AB", "-", "211200 "}));
    assign_pad_concat(out, 20, {"ab", "cd"});
    EXPECT_EQ(out, "abcd                ");
    assign_pad_concat(out, 0, {"ab"});
    EXPECT_EQ(out, "");
}

TEST(UcaseEquals, ComparesTheUpperCaseFormWithoutACopy) {
    EXPECT_TRUE(ucase_equals("?qeva?", "?QEVA?"));
    EXPECT_TRUE(ucase_equals(":Ack", ":ACK"));
    EXPECT_FALSE(ucase_equals(":ac", ":ACK"));
    // The literals are split because a hex escape would otherwise take in the following C as
    // another digit.
    EXPECT_FALSE(ucase_equals("\xe4" "ck", "\xc4" "CK"));  // only a-z change case
    EXPECT_TRUE(ucase_equals("", ""));
}

TEST(Instr, BasicSemantics) {
    EXPECT_EQ(instr("QQ1AB>QEVA:", ">"), 6);
    // The search starts after the first match at column 6, yet the result still counts from the
    // start of the whole text.
    EXPECT_EQ(instr(7, "QQ1AB>QEVA:x>", ">"), 13);
    EXPECT_EQ(instr("abc", "z"), 0);
    EXPECT_EQ(instr(4, "abc", "c"), 0);
    EXPECT_EQ(instr(0, "abc", "a"), 1);
    // An empty pattern is found at the start column itself, unless that lies past the text, as 9
    // does below.
    EXPECT_EQ(instr(2, "abc", ""), 2);
    EXPECT_EQ(instr(9, "abc", ""), 0);
}

TEST(PadTrim, FixedWidth) {
    EXPECT_EQ(pad("QQ1AB", 10), "QQ1AB     ");
    EXPECT_EQ(pad("QQ1ABCDEFGHIJ", 9), "QQ1ABCDEF");
    EXPECT_EQ(pad("x", 0), "");
    EXPECT_EQ(rtrim("ab  "), "ab");
    EXPECT_EQ(ltrim("  ab"), "ab");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(ucase("mob"), "MOB");
    EXPECT_EQ(zero_pad(7, 2), "07");
    // The width is a minimum here, so longer numbers keep all their digits, whereas pad cuts to
    // its width.
    EXPECT_EQ(zero_pad(123, 2), "123");
    EXPECT_EQ(space(-1), "");
}

}  // namespace
}  // namespace qeva
