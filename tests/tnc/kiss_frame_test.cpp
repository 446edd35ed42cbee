// KISS framing and AX.25 frames: frames to monitored lines, every kind of bad input dropped
// and counted, and the frames the station sends, byte for byte.
#include "tnc/kiss_frame.h"

#include <gtest/gtest.h>

#include "tnc/kiss_fixture.h"

namespace qeva::test {
namespace {

// The first fields feed ax_frame, where a "*" after a digipeater sets its repeated bit; line is
// the text expected back.
struct LineCase {
    const char* name;
    std::string dest;
    std::string source;
    std::vector<std::string> digis;
    std::string info;
    std::string line;
};

class FrameToLine : public testing::TestWithParam<LineCase> {};

TEST_P(FrameToLine, IsTheMonitoredLine) {
    const LineCase& c = GetParam();
    // The monitor takes the bare AX.25 frame, without the KISS command byte or the FENDs.
    MonitorResult r = monitor_line(ax_frame(c.dest, c.source, c.digis, c.info));
    EXPECT_EQ(r.drop, KissDrop::None);
    EXPECT_EQ(r.line, c.line);
}

const std::string kPos = "!3855.00N/07700.00W-home";

// Just the last repeated digipeater carries the star, so D1*, D2*, D3* read as D1,D2,D3*. SSID 0
// is not written. The information field ends at the first CR or LF, so text behind a CR cannot
// pass as a second packet. The binary case gives its lengths, 5 and 12 + 5 = 17, because a zero
// byte would otherwise end the literal.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameToLine,
    testing::Values(
        LineCase{"NoDigipeater", "QEVA", "QQ2BBB", {}, kPos, "QQ2BBB>QEVA:" + kPos},
        LineCase{"OneRepeated", "QEVA", "QQ2BBB", {"RELAY*"}, kPos,
                 "QQ2BBB>QEVA,RELAY*:" + kPos},
        LineCase{"OneNotRepeated", "QEVA", "QQ2BBB", {"WIDE2-2"}, kPos,
                 "QQ2BBB>QEVA,WIDE2-2:" + kPos},
        LineCase{"EightDigipeaters", "QEVA", "Q1",
                 {"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8-8"}, "x",
                 "Q1>QEVA,D1,D2,D3,D4,D5,D6,D7,D8-8:x"},
        LineCase{"Ssids0And9And15", "QEVA-15", "QQ3CCC-9", {"WIDE1-0"}, "y",
                 "QQ3CCC-9>QEVA-15,WIDE1:y"},
        LineCase{"RepeatedOnFirst", "QEVA", "A1", {"D1*", "D2", "D3"}, "z", "A1>QEVA,D1*,D2,D3:z"},
        LineCase{"RepeatedOnLast", "QEVA", "A1", {"D1*", "D2*", "D3*"}, "z",
                 "A1>QEVA,D1,D2,D3*:z"},
        LineCase{"RepeatedOnLastOfEight", "QEVA", "A1",
                 {"D1*", "D2*", "D3*", "D4*", "D5*", "D6*", "D7*", "D8*"}, "z",
                 "A1>QEVA,D1,D2,D3,D4,D5,D6,D7,D8*:z"},
        LineCase{"SixCharacterCalls", "QEVA99", "QQ9ZZZ-12", {"ABCDEF-1*"}, "",
                 "QQ9ZZZ-12>QEVA99,ABCDEF-1*:"},
        LineCase{"BinaryInfoByteForByte", "QEVA", "QQ2BBB", {}, std::string("\x1c\x00\xff\x80x", 5),
                 std::string("QQ2BBB>QEVA:\x1c\x00\xff\x80x", 17)},
        LineCase{"InfoEndsAtLineFeed", "QEVA", "QQ2BBB", {}, kPos + "\n", "QQ2BBB>QEVA:" + kPos},
        LineCase{"InfoEndsAtCarriageReturn", "QEVA", "QQ2BBB", {},
                 kPos + "\rQQ9EVL>QEVA:!0000.00N/00000.00W-", "QQ2BBB>QEVA:" + kPos}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KissFrame, UiWithPollBitAndAnyPidIsMonitored) {
    // Bit 0x10 is the poll bit; 0x13 without it is 0x03, the UI control byte.
    EXPECT_EQ(monitor_line(ax_frame("QEVA", "QQ2BBB", {}, "p", 0x13)).line, "QQ2BBB>QEVA:p");
    EXPECT_EQ(monitor_line(ax_frame("NODES", "QQ2BBB", {}, "n", 0x03, 0xCF)).line,
              "QQ2BBB>NODES:n");
}

TEST(KissFrame, DigipeatersLeftOutWhenAsked) {
    EXPECT_EQ(monitor_line(ax_frame("QEVA", "QQ2BBB", {"RELAY*", "WIDE"}, "i"), false).line,
              "QQ2BBB>QEVA:i");
}

// Escaped FEND and FESC in the information field come through as the bytes themselves.
TEST(KissFrame, EscapesInsideTheInformationFieldAreUndone) {
    // The pieces are separate literals because b and c are hex digits and would be read into the
    // escape before them. The closing DB DC looks like an escape already, and has to arrive as
    // those two bytes and not as one C0.
    const std::string info = "a\xC0" "b\xDB" "c\xDB\xDC";
    const std::string frame = ax_frame("QEVA", "QQ2BBB", {}, info);
    const std::string bytes = kiss_bytes(frame);
    EXPECT_NE(bytes.find("\xDB\xDC"), std::string::npos);
    EXPECT_NE(bytes.find("\xDB\xDD"), std::string::npos);
    KissDecoder d;
    KissCounts counts;
    std::vector<std::string> frames;
    // The frame is copied into a string so that it can be examined after feed returns.
    d.feed(bytes, counts, [&](std::string_view f) { frames.emplace_back(f); });
    ASSERT_EQ(frames.size(), 1u);
    // The decoder leaves the command byte in front of the frame, here 0 for data on port 0.
    EXPECT_EQ(frames[0], std::string(1, '\0') + frame);
    EXPECT_EQ(monitor_line(std::string_view(frames[0]).substr(1)).line, "QQ2BBB>QEVA:" + info);
}

TEST(KissFrame, FramesSplitAnywhereAcrossChunksStillDecode) {
    const std::string stream = kiss_bytes(ax_frame("QEVA", "QQ2BBB", {}, "a\xC0z")) +
                               kiss_bytes(ax_frame("QEVA", "QQ3CCC", {"RELAY*"}, "b"));
    // The cuts at 0 and at the full size make one chunk empty. The C0 in the first frame travels
    // as DB DC, so one cut falls inside the escape and the decoder must remember it between calls.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        KissDecoder d;
        KissCounts counts;
        int n = 0;
        auto on = [&](std::string_view) { ++n; };
        d.feed(std::string_view(stream).substr(0, cut), counts, on);
        d.feed(std::string_view(stream).substr(cut), counts, on);
        EXPECT_EQ(n, 2) << "cut at " << cut;
    }
}

// Bad input: each case is dropped with its own count, and a good frame right after it still
// comes through.
struct BadCase {
    const char* name;
    std::string bytes;
    KissDrop drop;
};

class BadInput : public testing::TestWithParam<BadCase> {};

// Runs KISS bytes through the decoder and the monitor, as the adapter does.
std::vector<std::string> decode_all(const std::string& bytes, KissCounts& counts) {
    KissDecoder d;
    std::vector<std::string> lines;
    d.feed(bytes, counts, [&](std::string_view f) {
        // The low four bits are the command and the high four the port: 0x10 is data for port 1,
        // while 0x01 and 0xFF have a command other than 0. Reading f[0] relies on the decoder not
        // delivering an empty frame.
        if (f[0] != 0) {
            ++counts[(f[0] & 0x0F) ? KissDrop::UnknownCommand : KissDrop::OtherPort];
            return;
        }
        MonitorResult r = monitor_line(f.substr(1));
        if (r.drop != KissDrop::None) ++counts[r.drop];
        else lines.push_back(r.line);
    });
    return lines;
}

TEST_P(BadInput, IsDroppedAndCounted) {
    const BadCase& c = GetParam();
    // The good frame opens with its own FEND, which ends whatever the bad bytes left unfinished,
    // such as a stream of zeros without any FEND.
    const std::string good = kiss_bytes(ax_frame("QEVA", "QQ2BBB", {}, "ok"));
    KissCounts counts;
    std::vector<std::string> lines = decode_all(c.bytes + good, counts);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "QQ2BBB>QEVA:ok");
    // Empty frames are the normal fill between frames and are counted apart from the faults.
    EXPECT_GE(counts[c.drop], 1u);
    // Adding up the other kinds catches an input counted under a second reason as well, which the
    // check of its own count would miss.
    uint64_t faults = 0;
    for (int k = 0; k < kKissDropKinds; ++k)
        if (static_cast<KissDrop>(k) != KissDrop::Empty) faults += counts.dropped[k];
    EXPECT_EQ(faults, c.drop == KissDrop::Empty ? 0u : 1u) << "counted once, under one reason";
}

std::string nine_digis() {
    // One more than the eight digipeaters an address field may hold.
    return ax_frame("QEVA", "QQ2BBB", {"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9"}, "x");
}

std::string no_end_bit() {
    std::string f = ax_frame("QEVA", "QQ2BBB", {}, "");
    // Bytes 0 to 6 are the destination and 7 to 13 the source, so index 13 is the source's SSID
    // byte. With its low bit cleared the address field seems to go on, but just four bytes follow
    // where an address needs seven.
    f[13] = static_cast<char>(f[13] & ~1);  // the source's end bit
    return f.substr(0, 14) + "\x03\xF0" "ab";
}

// Two addresses, control and PID take 7 + 7 + 1 + 1 = 16 bytes, so 331 - 16 characters of text
// give a frame one byte over the limit. A command byte with nothing behind it is TooShort, whereas
// two FENDs in a row are Empty. A FEND straight after DB still ends the frame. Literals with a
// zero byte inside state their length, or they would stop there.
INSTANTIATE_TEST_SUITE_P(
    Table, BadInput,
    testing::Values(
        BadCase{"FendWithNoData", "\xC0\xC0", KissDrop::Empty},
        BadCase{"UnknownCommand", kiss_bytes("\x1e", 0x01), KissDrop::UnknownCommand},
        BadCase{"ReturnCommand", kiss_bytes("", 0xFF), KissDrop::UnknownCommand},
        BadCase{"OtherPort", kiss_bytes(ax_frame("QEVA", "QQ2BBB", {}, "p1"), 0x10),
                KissDrop::OtherPort},
        BadCase{"CommandByteOnly", kiss_bytes(""), KissDrop::TooShort},
        BadCase{"ShorterThanAddressField", kiss_bytes(ax_frame("QEVA", "QQ2BBB", {}, "").substr(0, 14)),
                KissDrop::TooShort},
        BadCase{"UiWithoutPid", kiss_bytes(ax_frame("QEVA", "QQ2BBB", {}, "", 0x03, -1)),
                KissDrop::TooShort},
        BadCase{"AddressWithoutEndBit", kiss_bytes(no_end_bit()), KissDrop::BadAddress},
        BadCase{"EndBitOnDestination",
                kiss_bytes(ax_address("QEVA", true) + ax_address("QQ2BBB", true) + "\x03\xF0"),
                KissDrop::BadAddress},
        BadCase{"LowerCaseCall", kiss_bytes(ax_frame("QEVA", "qq2bbb", {}, "x")),
                KissDrop::BadAddress},
        BadCase{"BlankInsideCall", kiss_bytes(ax_frame("QEVA", "QQ BB", {}, "x")),
                KissDrop::BadAddress},
        BadCase{"EmptyCall", kiss_bytes(ax_frame("QEVA", "", {}, "x")), KissDrop::BadAddress},
        BadCase{"NineDigipeaters", kiss_bytes(nine_digis()), KissDrop::TooManyDigis},
        BadCase{"Over330Bytes",
                kiss_bytes(ax_frame("QEVA", "QQ2BBB", {}, std::string(331 - 16, 'x'))),
                KissDrop::TooLong},
        BadCase{"EscapeThenOther", std::string("\xC0\x00\xA2\xDB\x41\x42\xC0", 7), KissDrop::BadEscape},
        BadCase{"EscapeThenFend", std::string("\xC0\x00\xA2\xDB\xC0", 5), KissDrop::BadEscape},
        BadCase{"StreamOfZeros", std::string(100000, '\0'), KissDrop::TooLong},
        BadCase{"ZerosBetweenFends", "\xC0" + std::string(40, '\0') + "\xC0", KissDrop::BadAddress},
        BadCase{"ConnectedModeIFrame", kiss_bytes(ax_frame("QQ0OWN", "QQ2BBB", {}, "data", 0x00)),
                KissDrop::NotUi},
        BadCase{"Sabm", kiss_bytes(ax_frame("QQ0OWN", "QQ2BBB", {}, "", 0x3F, -1)),
                KissDrop::NotUi}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KissFrame, ExactlyThe330ByteLimitIsKept) {
    // The limit applies to the AX.25 frame; the KISS command byte comes on top of the 330.
    const std::string frame = ax_frame("QEVA", "QQ2BBB", {}, std::string(330 - 16, 'x'));
    ASSERT_EQ(frame.size(), 330u);
    KissCounts counts;
    EXPECT_EQ(decode_all(kiss_bytes(frame), counts).size(), 1u);
}

// Sending: the UI frame for a converse line, byte for byte.
TEST(KissFrame, ConverseLineBecomesTheseKissBytes) {
    AxAddress me;
    ASSERT_TRUE(parse_ax_address("QQ1AAA-9", me));
    UnprotoPath path = parse_unproto("QEVA VIA WIDE1-1,WIDE2-2");
    ASSERT_TRUE(path.ok);
    const std::string bytes = kiss_wrap(KissCommand::Data, encode_ui_frame(me, path, "!T\xC0\xDB"));
    // Address characters are shifted left one bit, so Q, 51, becomes A2. The seventh byte is 60
    // plus twice the SSID: 72 for -9, and 65 for -2 with the end bit added; the C bit turns 60
    // into E0. In the text, C0 and DB go out as DB DC and DB DD.
    EXPECT_EQ(hex(bytes),
              "C0 00 "
              "A2 8A AC 82 40 40 E0 "   // QEVA, C bit
              "A2 A2 62 82 82 82 72 "   // QQ1AAA-9
              "AE 92 88 8A 62 40 62 "   // WIDE1-1
              "AE 92 88 8A 64 40 65 "   // WIDE2-2, end of address
              "03 F0 21 54 DB DC DB DD C0");
}

TEST(KissFrame, SentFramesReadBackAsTheirLine) {
    AxAddress me;
    // Lower case is accepted and comes out in capitals in the line expected below.
    ASSERT_TRUE(parse_ax_address("qq1aaa-15", me));
    // V works as a short form of VIA, and blanks separate digipeaters as well as commas do.
    for (const char* unproto : {"QEVA", "QEVA VIA RELAY", "QEVA V RELAY WIDE",
                                "SPCL VIA D1,D2,D3,D4,D5,D6,D7,D8"}) {
        UnprotoPath p = parse_unproto(unproto);
        ASSERT_TRUE(p.ok) << unproto;
        MonitorResult r = monitor_line(encode_ui_frame(me, p, "hello"));
        // The first four characters serve as the destination, so a new path in this list needs a
        // four-letter one. The digipeaters are compared by call alone, which holds while none of
        // them has an SSID.
        std::string expect = "QQ1AAA-15>" + std::string(unproto, 4);
        for (const AxAddress& d : p.digis) expect += "," + d.call;
        EXPECT_EQ(r.line, expect + ":hello");
    }
}

TEST(KissFrame, InformationFieldIsCutTo256Bytes) {
    AxAddress me;
    ASSERT_TRUE(parse_ax_address("QQ1AAA", me));
    // 16 bytes of addresses, control and PID stay in front of the shortened text.
    EXPECT_EQ(encode_ui_frame(me, parse_unproto("QEVA"), std::string(400, 'x')).size(), 16u + 256u);
}

TEST(KissFrame, AddressesAndPathsThatCannotBeSent) {
    AxAddress a;
    // A call has one to six letters or digits, and an SSID, if there is a dash, must be a number
    // from 0 to 15 with nothing after it.
    for (const char* bad : {"", "TOOLONG1", "QQ1-16", "QQ1-", "QQ1-1X", "Q*1", "-3", "QQ1-123"})
        EXPECT_FALSE(parse_ax_address(bad, a)) << bad;
    // One digipeater that cannot be parsed refuses the whole path, so WIDE1-99 is not just left
    // out after a good RELAY.
    for (const char* bad : {"", "QEVA VIA", "QEVA OVER RELAY", "QEVA VIA RELAY,WIDE1-99",
                            "QEVA VIA D1,D2,D3,D4,D5,D6,D7,D8,D9"})
        EXPECT_FALSE(parse_unproto(bad).ok) << bad;
}

}  // namespace
}  // namespace qeva::test
