/*
 * Checks how a position packed into the destination and the information field is unpacked.
 * decode_compressed_report rewrites the packet line as a plain time-stamped report, and
 * decode_information_field can then store it like any other. The symbol also depends on the
 * station and heard tables, so the lookup that sets the current station must come before decoding.
 */
#include "decode/compressed_report.h"
#include "core/degrees.h"
#include "decode/decode_fixture.h"

namespace qeva::test {
namespace {

// 38 59.11 N, 76 29.11 W, course 90, speed 45, current fix, packed into "Q5PS6U" and "`KKDZm".
const std::string kDest = "Q5PS6U";
// Index 0 is the leading 0x1c byte, so field[1] in the old-fix test is the backquote.
const std::string kField = std::string("\x1c") + "`KKDZm";

class CompressedReport : public DecodeTest {
protected:
    PacketLine unpack(const std::string& call, const std::string& dest, const std::string& field) {
        std::string line = call + ">" + dest + ",RELAY*:" + field;
        PacketLine p = packet(line);
        p.accept = 99;
        // The result stays in the tables as the current station: an unknown sender gets the symbol
        // '.', a known one a symbol of its own.
        find_station(st, p.call_key);
        // src_end + 2 steps over the '>' to the six destination characters.
        decode_compressed_report(st, pf, p, mid(line, p.src_end + 2, 6));
        return p;
    }
};

TEST_F(CompressedReport, UnpacksIntoATimeStampedReport) {
    PacketLine p = unpack("QQ2BBB", kDest, kField);
    EXPECT_EQ(left(p.line, p.colon), "QQ2BBB>Q5PS6U,RELAY*:");
    std::string f = mid(p.line, p.colon + 1);
    EXPECT_EQ(left(f, 8), "@211200/");
    EXPECT_EQ(mid(f, 17, 1), "/");
    EXPECT_EQ(mid(f, 27, 22), ".090/045/QEVAc " + std::string(7, ' '));
    // In a station record the latitude starts at column 26, so 25 blanks go in front. The 19
    // characters are latitude, slash, longitude and symbol.
    std::string rec = std::string(25, ' ') + mid(f, 9, 19);
    RecordPosition pos = text_to_degrees(rec);
    EXPECT_NEAR(pos.lat, 38.0 + 59.11 / 60, 0.0005);
    EXPECT_NEAR(pos.lon, 76.0 + 29.11 / 60, 0.0005);
    EXPECT_EQ(mid(f, 16, 1), "N");
    EXPECT_EQ(mid(f, 26, 1), "W");
    EXPECT_EQ(rtrim(mid(f, 42)), "");  // a current fix has no old-fix note
}

TEST_F(CompressedReport, ClearBitsMeanSouthAndEast) {
    std::string dest = kDest;
    dest[0] = '1';  // bits 4 and 3 clear, v's high bits kept
    PacketLine p = unpack("QQ2BBB", dest, kField);
    std::string f = mid(p.line, p.colon + 1);
    EXPECT_EQ(mid(f, 16, 1), "S");
    EXPECT_EQ(mid(f, 26, 1), "E");
    RecordPosition pos = text_to_degrees(std::string(25, ' ') + mid(f, 9, 19));
    EXPECT_LT(pos.lat, -38.9);
    EXPECT_LT(pos.lon, -76.4);
}

TEST_F(CompressedReport, OldFixIsNotedInTheComment) {
    std::string field = kField;
    field[1] = '@';  // e1 bit 5 clear
    PacketLine p = unpack("QQ2BBB", kDest, field + "*hi");
    std::string f = mid(p.line, p.colon + 1);
    // Text after the packed characters is padded to 10 columns before the note.
    EXPECT_EQ(mid(f, 42), "*hi       " + std::string(" (old fix)") + "    ");
}

TEST_F(CompressedReport, KnownStationGetsItsSsidSymbolOrAnnouncedOne) {
    add_station(st, pad("QQ2BBB-9", 10));
    PacketLine p = unpack("QQ2BBB-9", kDest, kField);
    EXPECT_EQ(at(p.line, p.colon + 27), '>');  // ninth character of "aBfbYX's>SOjRkv"

    // A symbol in braces in the heard text goes before the one for SSID 9.
    int h = add_heard(st, pad("QQ2BBB-9", 10));
    set_mid(st.tables.heard[h], 18, "{K}");
    p = unpack("QQ2BBB-9", kDest, kField);
    EXPECT_EQ(at(p.line, p.colon + 27), 'K');

    add_station(st, pad("QQ2CCC", 10));
    p = unpack("QQ2CCC", kDest, kField);
    // Without an SSID or an announced symbol a known station gets '/'.
    EXPECT_EQ(at(p.line, p.colon + 27), '/');
}

TEST_F(CompressedReport, DecodedLineIsStoredLikeAnyReport) {
    std::string line = "QQ2BBB>" + kDest + ",RELAY*:" + kField;
    PacketLine p = packet(line);
    find_station(st, p.call_key);
    decode_compressed_report(st, pf, p, mid(line, p.src_end + 2, 6));
    decode_information_field(st, pf, p);
    ASSERT_TRUE(st.tables.pending.store);
    // Column n of the field becomes column n + 17 of the record, so the symbol moves from 27 to
    // 44.
    EXPECT_EQ(mid(st.tables.pending.record, 18, 8), "@211200/");
    EXPECT_EQ(mid(st.tables.pending.record, 44, 8), ".090/045");
}

TEST_F(CompressedReport, ShortOrHostileInputStillDecodes) {
    // With no destination the six characters read are ",RELAY", and the field ends after its first
    // byte.
    PacketLine p = unpack("QQ2BBB", "", std::string("\x1c"));
    EXPECT_EQ(mid(p.line, p.colon + 1, 8), "@211200/");
    p = unpack("QQ2BBB", "\xff\xff\xff\xff\xff\xff", std::string("\x1c\xff\xff\xff\xff\xff\xff"));
    std::string f = mid(p.line, p.colon + 1);
    EXPECT_EQ(mid(f, 17, 1), "/");  // position texts keep their widths
    EXPECT_EQ(length(left(f, 26)), 26);
}

}  // namespace
}  // namespace qeva::test
