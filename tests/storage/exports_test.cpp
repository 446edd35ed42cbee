/*
 * Turns fixed-width track records into GPX and KML text and checks positions, times, order, counts
 * and escaping. record() builds a line in the buffer's layout and file() joins lines to the time
 * their file was written, which supplies the month and year that the records lack. points()
 * reduces the GPX text to plain lines that can be compared in order. The count structure is filled
 * through an optional pointer.
 */
#include "storage/exports.h"

#include <gmock/gmock.h>

#include <regex>

#include "util/text.h"

namespace qeva::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A track record as the track buffer keeps it: call, receipt time, stamp, position, rest.
std::string record(const std::string& call, const std::string& received, const std::string& lat,
                   const std::string& lon, char symbol = '>', const std::string& rest = "") {
    // The columns matter, as the exporters get nothing but the line: call in 1-10, receipt time in
    // 11-16, " @", the same time again in 19-24, latitude in 26-33, longitude in 35-43, symbol in
    // 44 and the rest from 45. Shorter test values therefore have to be padded with blanks to full
    // width.
    return pad(pad(call, 10) + received + " @" + received + "/" + lat + "/" + lon + symbol + rest,
               80);
}

TrackFile file(std::vector<std::string> lines, DateTime written) {
    return TrackFile{std::move(lines), written};
}

// The points of the GPX text as "lat lon time" lines, per track name.
std::vector<std::string> points(const std::string& gpx) {
    // Keeps the order of the text, so an ElementsAre check covers the order of tracks as well as
    // that of points.
    std::vector<std::string> out;
    std::regex name("<name>([^<]*)</name>"), pt("<trkpt lat=\"([^\"]*)\" lon=\"([^\"]*)\"><time>([^<]*)</time>");
    std::smatch m;
    // Lives outside the loop because a track's name is on an earlier line than its points; it
    // holds until the next name.
    std::string current;
    size_t pos = 0;
    while (pos < gpx.size()) {
        size_t end = gpx.find('\n', pos);
        std::string line = gpx.substr(pos, end - pos);
        // The last line may lack a newline. The substr above then runs to the end of the text, and
        // setting pos to the size ends the loop.
        pos = end == std::string::npos ? gpx.size() : end + 1;
        if (std::regex_search(line, m, name)) current = m[1];
        else if (std::regex_search(line, m, pt))
            out.push_back(current + " " + m[1].str() + " " + m[2].str() + " " + m[3].str());
    }
    return out;
}

const DateTime kDec21{2026, 12, 21, 18, 0, 0};

TEST(GpxExport, PositionsInEveryQuadrantWithMapSigns) {
    const std::vector<TrackFile> files = {file(
        {record("QQ1NW", "211200", "3859.11N", "07629.11W"),
         record("QQ2NE", "211200", "5130.00N", "00006.00E"),
         record("QQ3SE", "211200", "3351.00S", "15112.00E"),
         record("QQ4SW", "211200", "3436.50S", "05822.80W"),
         record("QQ5BL", "211200", "3859.1 N", "07629.1 W")},  // blanked hundredths
        kDec21)};
    ExportCount n;
    std::string gpx = gpx_text(files, "", RecordClock{0, true}, "qeva test", &n);
    // Five different calls with one point each, so items (tracks) and points agree here.
    EXPECT_EQ(n.items, 5);
    EXPECT_EQ(n.points, 5);
    // Degrees are whole degrees plus minutes / 60, negative for south and west: 3859.11N is 38 +
    // 59.11 / 60 = 38.985167. A blanked digit counts as zero, so 3859.1 N is 38 + 59.10 / 60 =
    // 38.985000.
    EXPECT_THAT(points(gpx),
                ::testing::ElementsAre("QQ1NW 38.985167 -76.485167 2026-12-21T12:00:00Z",
                                       "QQ2NE 51.500000 0.100000 2026-12-21T12:00:00Z",
                                       "QQ3SE -33.850000 151.200000 2026-12-21T12:00:00Z",
                                       "QQ4SW -34.608333 -58.380000 2026-12-21T12:00:00Z",
                                       "QQ5BL 38.985000 -76.485000 2026-12-21T12:00:00Z"));
    EXPECT_THAT(gpx, HasSubstr("<gpx version=\"1.1\" creator=\"qeva test\""));
}

TEST(GpxExport, TimesBecomeUtcOnTheRightDay) {
    struct Case {
        const char* received;
        DateTime written;
        RecordClock clock;
        const char* utc;
    };
    // A record has just day, hour and minute; the month is the latest one that has this day and
    // does not put it after the file's date. Day 31 in a file of 2 January 2027 is 31 December,
    // and 00:30 less one hour is 23:30 on the 30th. Day 29 in a file of 1 March 2027 skips
    // February and falls in January. The clock's offset is subtracted unless its flag says the
    // times are UTC already: 12:00 - (-5) is 17:00. In the third case 21:30 stays on the 21st
    // although the file was written at 18:00.
    const Case cases[] = {
        {"211200", kDec21, {-5, false}, "2026-12-21T17:00:00Z"},     // five hours west
        {"211200", kDec21, {-5, true}, "2026-12-21T12:00:00Z"},      // the PC keeps UTC
        {"212130", kDec21, {-5, false}, "2026-12-22T02:30:00Z"},     // past midnight in UTC
        {"310030", {2027, 1, 2, 9, 0, 0}, {1, false}, "2026-12-30T23:30:00Z"},  // last month
        {"291200", {2027, 3, 1, 9, 0, 0}, {0, false}, "2027-01-29T12:00:00Z"},  // no 29 Feb 2027
        {"211200", kDec21, {5.5, false}, "2026-12-21T06:30:00Z"},    // a half-hour zone
    };
    for (const Case& c : cases) {
        // The count pointer may be null when the caller does not need the numbers.
        std::string gpx = gpx_text({file({record("QQ1AB", c.received, "3859.11N", "07629.11W")},
                                         c.written)},
                                   "", c.clock, "t", nullptr);
        EXPECT_THAT(gpx, HasSubstr(std::string("<time>") + c.utc + "</time>")) << c.received;
    }
}

TEST(GpxExport, OneTrackPerStationInTimeOrderWithoutRepeats) {
    // The second file starts with the snapshot of the stations: QQ1AB's last point again.
    const std::vector<TrackFile> files = {
        file({record("QQ1AB", "211210", "3859.00N", "07629.00W"),
              record("QQ2CD", "211205", "3900.00N", "07630.00W"),
              record("QQ1AB", "211200", "3858.00N", "07629.00W")},
             kDec21),
        file({record("QQ1AB", "211210", "3859.00N", "07629.00W"),
              record("QQ1AB", "211220", "3900.00N", "07629.00W")},
             kDec21)};
    ExportCount n;
    std::vector<std::string> got = points(gpx_text(files, "", RecordClock{0, true}, "t", &n));
    EXPECT_EQ(n.items, 2);
    // Five records go in and four points come out: the 12:10 point of QQ1AB is in both files and
    // is kept once. Its 12:00 record comes after the 12:10 one in the first file, so the points
    // must be sorted by time.
    EXPECT_EQ(n.points, 4);
    EXPECT_THAT(got, ::testing::ElementsAre("QQ1AB 38.966667 -76.483333 2026-12-21T12:00:00Z",
                                            "QQ1AB 38.983333 -76.483333 2026-12-21T12:10:00Z",
                                            "QQ1AB 39.000000 -76.483333 2026-12-21T12:20:00Z",
                                            "QQ2CD 39.000000 -76.500000 2026-12-21T12:05:00Z"));
    // One call, given in any case.
    EXPECT_EQ(points(gpx_text(files, "qq2cd", RecordClock{0, true}, "t", &n)).size(), 1u);
    // n still held 2 from the first export, so a result of 1 shows that the counts are set afresh
    // and not added up.
    EXPECT_EQ(n.items, 1);
}

TEST(GpxExport, RecordsWithoutPositionOrTimeAreLeftOut) {
    // Most lines spoil a single field and leave the rest valid, so that one check cannot hide the
    // absence of another: a wrong hemisphere letter, a letter among the digits, 91 degrees of
    // latitude, 181 of longitude, a five-digit time, day 32 with hour 24, no call. The last two
    // are shorter than the columns to be read and must not cause a read past their end.
    const std::vector<std::string> bad = {
        record("QQ1AB", "211200", "        ", "         "),
        record("QQ1AB", "211200", "0000.00N", "00000.00W"),  // nowhere, not a place
        record("QQ1AB", "211200", "3860.00N", "07629.00W"),  // 60 minutes
        record("QQ1AB", "211200", "3859.11X", "07629.11W"),
        record("QQ1AB", "211200", "38A9.11N", "07629.11W"),
        record("QQ1AB", "211200", "9159.11N", "07629.11W"),
        record("QQ1AB", "211200", "3859.11N", "18129.11W"),
        record("QQ1AB", "21120 ", "3859.11N", "07629.11W"),
        record("QQ1AB", "322400", "3859.11N", "07629.11W"),
        record("", "211200", "3859.11N", "07629.11W"),
        "short",
        "",
    };
    ExportCount n;
    gpx_text({file(bad, kDec21)}, "", RecordClock{}, "t", &n);
    EXPECT_EQ(n.points, 0);
    // A station without a usable point does not count as a track either.
    EXPECT_EQ(n.items, 0);
}

TEST(KmlExport, PlacemarksWithCommentAndSymbolName) {
    const std::vector<std::string> records = {
        record("QQ3OWN", "211155", "3900.00N", "07630.00W", '-', "PHG5130/ home"),
        record("QQ3CAR-9", "211158", "3905.20N", "07636.40W", '>', ""),
        record("NOWHERE", "211158", "        ", "         ", '>', "no position"),
    };
    ExportCount n;
    std::string kml = kml_text(records, "qeva test", &n);
    EXPECT_EQ(n.items, 2);
    EXPECT_THAT(kml, HasSubstr("<kml xmlns=\"http://www.opengis.net/kml/2.2\">"));
    // KML puts longitude before latitude, the reverse of the GPX helper's output. The symbol's
    // name follows the comment in brackets, or stands alone when the comment is empty, as for the
    // car below.
    EXPECT_THAT(kml, HasSubstr("<name>QQ3OWN</name>\n    <description>PHG5130/ home (QTH)</description>\n"
                               "    <Point><coordinates>-76.500000,39.000000</coordinates></Point>"));
    EXPECT_THAT(kml, HasSubstr("<name>QQ3CAR-9</name>\n    <description>Car</description>"));
    EXPECT_THAT(kml, Not(HasSubstr("NOWHERE")));
}

TEST(KmlExport, ReceivedBytesCannotBreakTheFile) {
    // Any byte can arrive in a comment or a call: the file stays well-formed ASCII XML.
    std::string hostile = "<b>&\"'\x07\x1b\xff\x80]]>";
    std::vector<std::string> records = {record("Q<&>", "211200", "3900.00N", "07630.00W", '/', hostile)};
    std::string kml = kml_text(records, "t", nullptr);
    std::string gpx = gpx_text({file(records, kDec21)}, "", RecordClock{}, "t", nullptr);
    for (const std::string& text : {kml, gpx}) {
        EXPECT_THAT(text, HasSubstr("Q&lt;&amp;&gt;"));
        // The range test works whether char is signed or not: a byte of 128 or more is either
        // negative or above 126, and fails both ways.
        for (char c : text)
            EXPECT_TRUE(c == '\n' || (c >= 32 && c <= 126)) << static_cast<int>(c);
    }
    // The four bytes outside printable ASCII become one question mark each, and the five XML
    // special characters become entities. Escaping > also breaks up the "]]>" sequence, which XML
    // does not allow in text.
    EXPECT_THAT(kml, HasSubstr("&lt;b&gt;&amp;&quot;&apos;????]]&gt; (Dot)"));
}

}  // namespace
}  // namespace qeva::test
