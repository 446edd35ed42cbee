/*
 * Checks how a packet whose position is packed into the destination call and a few field bytes is
 * unpacked into an ordinary time-stamped report line. The first fixture calls the decoder directly
 * and reads fixed columns of the rewritten field, counted from just after the colon. The second
 * uses a whole station, so the unpacked line must also pass through the ordinary field decoder
 * into the station record. There, field column n becomes record column n + 17, after ten columns
 * of call and seven of receipt time.
 */
#include "decode/compressed_report.h"
#include "core/degrees.h"
#include "control/tnc_receive.h"
#include "decode/decode_fixture.h"

namespace qeva::test {
namespace {

// 38 59.11 N, 76 29.11 W, course 90, speed 45, current fix, packed into "Q5PS6U" and "`KKDZm".
const std::string kDest = "Q5PS6U";
const std::string kField = std::string("\x1c") + "`KKDZm";

class CompressedReport : public testing::Test {
protected:
    static PacketLine unpack(const std::string& call, const std::string& dest, const std::string& field,
                             char symbol = '.') {
        std::string line = call + ">" + dest + ",RELAY*:" + field;
        PacketLine p = accepted_packet(line);
        p.accept = 99;
        // src_end is the last column of the source call, so +1 is the '>' and +2 the first
        // destination column. For "QQ2BBB>Q5PS6U" that is column 8.
        decode_compressed_report(p, mid(line, p.src_end + 2, 6), "@211200/", symbol);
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
    // text_to_degrees reads the position from column 26 of a record, so 25 blanks stand in for the
    // call, receipt time and stamp.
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
    // The comment is padded to ten columns before the note, so "*hi" is followed by seven blanks.
    EXPECT_EQ(mid(f, 42), "*hi       " + std::string(" (old fix)") + "    ");
}

TEST_F(CompressedReport, TheSymbolGoesAfterThePosition) {
    const PacketLine p = unpack("QQ2BBB", kDest, kField, 'K');
    EXPECT_EQ(at(p.line, p.colon + 27), 'K');
}

TEST(CompressedReportSymbol, KnownStationGetsItsSsidSymbolOrAnnouncedOne) {
    const std::string table = "aBfbYX's>SOjRkv";
    const std::string announced = pad("QQ2BBB-9  211200 {K}", 120);
    const std::string plain = pad("QQ2BBB-9  211200 hello", 120);
    EXPECT_EQ(default_symbol(pad("QQ2BBB-9", 10), table, nullptr), '>');  // the ninth of the table
    EXPECT_EQ(default_symbol(pad("QQ2BBB-9", 10), table, &plain), '>');
    EXPECT_EQ(default_symbol(pad("QQ2BBB-9", 10), table, &announced), 'K');
    EXPECT_EQ(default_symbol(pad("QQ2CCC", 10), table, nullptr), '/');
    EXPECT_EQ(default_symbol(pad("QQ2CCC-0", 10), table, nullptr), '/');
    EXPECT_EQ(default_symbol(pad("QQ2CCC-12", 10), "abc", nullptr), '/');  // past the table's end
}

class CompressedReportReceived : public DecodeOnTncTest {};

TEST_F(CompressedReportReceived, KnownStationGetsItsSsidSymbolOrAnnouncedOne) {
    st.settings.ssid_symbols = "aBfbYX's>SOjRkv";
    const auto symbol_of = [&](const std::string& call) {
        const std::string line = call + ">" + kDest + ",RELAY*:" + kField;
        port->push(line + "\r");
        tnc_receive(st, pf);
        const int i = station_index(call);
        return i < 0 ? '?' : at(st.tables.stations[i], 44);
    };
    // The symbol is chosen before the line itself is stored. The first arrival therefore gets '.',
    // and makes the station known for the next one.
    EXPECT_EQ(symbol_of("QQ2BBB-9"), '.');  // not known yet when it came in
    EXPECT_EQ(symbol_of("QQ2BBB-9"), '>');
    // Column 18 is where the text starts in a heard record, so this acts as a beacon announcing
    // symbol K, which outranks the table.
    set_mid(st.tables.heard[heard_index("QQ2BBB-9")], 18, "{K}");
    EXPECT_EQ(symbol_of("QQ2BBB-9"), 'K');
}

TEST_F(CompressedReportReceived, DecodedLineIsStoredLikeAnyReport) {
    std::string line = "QQ2BBB>" + kDest + ",RELAY*:" + kField;
    PacketLine p = packet(line);
    decode_compressed_report(p, mid(line, p.src_end + 2, 6), st.tables.own_stamp, '.');
    decode_information_field(st, pf, p);
    ASSERT_TRUE(st.tables.pending.store);
    EXPECT_EQ(mid(st.tables.pending.record, 18, 8), "@211200/");
    EXPECT_EQ(mid(st.tables.pending.record, 44, 8), ".090/045");
}

TEST_F(CompressedReport, ShortOrHostileInputStillDecodes) {
    // With an empty destination, the six columns after '>' are ",RELAY", and the field ends after
    // its first byte. The stamp must still come out whole.
    PacketLine p = unpack("QQ2BBB", "", std::string("\x1c"));
    EXPECT_EQ(mid(p.line, p.colon + 1, 8), "@211200/");
    p = unpack("QQ2BBB", "\xff\xff\xff\xff\xff\xff", std::string("\x1c\xff\xff\xff\xff\xff\xff"));
    std::string f = mid(p.line, p.colon + 1);
    EXPECT_EQ(mid(f, 17, 1), "/");  // position texts keep their widths
    EXPECT_EQ(length(left(f, 26)), 26);
}

}  // namespace
}  // namespace qeva::test
