/*
 * Exercises the backup text format in both directions, plus the check that decides whether some
 * bytes are a backup at all. backup_lines turns a station's tables into typed lines, read_backup
 * fills the tables from such lines, and backup_refusal gives a reason text, empty when the bytes
 * are accepted. The writing tests pin exact lines and their order. The reading tests feed
 * hand-made files to the fixture's station and look at its tables afterwards. The round trips
 * save, call zero_memory, load and compare, so they copy what they need before the zeroing.
 */
#include "storage/backup_file.h"

#include <gtest/gtest.h>

#include "storage/backup_commands.h"
#include "storage/storage_fixture.h"

namespace qeva::test {
namespace {

class BackupFileTest : public StorageTest {
protected:
    // Ends lines with a bare LF while the hand-made files use CR LF, so the tests cover reading
    // both endings.
    std::string text() {
        std::string s;
        for (const std::string& l : backup_lines(st)) s += l + "\n";
        return s;
    }
    // Drops the number of skipped lines that read_backup returns; tests that check that number
    // call read_backup themselves.
    void read(const std::string& lines_text) { read_backup(st, split_lines(lines_text)); }
};

TEST_F(BackupFileTest, NumbersHaveTheirBlanksAndLinesComeInOrder) {
    add_station(1, '+');
    add_heard(1, 0);
    // Decides how many numbers each h line holds: slots 1 to 3 here. Index 0 of a slot is its hour
    // label, index i the count of heard entry i.
    st.tables.hour_slot = 3;
    st.tables.hourly[1][1] = 3;
    // A zero count between two others must still be written, or the 12 after it would move to the
    // wrong hour.
    st.tables.hourly[2][1] = 0;
    st.tables.hourly[3][1] = 12;
    st.tables.hourly[1][0] = 12;
    st.tables.hourly[2][0] = 13;
    st.tables.hourly[3][0] = 14;
    st.transmit.out_count = 1;
    st.transmit.out_lines[1] = "QQ5XY    :hello{1";
    st.messages.in_count = 1;
    st.messages.incoming[1] = "QQ5XY    :hi there{3";
    st.tables.beacon_log_count = 1;
    st.tables.beacon_log[1] = "QQ1AB     211400 >log";
    const std::vector<std::string> l = backup_lines(st);
    // In file order: the view, two heard entries (the own one and QQ1AB), one line each of s, t, p
    // and a, 23 mail slots, the hour labels and one line of counts, 32 in all.
    ASSERT_EQ(l.size(), 1u + 2 + 1 + 1 + 1 + 1 + 23 + 1 + 1);
    EXPECT_EQ(l[0], "c, 39.25 , 76.5 , 64 ");
    EXPECT_EQ(l[1], "l,QQ0OWN-9  211200 @211200/3900.00N/07630.00W-own beacon");
    EXPECT_EQ(l[2].substr(0, 8), "l,QQ1AB ");
    EXPECT_EQ(l[3], "s,QQ5XY    :hello{1");
    EXPECT_EQ(l[4], "t,QQ5XY    :hi there{3");
    EXPECT_EQ(l[5].substr(0, 8), "p,QQ1AB ");
    EXPECT_EQ(l[5].back(), '1');  // right-trimmed
    EXPECT_EQ(l[6], "a,QQ1AB     211400 >log");
    // An unused mail slot still takes its line, of 80 blanks, so the h lines start at 7 + 23 = 30.
    EXPECT_EQ(l[7], "r," + std::string(80, ' '));
    // The 999 marks the end of the numbers; a labels line sets the hour slot from the numbers
    // before it.
    EXPECT_EQ(l[30], "h,TIME      , 12  13  14 , 999");
    EXPECT_EQ(l[31], "h,QQ1AB     , 3  0  12 , 999");
}

TEST_F(BackupFileTest, MailIsWrittenOldestFirst) {
    for (int i = 1; i <= 23; ++i) st.messages.mail[i] = pad("mail " + std::to_string(i), 80);
    st.messages.mail_newest = 5;
    const std::vector<std::string> l = backup_lines(st);
    EXPECT_EQ(rtrim(l[2]), "r,mail 6");
    EXPECT_EQ(rtrim(l[19]), "r,mail 23");
    EXPECT_EQ(rtrim(l[20]), "r,mail 1");
    EXPECT_EQ(rtrim(l[24]), "r,mail 5");
}

// Save, zero memory, load, save again: the same file but for own objects, and the same tables.
TEST_F(BackupFileTest, RoundTripGivesTheSameTables) {
    // Stations, hours, beacon log and mail, each filled to its limit, so a record lost at either
    // end of a table shows up.
    fill(78, 23, 79, 23);
    // Column 18 holds the type character; '+' makes this an own object, the one record that must
    // change on its way through the file.
    set_mid(st.tables.stations[7], 18, 1, "+");
    st.messages.mail_newest = 9;
    st.transmit.out_count = 10;
    for (int i = 1; i <= 10; ++i) st.transmit.out_lines[i] = "QQ5XY    :line " + std::to_string(i);
    st.messages.in_count = 12;
    for (int i = 1; i <= 12; ++i) st.messages.incoming[i] = "QQ6XY    :in " + std::to_string(i);
    // These copies must be taken before zero_memory clears the station.
    const std::string first = text();
    const auto stations = st.tables.stations;
    const auto heard = st.tables.heard;
    const auto hourly = st.tables.hourly;
    const auto log = st.tables.beacon_log;

    zero_memory(st, pf);
    EXPECT_EQ(st.tables.count, 0);
    read(first);
    std::string expected = first;
    // The match starts at the six-digit time, and the time and its blank take 7 characters, so
    // plus + 7 is the '+' that comes back as '*'.
    const size_t plus = expected.find("211400 +211400z");
    ASSERT_NE(plus, std::string::npos);
    expected[plus + 7] = '*';
    const std::string second = text();
    // Stops at the first differing byte and prints its line number with a short piece of both
    // texts, instead of dumping two whole files.
    for (size_t i = 0, line = 1; i < std::min(second.size(), expected.size()); ++i) {
        if (second[i] != expected[i]) {
            ADD_FAILURE() << "line " << line << " differs: "
                          << second.substr(second.rfind('\n', i) + 1, 60) << " / "
                          << expected.substr(expected.rfind('\n', i) + 1, 60);
            break;
        }
        if (second[i] == '\n') ++line;
    }
    // The loop ends with the shorter text, so a file that is merely a beginning of the other is
    // caught here.
    EXPECT_EQ(second.size(), expected.size());
    EXPECT_EQ(st.tables.count, 78);
    EXPECT_EQ(st.tables.heard_count, 78);
    EXPECT_EQ(st.tables.hour_slot, 23);
    EXPECT_EQ(st.tables.beacon_log_count, 79);
    EXPECT_EQ(st.transmit.out_count, 10);
    EXPECT_EQ(st.messages.in_count, 12);
    for (int i = 1; i <= 78; ++i) {
        EXPECT_EQ(st.tables.heard[i], heard[i]) << i;
        // The file has no line type for paths, so a loaded entry has none.
        EXPECT_TRUE(st.tables.paths[i].empty());
        if (i != 7) {
            EXPECT_EQ(st.tables.stations[i], stations[i]) << i;
        }
        for (int h = 0; h <= 23; ++h) EXPECT_EQ(st.tables.hourly[h][i], hourly[h][i]);
    }
    for (int h = 1; h <= 23; ++h) EXPECT_EQ(st.tables.hourly[h][0], hourly[h][0]);
    for (int i = 1; i <= 79; ++i) EXPECT_EQ(st.tables.beacon_log[i], log[i]);
}

TEST_F(BackupFileTest, AnotherStationsFileKeepsItsOwnRecordAndNoMessages) {
    const std::string file =
        "c, 40 , 75 , 32 \r\n"
        "l,QQ9OTH    211300 >other station\r\n"
        "l,QQ1AB     211300 >first\r\n"
        "s,QQ5XY    :not ours{1\r\n"
        "t,QQ5XY    :not ours either{2\r\n"
        "p,QQ1AB     211300 @211300z3915.00N/07630.00W>\r\n"
        "h,TIME      , 10  11 , 999\r\n"
        "h,QQ1AB     , 4  5 , 999\r\n";
    // The first l line names QQ9OTH instead of the own call. It therefore becomes heard entry 1
    // rather than standing for the own record, and the s and t messages are left out.
    read(file);
    EXPECT_EQ(st.tables.heard_count, 2);
    EXPECT_EQ(left(st.tables.heard[1], 6), "QQ9OTH");
    EXPECT_EQ(left(st.tables.heard[2], 5), "QQ1AB");
    EXPECT_EQ(st.transmit.out_count, 0);
    EXPECT_EQ(st.messages.in_count, 0);
    EXPECT_FLOAT_EQ(st.maps.centre_lat, 40);
    // The counts stay with their station, one entry further down.
    EXPECT_EQ(st.tables.hourly[1][2], 4);
    EXPECT_EQ(st.tables.hourly[2][2], 5);
    // QQ9OTH has no counts line; its row stays 0 instead of taking the counts of QQ1AB, because
    // rows are matched by call and not by order.
    EXPECT_EQ(st.tables.hourly[1][1], 0);
    EXPECT_EQ(st.tables.hour_slot, 2);
}

TEST_F(BackupFileTest, AppendAddsHeardEntriesAfterTheTenAndSkipsTheRest) {
    // Ten stations, two hours, three log records and four mails; the checks below measure what the
    // append adds to these.
    fill(10, 2, 3, 4);
    st.storage.load_mode = "A";
    const auto hourly = st.tables.hourly;
    read("c, 41 , 77 , 16 \r\n"
         "l,QQ0OWN-9  211200 >own\r\n"
         "l,QQ7ZZ     211300 >new one\r\n"
         "p,QQ7ZZ     211300 @211300z3915.00N/07630.00W>\r\n"
         "a,QQ7ZZ     211300 >logged\r\n"
         "r,QQ7ZZ>QQ8ZZ:mail\r\n"
         "t,QQ7ZZ    :msg{1\r\n"
         "h,TIME      , 1  2  3 , 999\r\n"
         "h,QQ7ZZ     , 9  9  9 , 999\r\n");
    // The own line adds no entry, so QQ7ZZ becomes number 11.
    EXPECT_EQ(st.tables.heard_count, 11);
    EXPECT_EQ(left(st.tables.heard[11], 5), "QQ7ZZ");
    EXPECT_EQ(st.tables.count, 11);
    EXPECT_EQ(st.tables.beacon_log_count, 4);
    EXPECT_FLOAT_EQ(st.maps.centre_lat, 41);  // the view comes from the file
    EXPECT_EQ(st.messages.in_count, 0);
    EXPECT_EQ(st.messages.mail_newest, 4);
    EXPECT_EQ(rtrim(st.messages.mail[1]), "QQ1AB>QQ2AB:mail 1");
    EXPECT_EQ(st.tables.hour_slot, 2);
    // Neither the labels nor the 9s may reach the counts, which stay with the hours already in
    // memory.
    EXPECT_EQ(st.tables.hourly, hourly);
    EXPECT_EQ(st.tables.paths[3], "RELAY,WIDE");
}

TEST_F(BackupFileTest, AppendToAnEmptyTableIsALoad) {
    // The number of stations decides, not the number heard: with no stations the mode turns to
    // "L", the heard entry is dropped, and messages and hours load as well.
    add_heard(1, 0);  // heard entries but no stations
    st.storage.load_mode = "A";
    read("c, 41 , 77 , 16 \r\nl,QQ0OWN-9  x\r\nt,QQ5XY    :m{1\r\nh,TIME      , 5 , 999\r\n");
    EXPECT_EQ(st.storage.load_mode, "L");
    EXPECT_EQ(st.tables.heard_count, 0);
    EXPECT_EQ(st.messages.in_count, 1);
    EXPECT_EQ(st.tables.hour_slot, 1);
}

TEST_F(BackupFileTest, TablesKeepTheirFirstRecordsUpToTheirLimits) {
    std::string file = "c, 1 , 2 , 3 \r\n";
    // Ninety records of each kind pass every limit; later ones are dropped and do not push out
    // earlier ones, so the last entry kept is number 78, 79 or 23.
    for (int i = 1; i <= 90; ++i) {
        file += "l," + call(i) + "\r\np," + call(i) + "\r\na,log " + std::to_string(i) + "\r\n";
        file += "r,mail " + std::to_string(i) + "\r\n";
    }
    file += "h,TIME      ";
    // Thirty numbers put the 999 beyond the 25 that are read.
    for (int i = 0; i < 30; ++i) file += " 1 ";
    file += ", 999\r\n";
    read(file);
    EXPECT_EQ(st.tables.heard_count, 78);
    EXPECT_EQ(rtrim(st.tables.heard[78]), call(78));
    EXPECT_EQ(st.tables.count, 78);
    EXPECT_EQ(st.tables.beacon_log_count, 79);
    EXPECT_EQ(st.tables.beacon_log[79], "log 79");
    EXPECT_EQ(st.messages.mail_newest, 23);
    EXPECT_EQ(rtrim(st.messages.mail[23]), "mail 23");
    // 25 numbers at most; no end mark read, so the hour slot stays.
    EXPECT_EQ(st.tables.hour_slot, 0);
}

TEST_F(BackupFileTest, LoadedObjectsAreNotTransmittedAndMarksAreCleared) {
    fill(3, 1, 0, 0);
    // The mark belongs to a table entry, and tracked, alarm and hooked hold entry numbers. After a
    // load those entries are other stations, so the mark goes to 0 and the numbers to -1, since 0
    // is the own station's entry.
    st.tables.mark[2] = -1;
    st.tables.tracked = 2;
    st.tables.alarm = 1;
    st.tables.hooked = 3;
    read("c, 1 , 2 , 3 \r\n"
         "p,QQ1AB     211300 +211300z3915.00N/07630.00W>live object\r\n"
         "p,QQ2AB     211300 _211300z3915.00N/07630.00W>killed object\r\n");
    // Live '+' becomes '*' and killed '_' becomes '-', the types of another station's objects, so
    // this station does not transmit them.
    EXPECT_EQ(at(st.tables.stations[1], 18), '*');
    EXPECT_EQ(at(st.tables.stations[2], 18), '-');
    EXPECT_EQ(st.tables.mark[2], 0);
    EXPECT_EQ(st.tables.tracked, -1);
    EXPECT_EQ(st.tables.alarm, -1);
    EXPECT_EQ(st.tables.hooked, -1);
}

TEST_F(BackupFileTest, ViewNumbersNoMapCanShowKeepTheView) {
    // Each line spoils one thing: latitude, longitude, a zero, huge or tiny range, or a missing
    // third number. One bad value must reject the whole line, not just that number.
    for (const char* line : {"c, 95 , 76 , 64 ", "c, 39 , 200 , 64 ", "c, 39 , 76 , 0 ",
                             "c, 39 , 76 , 1E+30 ", "c, 39 , 76 , .0000001 ", "c, 39 , 76 "}) {
        read(std::string(line) + "\r\n");
        EXPECT_FLOAT_EQ(st.maps.centre_lat, 39.25f) << line;
        EXPECT_FLOAT_EQ(st.maps.range, 64) << line;
    }
}

// Two lines run together (a lost line end) or a record that is not one: that line is lost, the
// others load, and the load counts what it skipped.
TEST_F(BackupFileTest, DamagedLinesAreSkippedAndCounted) {
    // The long l and p records are one character over their widths of 120 and 80. The last four h
    // lines with a fault have an unknown call (two of them), a number that is none, and no 999.
    const std::string file =
        "c, 1 , 2 , 3 \r\n"
        "l,QQ0OWN-9  211200 own\r\n"
        "l,QQ1AB     211300 >first\r\n"
        "l," + std::string(121, 'Y') + "\r\n"
        "l,QQ3AB     211300 >third\r\n"
        "p," + std::string(81, 'X') + "\r\n"
        "p,QQ1AB     211300 @211300z3915.00N/07630.00W>\rp,QQ2AB\r\n"
        "p,QQ3AB     211300 @211300z3915.00N/07630.00W>\r\n"
        "x,no such type\r\n"
        "no comma at all\r\n"
        "\r\n"
        "h,TIME      , 10  11 , 999\r\n"
        "h,QQ1AB     , 4  5 , 999\r\n"
        "h,YYYYYYYYYY, 6  7 , 999\r\n"
        "h,QQ3AB     , 8  9 , 999\r\n"
        "h,QQ4AB     , 1  2 , 999\r\n"
        "h,QQ3AB     , 8  x9 , 999\r\n"
        "h,QQ3AB     , 8  9 \r\n";
    EXPECT_EQ(read_backup(st, split_lines(file)), 10);
    EXPECT_EQ(st.tables.heard_count, 2);
    // A lost line takes no entry, so QQ3AB moves up to 2.
    EXPECT_EQ(left(st.tables.heard[2], 5), "QQ3AB");
    EXPECT_EQ(st.tables.count, 1);
    EXPECT_EQ(left(st.tables.stations[1], 5), "QQ3AB");
    // The counts of the lost entry go nowhere; the next ones find their station by its call.
    EXPECT_EQ(st.tables.hourly[1][1], 4);
    EXPECT_EQ(st.tables.hourly[2][2], 9);
    EXPECT_EQ(st.tables.hour_slot, 2);
}

// Without its labels line the hour slot still covers the counts.
TEST_F(BackupFileTest, CountsWithoutTheirLabelsLineKeepTheirHours) {
    // Three numbers before the 999 raise the hour slot to 3, while the labels themselves stay 0.
    read("c, 1 , 2 , 3 \r\nl,QQ0OWN-9\r\nl,QQ1AB\r\nh,QQ1AB     , 4  5  6 , 999\r\n");
    EXPECT_EQ(st.tables.hour_slot, 3);
    EXPECT_EQ(st.tables.hourly[3][1], 6);
    EXPECT_EQ(st.tables.hourly[1][0], 0);
}

// A received text may hold any byte but the line ends: the file carries it and reads it back.
TEST_F(BackupFileTest, EveryByteOfAReceivedTextComesBack) {
    // Holds 254 bytes, every value but the two line ends. No single table record is that long, so
    // the tables below take overlapping pieces and the incoming message takes it whole.
    std::string all;
    for (int c = 0; c < 256; ++c)
        if (c != '\r' && c != '\n') all += static_cast<char>(c);
    add_station(1);
    add_heard(1, 1);
    st.tables.heard[1] = pad("QQ1AB     " + left(all, 110), 120);
    set_mid(st.tables.stations[1], 52, 29, mid(all, 1, 29));
    st.tables.beacon_log_count = 2;
    st.tables.beacon_log[1] = mid(all, 100, 120);
    // Ends at byte 254, which is no blank; the file holds log records right-trimmed, so a piece
    // ending in blanks would come back shorter.
    st.tables.beacon_log[2] = mid(all, 200, 54);
    st.messages.in_count = 1;
    st.messages.incoming[1] = all;
    st.messages.mail[1] = pad(mid(all, 7, 80), 80);
    // A line end in a text (none is received) becomes a blank, so that the line stays one.
    st.transmit.out_count = 1;
    // CR and LF each turn into one blank, hence the two blanks in the text expected at the end.
    st.transmit.out_lines[1] = "QQ5XY    :two\r\nlines";
    const std::string bytes = text();
    EXPECT_EQ(backup_refusal(bytes), "");
    const Station before = st;
    zero_memory(st, pf);
    EXPECT_EQ(read_backup(st, split_lines(bytes)), 0);
    EXPECT_EQ(st.tables.heard[1], before.tables.heard[1]);
    EXPECT_EQ(st.tables.stations[1], before.tables.stations[1]);
    EXPECT_EQ(st.tables.beacon_log[1], before.tables.beacon_log[1]);
    EXPECT_EQ(st.tables.beacon_log[2], before.tables.beacon_log[2]);
    EXPECT_EQ(st.messages.incoming[1], all);
    EXPECT_EQ(st.messages.mail[1], before.messages.mail[1]);
    EXPECT_EQ(st.transmit.out_lines[1], "QQ5XY    :two  lines");
}

TEST(BackupRefusal, OnlyAFileOfMostlyBackupLinesIsABackup) {
    std::string garbage;
    // The multiplier is odd, so the sequence runs through all 256 byte values 16 times and is the
    // same in every run.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    // Three good lines, so that one more line made of zeros leaves the file mostly backup lines
    // and still accepted.
    const std::string backup = "c, 1 , 2 , 3 \r\nl,QQ1AB\r\np,QQ1AB\r\n";
    // An empty reason means accepted. A lone 0x1A, the DOS end-of-file mark, counts as empty, and
    // one after the last line does no harm. The record with a zero byte needs its explicit length,
    // as a plain literal would end there.
    struct Case {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"", "empty file"},
        {"\x1a", "empty file"},
        {std::string(4096, '\0'), "not a text file"},
        {garbage, "not a text file"},
        {"c, 1 , 2 , 3 \r\n\x01\r\n", "not a text file"},
        {"Dear diary,\r\ntoday the TNC...\r\n", "not a backup file"},
        {"c, 39.25 , 76.5\r\n", "not a backup file"},
        {"c, north , 76.5 , 64\r\n", "not a backup file"},
        {std::string(kBackupMaxBytes + 1, 'c'), "larger than 1 MB"},
        {"c, 39.25 , 76.5 , 64 \r\n", ""},
        {"c, 39.25 , 76.5 , 64 \r\np,\tx\r\n\x1a", ""},
        {"c,-39.25,-176.5,8192\n", ""},
        // Texts with any byte; a block of zeros (a crash) costs only its lines.
        {std::string("c, 1 , 2 , 3 \r\np,\0x\x7f\x01\r\n", 22), ""},
        {backup + std::string(4096, '\0') + "\r\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(backup_refusal(c.bytes), c.why) << c.bytes.substr(0, 30);
}

}  // namespace
}  // namespace qeva::test
