/*
 * Checks file access by DOS-style names against a real directory tree on the disk. Each test gets
 * a fresh temporary folder from the fixture, works on it through a Files object, and then looks at
 * the bytes and folder entries with helpers that go round Files, so a mistake in Files cannot hide
 * itself. Failures are compared by error number: 53, 57, 64 or 76. The write tests also lower the
 * process's file-size limit to make a write fail part-way. The listing tests extend the same tree
 * with more names.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "util/errors.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace qeva {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qeva_files_XXXXXX").string();
        // mkdtemp writes the chosen name over the XXXXXX in place, so it needs the string's own
        // writable buffer; dir can be set only after it.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        // The mixed case of these names is what the case-blind lookups are tested against. The top
        // level ends up with four entries (SYSTEM, Maps, BAKS, CFIG68c.QEV), the number several
        // tests count on.
        fs::create_directories(dir / "SYSTEM");
        fs::create_directories(dir / "Maps");
        fs::create_directories(dir / "BAKS" / "OLD");
        put("SYSTEM/initTAPR.tnc", "* comment\r\nMON ON\r\n");
        put("Maps/USA.MAP", "x");
        put("CFIG68c.QEV", "old config\r\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    void put(const std::string& rel, const std::string& bytes) {
        // The unnamed stream is closed at the end of the statement, so the bytes can be read back
        // at once. Binary mode keeps CR LF and the 0x1A mark as given. The folder in rel must
        // exist already.
        std::ofstream(dir / rel, std::ios::binary) << bytes;
    }
    std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Gives 0 when f does not throw; an exception of another type goes on to gtest and fails the
    // test.
    int code_of(const std::function<void()>& f) {
        try {
            f();
        } catch (const QevaError& e) {
            return e.number();
        }
        return 0;
    }
    // Counts files and folders of one level, names with a leading dot included, so a left-over
    // temporary file shows up.
    size_t entries_in(const fs::path& p) {
        return static_cast<size_t>(std::distance(fs::directory_iterator(p), fs::directory_iterator()));
    }

    fs::path dir;
};

TEST_F(FilesTest, ResolvesDosPathsCaseBlind) {
    Files files(dir);
    struct Case {
        std::string dos;
        std::string rel;  // expected path below the data directory
    };
    const Case cases[] = {
        {"\\SYSTEM\\INITTAPR.TNC", "SYSTEM/initTAPR.tnc"},
        {"system\\inittapr.tnc", "SYSTEM/initTAPR.tnc"},
        {"C:\\CFIG68C.qev", "CFIG68c.QEV"},
        {"c:cfig68c.qev", "CFIG68c.QEV"},
        {"MAPS\\usa.map", "Maps/USA.MAP"},
        {"maps/usa.map", "Maps/USA.MAP"},
        {"\\BAKS\\New.BK", "BAKS/New.BK"},
        {"\\HSTS\\TK211432.HST", "HSTS/TK211432.HST"},  // missing folder keeps the given case
        {"SYSTEM\\NewFile.Txt", "SYSTEM/NewFile.Txt"},
        {"\\MAPLIST.", "MAPLIST"},                      // "." with no extension
        {"SYSTEM\\\\x.sys", "SYSTEM/x.sys"},
        {".\\system\\x.sys", "SYSTEM/x.sys"},
        {"\\", ""},
        {"D:\\", ""},
    };
    for (const Case& c : cases) {
        // dir / "" would add a trailing slash and compare unequal to dir, so the root cases need
        // dir itself.
        fs::path want = c.rel.empty() ? dir : dir / c.rel;
        EXPECT_EQ(files.resolve(c.dos), want) << c.dos;
    }
    // A leading forward slash marks a Linux path, which is kept unchanged; a leading backslash
    // means the data directory.
    EXPECT_EQ(files.resolve("/tmp/Some/Linux.File"), fs::path("/tmp/Some/Linux.File"));
    EXPECT_TRUE(files.exists("\\system\\INITtapr.TNC"));
    EXPECT_FALSE(files.exists("\\system\\none.tnc"));
    // exists() answers false for a refused name, where resolve() throws 64.
    EXPECT_FALSE(files.exists("..\\CFIG68c.QEV"));
}

TEST_F(FilesTest, RefusesBadNames) {
    Files files(dir);
    // "a\x01" and "b" are separate literals because \x01b would be read as one hex escape. The
    // length 8 keeps the null byte and the text after it in the string.
    const std::string bad[] = {"", "..\\CFIG68c.QEV", "SYSTEM\\..\\..\\etc\\passwd", "a/../b",
                               "a\x01" "b", "tab\there", std::string("nul\0name", 8),
                               "star*.bk", "what?.bk", "SYSTEM\\a:b", "pipe|x", "line\r\n"};
    for (const std::string& b : bad) {
        EXPECT_EQ(code_of([&] { files.resolve(b); }), 64) << b;
        EXPECT_EQ(code_of([&] { files.read_lines(b); }), 64) << b;
        EXPECT_EQ(code_of([&] { files.write_all(b, "x"); }), 64) << b;
    }
    EXPECT_EQ(entries_in(dir), 4u);  // nothing was created anywhere
}

TEST_F(FilesTest, WritesCrLfAndReadsEitherLineEnd) {
    Files files(dir);
    files.write_lines("\\SYSTEM\\out.txt", {"first", "", "third"});
    EXPECT_EQ(get(dir / "SYSTEM/out.txt"), "first\r\n\r\nthird\r\n");
    EXPECT_EQ(files.read_lines("system\\OUT.TXT"), (std::vector<std::string>{"first", "", "third"}));

    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not start another: "a\nb\n" gives two lines, "\r\n" one
    // empty line and an empty file none. A CR without LF stays part of the text.
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},          // last line without an end
        {"a\n\nb\n", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"x\r\ny\r\n\x1a", {"x", "y"}},  // DOS end-of-file mark
        {"mid\rcr\n", {"mid\rcr"}},
    };
    for (const Case& c : cases) {
        put("in.txt", c.bytes);
        EXPECT_EQ(files.read_lines("IN.TXT"), c.lines);
    }
    // The explicit length 5 carries the null byte; read_all must give back the bytes with no line
    // handling.
    put("raw.bin", std::string("a\0b\r\n", 5));
    EXPECT_EQ(files.read_all("raw.bin"), std::string("a\0b\r\n", 5));
}

TEST_F(FilesTest, ReadingWithinLimitsStopsAtTheSizeAndCutsLongLines) {
    Files files(dir);
    struct Case {
        std::string bytes;
        TextLimits limits;
        std::vector<std::string> lines;
        bool cut;
    };
    // The limits are bytes for the whole file, then characters for one line. With 7 of 8 bytes
    // read, the lines are complete but the last LF is missing, so cut is still true. "abc" under a
    // line limit of 3 is not cut, as the CR LF does not count.
    const Case cases[] = {
        {"ab\r\ncd\r\n", {100, 100}, {"ab", "cd"}, false},
        {"ab\r\ncd\r\n", {7, 100}, {"ab", "cd"}, true},      // stops after 7 bytes
        {"ab\r\ncd\r\n", {8, 100}, {"ab", "cd"}, false},     // exactly the whole file
        {"abcdef\r\ngh", {100, 3}, {"abc", "gh"}, true},       // a line cut
        {"abc\r\n", {100, 3}, {"abc"}, false},
    };
    for (const Case& c : cases) {
        put("in.txt", c.bytes);
        // Starts with the wrong answer, so the call must set the flag in both directions.
        bool cut = !c.cut;
        EXPECT_EQ(files.read_lines("IN.TXT", c.limits, &cut), c.lines) << c.bytes;
        EXPECT_EQ(cut, c.cut) << c.bytes;
    }
    put("big.txt", std::string(3u << 20, 'x'));  // 3 MB on one line
    bool cut = false;
    // Both limits apply here: reading ends at 1 MB, and the single line is kept to 80 characters.
    std::vector<std::string> lines = files.read_lines("BIG.TXT", TextLimits{1u << 20, 80}, &cut);
    EXPECT_TRUE(cut);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 80u);
}

// 53 means the folder is there but the file is not, 76 that the folder itself is missing. A file
// used as a folder gives 76, and a folder read as a file gives 53.
TEST_F(FilesTest, MissingFileIs53AndMissingFolderIs76) {
    Files files(dir);
    EXPECT_EQ(code_of([&] { files.read_lines("\\SYSTEM\\nofile.dat"); }), 53);
    EXPECT_EQ(code_of([&] { files.read_lines("\\NOFOLDER\\file.dat"); }), 76);
    EXPECT_EQ(code_of([&] { files.read_lines("\\CFIG68c.QEV\\file.dat"); }), 76);
    EXPECT_EQ(code_of([&] { files.read_lines("\\SYSTEM"); }), 53);
    EXPECT_EQ(code_of([&] { files.write_lines("\\HSTS\\TK1.HST", {"x"}); }), 76);
    EXPECT_EQ(code_of([&] { files.append_lines("\\LOGS\\BL1.LOG", {"x"}); }), 76);
    EXPECT_EQ(code_of([&] { files.remove("\\BAKS\\none.bk"); }), 53);
    EXPECT_EQ(code_of([&] { files.remove("\\NOPE\\none.bk"); }), 76);
    EXPECT_EQ(code_of([&] { files.list("\\NOPE\\*.*"); }), 76);
    // The failed write above must not have made the folder.
    EXPECT_FALSE(fs::exists(dir / "HSTS"));
}

TEST_F(FilesTest, ReplaceKeepsTheNameAndLeavesNoTemporaryFile) {
    Files files(dir);
    // The name is given in lower case, but the existing file's spelling must survive the
    // replacement.
    files.write_lines("\\cfig68c.qev", {"new config"});
    EXPECT_EQ(get(dir / "CFIG68c.QEV"), "new config\r\n");
    EXPECT_EQ(entries_in(dir), 4u);
}

// A save cut off half-way (a crash, a power cut) leaves its temporary file; the next save of
// the same file takes that name again, so no litter builds up.
TEST_F(FilesTest, ALeftOverTemporaryFileIsReusedByTheNextSave) {
    Files files(dir);
    // The temporary name is a dot, the name as spelled on the disk and ".tmp"; this literal must
    // follow any change to that scheme.
    put(".CFIG68c.QEV.tmp", "half a sav");
    const size_t before = entries_in(dir);
    files.write_lines("\\cfig68c.qev", {"new config"});
    EXPECT_EQ(get(dir / "CFIG68c.QEV"), "new config\r\n");
    EXPECT_EQ(entries_in(dir), before - 1) << "the left-over was taken and renamed";
    EXPECT_FALSE(fs::exists(dir / ".CFIG68c.QEV.tmp"));
}

// A write that fails half-way (here: the file-size limit) must leave the old file as it was.
// Runs f with files limited to limit bytes (a write past it fails as on a full disk) and gives
// the error number f ended with.
int code_under_size_limit(rlim_t limit, const std::function<void()>& f) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    struct sigaction ignore {}, before {};
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
    // the write returns an error that Files can report.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &before);
    rlimit small = old;
    // Lowers the soft limit alone, so that the old value can be set again without special rights.
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    int code = 0;
    try {
        f();
    } catch (const QevaError& e) {
        code = e.number();
    }
    // The limit holds for the whole process, so it is lifted before gtest or a later test writes a
    // file.
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &before, nullptr);
    return code;
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileIntact) {
    Files files(dir);
    std::string big(100000, 'b');
    // About the first 1000 of 100000 bytes fit, so the failure comes after writing has begun.
    EXPECT_EQ(code_under_size_limit(1000, [&] { files.write_all("\\CFIG68c.QEV", big); }), 57);
    EXPECT_EQ(get(dir / "CFIG68c.QEV"), "old config\r\n");
    EXPECT_EQ(entries_in(dir), 4u);  // the temporary file is gone too
}

TEST_F(FilesTest, AppendAllEndsAnOpenLastLineAndTakesBackAFailedWrite) {
    Files files(dir);
    files.append_all("\\BAKS\\new.log", "first\r\n");
    EXPECT_EQ(get(dir / "BAKS/new.log"), "first\r\n");
    put("BAKS/open.log", "cut off");
    files.append_all("\\baks\\OPEN.LOG", "next\r\n");
    EXPECT_EQ(get(dir / "BAKS/open.log"), "cut off\r\nnext\r\n");

    // Half of the new records would fit: none of them stays.
    EXPECT_EQ(code_under_size_limit(40, [&] { files.append_all("\\BAKS\\open.log",
                                                               std::string(60, 'x')); }),
              57);
    // The file holds 15 bytes (9 and 6), so a limit of 40 leaves room for 25 of the 60 new ones.
    // Those must be taken off again.
    EXPECT_EQ(get(dir / "BAKS/open.log"), "cut off\r\nnext\r\n");
    EXPECT_EQ(code_of([&] { files.append_all("\\NOPE\\x.log", "x"); }), 76);
    EXPECT_EQ(code_of([&] { files.append_all("\\BAKS\\OLD", "x"); }), 57);
}

TEST_F(FilesTest, AppendAndRemove) {
    Files files(dir);
    files.append_lines("\\BAKS\\log.txt", {"one"});
    // The other spelling must find the first file; a case-sensitive append would start a second
    // one.
    files.append_lines("\\baks\\LOG.TXT", {"two", "three"});
    EXPECT_EQ(get(dir / "BAKS/log.txt"), "one\r\ntwo\r\nthree\r\n");
    files.remove("baks\\Log.Txt");
    EXPECT_FALSE(fs::exists(dir / "BAKS/log.txt"));
}

class ListingTest : public FilesTest {
protected:
    void SetUp() override {
        // Must come first: it makes the directory and the BAKS folder that the names below go
        // into.
        FilesTest::SetUp();
        for (const char* n : {"BK211432.BK", "backup.bk", "Notes.txt", "README", "FREQ145.BK",
                              "HF14105.BK", ".hidden.XXXXXX"})
            put(std::string("BAKS/") + n, "x");
    }
};

TEST_F(ListingTest, MatchesDosWildcardsSorted) {
    Files files(dir);
    using V = std::vector<std::string>;
    // The order ignores case: "backup.bk" comes before "BK211432.BK", while a plain byte order
    // would put the capitals first.
    EXPECT_EQ(files.list("BAKS\\*.BK"), (V{"backup.bk", "BK211432.BK", "FREQ145.BK", "HF14105.BK"}));
    // "*.*" also takes names without a dot, and folders such as OLD, but not the name that starts
    // with a dot.
    EXPECT_EQ(files.list("c:\\baks\\*.*"),
              (V{"backup.bk", "BK211432.BK", "FREQ145.BK", "HF14105.BK", "Notes.txt", "OLD", "README"}));
    EXPECT_EQ(files.list("BAKS\\BK??????.BK"), (V{"BK211432.BK"}));
    EXPECT_EQ(files.list("BAKS\\h*"), (V{"HF14105.BK"}));
    EXPECT_EQ(files.list("BAKS\\README.*"), (V{"README"}));
    // A pattern that ends in a dot takes only names without an extension.
    EXPECT_EQ(files.list("BAKS\\*."), (V{"OLD", "README"}));
    EXPECT_EQ(files.list("BAKS\\"), files.list("BAKS\\*.*"));
    EXPECT_EQ(files.list("BAKS\\*.XYZ"), V{});
    EXPECT_EQ(files.list("*.QEV"), (V{"CFIG68c.QEV"}));
    EXPECT_EQ(files.list((dir / "Maps").string() + "/*.map"), (V{"USA.MAP"}));
}

TEST_F(ListingTest, WideListingInSixteenColumnCells) {
    Files files(dir);
    std::vector<std::string> lines = files.listing_lines("BAKS\\*.*");
    ASSERT_EQ(lines.size(), 2u);
    // Names are padded to 16 columns, so five fill an 80-column line and the seven names need two.
    // The last cell of a line has no padding.
    EXPECT_EQ(lines[0],
              "backup.bk       BK211432.BK     FREQ145.BK      HF14105.BK      Notes.txt");
    EXPECT_EQ(lines[1], "[OLD]           README");
    EXPECT_EQ(files.listing_lines("BAKS\\*.XYZ"), std::vector<std::string>{"File not found"});

    put("BAKS/a-rather-long-file-name.BK", "x");
    lines = files.listing_lines("BAKS\\*.BK");
    ASSERT_EQ(lines.size(), 2u);
    // The 26-character name takes two cells (32 columns), which leaves room for three more names
    // in 80.
    EXPECT_EQ(lines[0], "a-rather-long-file-name.BK      backup.bk       BK211432.BK     FREQ145.BK");
    EXPECT_EQ(lines[1], "HF14105.BK");
    for (const std::string& l : lines) EXPECT_LE(l.size(), 80u);
}

}  // namespace
}  // namespace qeva
