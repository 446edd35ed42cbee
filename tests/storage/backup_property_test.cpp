// Random tables whose texts hold any byte a packet can bring (all but CR and LF) are written and
// read back; the same files damaged at random (cut short, bytes changed) are either refused with
// the tables left alone or loaded with every record whose line came through intact.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "storage/backup.h"
#include "storage/backup_file.h"
#include "storage/storage_fixture.h"

namespace qeva::test {
namespace {

// Makes random tables and random damage from one seeded generator, so a failing seed can be run
// again. Every draw moves the same sequence on: adding or reordering a draw changes what all seeds
// produce after it.
class Tables {
public:
    explicit Tables(unsigned seed) : rng_(seed) {}

    // Any byte but CR and LF.
    std::string text(int n) {
        // Draws int, since the standard does not define this distribution for character types.
        std::uniform_int_distribution<int> byte(0, 255);
        std::string s;
        while (length(s) < n) {
            const int c = byte(rng_);
            // A rejected byte is drawn again, so the text has exactly n bytes.
            if (c != '\r' && c != '\n') s += static_cast<char>(c);
        }
        return s;
    }
    // Both ends are included, and lo must not exceed hi.
    int upto(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Fills the tables of a station whose own records are set; `most` bounds every table.
    void fill(Station& st, int most) {
        StationTables& t = st.tables;
        // Quarter degrees from -90 to 90, and below from -180 to 180, are exact in a float and
        // short in decimal, so the text form loses nothing.
        st.maps.centre_lat = static_cast<float>(upto(-360, 360)) / 4;
        st.maps.centre_lon = static_cast<float>(upto(-720, 720)) / 4;
        st.maps.range = static_cast<float>(upto(1, 8192));
        const int heard = upto(0, most);
        std::set<std::string> keys;
        for (int i = 1; i <= heard; ++i) {
            // Each counts line finds its entry by the first 10 characters.
            std::string rec;
            // Draws until the trimmed 10-character key is new and the first 9 characters differ
            // from the own record's. Equal keys would send two counts lines to one entry, and a
            // record with the own call could be taken for the own one. heard[0] must therefore be
            // set before.
            do rec = pad(text(upto(10, 120)), 120);
            while (!keys.insert(rtrim(left(rec, 10))).second || left(rec, 9) == left(t.heard[0], 9));
            t.heard[i] = rec;
        }
        t.heard_count = static_cast<float>(heard);
        // 0 is a valid case: no hours, so no counts to compare.
        t.hour_slot = upto(0, 23);
        for (int h = 1; h <= t.hour_slot; ++h) {
            t.hourly[h][0] = static_cast<int16_t>(upto(0, 23));
            for (int i = 1; i <= heard; ++i) t.hourly[h][i] = static_cast<int16_t>(upto(0, 99));
        }
        const int stations = upto(0, most);
        for (int i = 1; i <= stations; ++i) t.stations[i] = pad(text(upto(1, 80)), 80);
        t.count = static_cast<float>(stations);
        // With most at 78 this reaches the log's limit of 79, one more than the stations.
        const int logs = upto(0, std::min(most + 1, 79));
        for (int i = 1; i <= logs; ++i) t.beacon_log[i] = text(upto(1, 120));
        t.beacon_log_count = static_cast<float>(logs);
        // About one slot in four stays empty. The others start with "m", so a text of random
        // blanks cannot pass for an empty slot, and 1 + 79 characters still fit in 80.
        for (int i = 1; i <= kMailSlots; ++i)
            st.messages.mail[i] = upto(0, 3) == 0 ? std::string() : pad("m" + text(upto(0, 79)), 80);
        // 0 and 23 stand for the same place in the ring: both make slot 1 the oldest.
        st.messages.mail_newest = upto(0, kMailSlots);
        st.transmit.out_count = upto(0, TransmitState::kOutSlots);
        for (int i = 1; i <= st.transmit.out_count; ++i) st.transmit.out_lines[i] = text(upto(0, 80));
        st.messages.in_count = upto(0, kIncomingSlots);
        for (int i = 1; i <= st.messages.in_count; ++i) st.messages.incoming[i] = text(upto(0, 80));
    }

    // Cut short, or a few bytes changed (single bits or whole bytes), or both.
    std::string damage(std::string bytes) {
        // 0 cuts, 1 changes bytes, 2 does both. One cut in four stays within the first 40 bytes,
        // which leaves hardly more than the view line and makes refusals likely.
        const int how = upto(0, 2);
        const int size = static_cast<int>(bytes.size());
        // Cut anywhere, or within the first lines (nothing but the view line left, or less).
        if (how != 1) bytes.resize(upto(0, upto(0, 3) == 0 ? std::min(size, 40) : size));
        // A cut to nothing leaves no byte to pick, and the range 0 to -1 would be invalid.
        if (how != 0 && !bytes.empty()) {
            for (int k = upto(1, 8); k > 0; --k) {
                char& c = bytes[upto(0, static_cast<int>(bytes.size()) - 1)];
                // Half the changes flip one bit, half write any value, CR and LF included, so
                // damage can also split a line or run two together.
                c = upto(0, 1) ? static_cast<char>(c ^ (1 << upto(0, 7))) : static_cast<char>(upto(0, 255));
            }
        }
        return bytes;
    }

private:
    std::mt19937 rng_;
};

// Call this before fill, which compares its keys with heard[0], and before a load, which needs the
// own call to tell the station's own file from another's and so to take its messages.
void own_records(Station& st) {
    st.tables.stations[0] = pad("QQ0OWN-9  211200 @211200/3900.00N/07630.00W-", 80);
    st.tables.heard[0] = pad("QQ0OWN-9  211200 @211200/3900.00N/07630.00W-own beacon", 120);
}

// Own objects come back as another station's.
std::string loaded_station(std::string rec) {
    if (at(rec, 18) == '+') set_mid(rec, 18, 1, "*");
    else if (at(rec, 18) == '_') set_mid(rec, 18, 1, "-");
    return rec;
}

// A heard record's call as its counts line holds it.
std::string counts_call(const std::string& heard) {
    std::string key = pad(left(heard, 10), 10);
    // The comma separates the fields of a counts line, so one inside a call is written as a blank.
    std::replace(key.begin(), key.end(), ',', ' ');
    return key;
}

// k runs from 1, the oldest, to 23, the newest. With newest 5, k = 1 gives 5 % 23 + 1 = 6 and k =
// 23 gives 27 % 23 + 1 = 5.
std::string mail_oldest_first(const Station& st, int k) {
    return st.messages.mail[(st.messages.mail_newest + k - 1) % kMailSlots + 1];
}

TEST(BackupProperty, WhatIsWrittenReadsBackToTheSameTables) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Tables gen(seed);
        Station written;
        own_records(written);
        gen.fill(written, 78);
        const std::string bytes = join_crlf(backup_lines(written));
        // Random bytes in the texts must not make a good file look like something else;
        // load_backup can refuse a file, so this has to hold for all seeds.
        ASSERT_EQ(backup_refusal(bytes), "") << "seed " << seed;

        Station loaded;
        own_records(loaded);
        read_backup(loaded, split_lines(bytes));
        const StationTables& a = written.tables;
        const StationTables& b = loaded.tables;
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The counts must agree before the loops use them as bounds, or one lost record would
        // bring a failure for every later entry.
        ASSERT_EQ(b.heard_count, a.heard_count);
        ASSERT_EQ(b.count, a.count);
        ASSERT_EQ(b.beacon_log_count, a.beacon_log_count);
        ASSERT_EQ(b.hour_slot, a.hour_slot);
        EXPECT_FLOAT_EQ(loaded.maps.centre_lat, written.maps.centre_lat);
        EXPECT_FLOAT_EQ(loaded.maps.centre_lon, written.maps.centre_lon);
        EXPECT_FLOAT_EQ(loaded.maps.range, written.maps.range);
        for (int i = 1; i <= a.heard_count; ++i) {
            EXPECT_EQ(b.heard[i], a.heard[i]) << "heard " << i;
            for (int h = 1; h <= a.hour_slot; ++h)
                EXPECT_EQ(b.hourly[h][i], a.hourly[h][i]) << "heard " << i << " hour " << h;
        }
        for (int h = 1; h <= a.hour_slot; ++h) EXPECT_EQ(b.hourly[h][0], a.hourly[h][0]);
        for (int i = 1; i <= a.count; ++i)
            EXPECT_EQ(b.stations[i], loaded_station(a.stations[i])) << "station " << i;
        // The file holds beacon log records right-trimmed.
        for (int i = 1; i <= a.beacon_log_count; ++i)
            EXPECT_EQ(b.beacon_log[i], rtrim(a.beacon_log[i])) << "log " << i;
        // Compared by age, since the file keeps the order of the mail but not its slot numbers.
        for (int k = 1; k <= kMailSlots; ++k)
            EXPECT_EQ(mail_oldest_first(loaded, k), mail_oldest_first(written, k)) << "mail " << k;
        ASSERT_EQ(loaded.transmit.out_count, written.transmit.out_count);
        for (int i = 1; i <= written.transmit.out_count; ++i)
            EXPECT_EQ(loaded.transmit.out_lines[i], written.transmit.out_lines[i]);
        ASSERT_EQ(loaded.messages.in_count, written.messages.in_count);
        for (int i = 1; i <= written.messages.in_count; ++i)
            EXPECT_EQ(loaded.messages.incoming[i], written.messages.incoming[i]);
    }
}

class DamagedBackup : public StorageTest {
protected:
    // How many lines of the file have each type (the text before the first comma).
    static std::map<char, int> types(const std::vector<std::string>& lines) {
        // Counts types in the damaged file as leniently as a reader might, ignoring blanks and
        // case, so that made-up records are not undercounted.
        std::map<char, int> n;
        for (const std::string& l : lines) {
            // instr counts from 1 and gives 0 for no comma; max keeps the length from becoming -1.
            const std::string type = ucase(trim(left(l, std::max(0, instr(l, ",") - 1))));
            // Setting bit 0x20 makes an upper-case letter lower-case, so 'L' and 'l' share one
            // count.
            if (instr(l, ",") > 0 && length(type) == 1) ++n[static_cast<char>(type[0] | 0x20)];
        }
        return n;
    }
};

TEST_F(DamagedBackup, IsRefusedWithTheTablesAloneOrLoadsEveryIntactRecord) {
    int refused = 0, loaded = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Tables gen(seed);
        Station written;
        own_records(written);
        // Room in every table for the few records a damage can make up.
        gen.fill(written, 60);
        const std::vector<std::string> original = backup_lines(written);
        const std::string bytes = gen.damage(join_crlf(original));
        write("BAKS/DAMAGED.BK", bytes);

        // Everything the load may change starts afresh; the map list stays.
        st.tables = StationTables();
        st.messages = MessagesState();
        st.transmit = TransmitState();
        own_records(st);
        // Gives the tables some content, so a refused load that cleared or changed them would be
        // noticed.
        fill(3, 2, 2, 2);
        st.storage.load_mode = "L";
        // Taken after the fill and before the load; a refusal must leave the tables equal to this
        // copy.
        const Station before = st;
        // The screen must hold no message from an earlier seed, or the search for the refusal text
        // could find that one.
        fake.screen.clear();
        const std::vector<std::string> lines = split_lines(bytes);
        // Lines are matched by content and not by position, because damage can add or remove line
        // ends and shift all that follow.
        const std::multiset<std::string> intact(lines.begin(), lines.end());
        auto survived = [&](const std::string& line) { return intact.count(line) > 0; };
        if (!load_backup(st, pf, "DAMAGED.BK")) {
            ++refused;
            // A damaged line costs that line: a file still mostly intact is loaded.
            const std::set<std::string> written_lines(original.begin(), original.end());
            const auto kept = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return written_lines.count(l) > 0;
            });
            // A refusal is allowed when at most half the lines are intact. With 6 good lines out
            // of 10, 12 exceeds 10 and the test fails.
            EXPECT_LE(2 * kept, static_cast<long>(lines.size()));
            EXPECT_NE(screen_text().find("BAKS\\DAMAGED.BK not loaded: "), std::string::npos);
            EXPECT_EQ(st.tables.stations, before.tables.stations);
            EXPECT_EQ(st.tables.heard, before.tables.heard);
            EXPECT_EQ(st.tables.hourly, before.tables.hourly);
            EXPECT_EQ(st.tables.count, before.tables.count);
            EXPECT_EQ(st.tables.heard_count, before.tables.heard_count);
            EXPECT_EQ(st.messages.mail, before.messages.mail);
            continue;
        }
        ++loaded;
        // Damage can turn other lines into extra records. If a type then exceeds its table's
        // limit, an intact record may rightly be dropped, so the checks below apply up to that
        // limit. n.at cannot throw there, since the surviving line is itself counted.
        const std::map<char, int> n = types(lines);
        const StationTables& t = st.tables;
        const int heard = static_cast<int>(t.heard_count);
        // Compares the whole padded record and gives 0 for none, as entry 0 is the own station's.
        auto heard_entry = [&](const std::string& rec) {
            for (int i = 1; i <= heard; ++i)
                if (t.heard[i] == rec) return i;
            return 0;
        };

        for (size_t k = 0; k < original.size(); ++k) {
            const std::string& line = original[k];
            if (!survived(line)) continue;
            const std::string rest = mid(line, 3);
            switch (line[0]) {
                case 'l':
                    if (k > 1 && n.at('l') <= 78) {
                        EXPECT_GT(heard_entry(pad(rest, 120)), 0) << line;
                    }
                    break;
                case 'p': {
                    // Searches every entry, because lost lines move the later records up.
                    bool found = false;
                    for (int i = 1; i <= t.count; ++i)
                        found = found || t.stations[i] == loaded_station(pad(rest, 80));
                    if (n.at('p') <= 78) {
                        EXPECT_TRUE(found) << line;
                    }
                    break;
                }
                case 'a': {
                    bool found = false;
                    for (int i = 1; i <= t.beacon_log_count; ++i)
                        found = found || t.beacon_log[i] == rest;
                    if (n.at('a') <= 79) {
                        EXPECT_TRUE(found) << line;
                    }
                    break;
                }
                case 'r': {
                    // A line of blanks loads as an empty slot, not as 80 blanks.
                    const std::string want = rtrim(rest).empty() ? std::string() : pad(rest, 80);
                    const auto& m = st.messages.mail;
                    if (n.at('r') <= kMailSlots) {
                        EXPECT_NE(std::find(m.begin() + 1, m.end(), want), m.end()) << line;
                    }
                    break;
                }
                case 'h': {
                    // The counts of an intact heard entry whose line came through.
                    const std::string key = left(rest, 10);
                    if (key == "TIME      ") break;
                    int entry = 0;
                    // Finds the heard line that belongs to these counts. If that line was damaged,
                    // entry stays 0 and the counts have no place to be checked.
                    for (size_t j = 1; j < original.size() && entry == 0; ++j)
                        if (left(original[j], 2) == "l," && survived(original[j]) &&
                            rtrim(counts_call(mid(original[j], 3))) == rtrim(key))
                            entry = heard_entry(pad(mid(original[j], 3), 120));
                    if (entry == 0) break;
                    const std::vector<std::string_view> f = [&] {
                        std::vector<std::string_view> out;
                        std::string_view s(line);
                        // Drops "h,", the 10-character call and the comma after it, since the call
                        // may hold blanks that would split into false fields.
                        s.remove_prefix(13);
                        for (size_t i = 0; i < s.size();) {
                            while (i < s.size() && (s[i] == ' ' || s[i] == ',')) ++i;
                            size_t j = i;
                            while (j < s.size() && s[j] != ' ' && s[j] != ',') ++j;
                            if (j > i) out.push_back(s.substr(i, j - i));
                            i = j;
                        }
                        return out;
                    }();
                    // The last field is the 999 end mark and is left out; field 0 belongs to hour
                    // slot 1.
                    for (size_t h = 0; h + 1 < f.size(); ++h)
                        EXPECT_EQ(t.hourly[h + 1][entry], val(f[h])) << line << " hour " << h + 1;
                    break;
                }
                // Message lines are not checked here: they load only if the file is known as the
                // station's own, and the own record's line may be damaged too.
                default:
                    break;
            }
        }
    }
    // Both outcomes came up.
    EXPECT_GT(refused, 0);
    // Without these two checks the damage could drift to one outcome and leave the other branch
    // untested.
    EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace qeva::test
