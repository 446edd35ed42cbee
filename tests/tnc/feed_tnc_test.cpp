// The feed adapter: its pieces alone on a scripted link, then the station against a local fake
// feed server over TCP (login, comments, packets placed, own beacon, drops and refusals).
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "control/tnc_receive.h"
#include "core/station_ops.h"
#include "platform/fake_serial_port.h"
#include "platform/real_clock.h"
#include "platform/real_serial_ports.h"
#include "tnc/feed_tnc.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_fixture.h"
#include "tnc/tnc_ports.h"
#include "util/errors.h"
#include "support/loopback.h"

namespace qeva::test {
namespace {

// The adapter should cut this header after RELAY*, because qAR and QQ9GW are the server's
// additions. Tests derive the expected text with without_server_path().
const std::string kPosition = "QQ2BBB>QEVA,RELAY*,qAR,QQ9GW:!3859.00N/07629.00W-Feed test";

// The cut runs from the first path element with a lower-case q to the colon that ends the header.
// Text after that colon is left alone even if it contains ",q", and a line whose colon comes
// before the ">" is not treated as a header at all.
TEST(FeedHelpers, ServerPathElementsAreDropped) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"QQ2BBB>QEVA,RELAY*,qAR,QQ9GW:!3859.00N/07629.00W-", "QQ2BBB>QEVA,RELAY*:!3859.00N/07629.00W-"},
        {"QQ2BBB>QEVA,TCPIP*,qAC,T2TEST:>hi", "QQ2BBB>QEVA,TCPIP*:>hi"},
        {"QQ2BBB>QEVA,qAS,X:a,qb:c", "QQ2BBB>QEVA:a,qb:c"},  // only the header's elements
        {"QQ2BBB>QEVA,RELAY:plain", "QQ2BBB>QEVA,RELAY:plain"},
        {"QQ2BBB>qeva:dest only", "QQ2BBB>qeva:dest only"},  // the destination is no path
        {"QQ2BBB>QEVA,Qxx:upper Q is a call", "QQ2BBB>QEVA,Qxx:upper Q is a call"},
        {"no header at all, q", "no header at all, q"},
        {"QQ2BBB:x>Y,qAR", "QQ2BBB:x>Y,qAR"},
    };
    for (const Case& c : cases) EXPECT_EQ(without_server_path(c.in), c.out) << c.in;
}

TEST(FeedHelpers, LoginFileAndRefusals) {
    FeedLogin l = parse_feed_login({"* comment", "", "user qq1aaa-5 pass 12345 vers qeva 7.0",
                                    "  ", "filter r/38/-76/50"});
    // Lines starting with "*" and lines that are empty or blank are skipped. The others are kept
    // as written, and just the separate call is put in upper case.
    EXPECT_EQ(l.lines, (std::vector<std::string>{"user qq1aaa-5 pass 12345 vers qeva 7.0",
                                                 "filter r/38/-76/50"}));
    EXPECT_EQ(l.call, "QQ1AAA-5");
    EXPECT_TRUE(l.can_send());
    // A pass code of -1 and a missing one both mean receive-only.
    EXPECT_FALSE(parse_feed_login({"user QQ1AAA pass -1"}).can_send());
    EXPECT_FALSE(parse_feed_login({"user QQ1AAA"}).can_send());

    EXPECT_TRUE(login_refused("# Login refused: bad pass code"));
    EXPECT_TRUE(login_refused("# logresp QQ1AAA invalid, server T2X"));
    // An unverified login is still accepted, since a receive-only station gets that answer. The
    // word "invalid" counts as a refusal in a login response but not in an ordinary comment.
    EXPECT_FALSE(login_refused("# logresp QQ1AAA unverified, server T2X"));
    EXPECT_FALSE(login_refused("# invalid packets dropped today: 3"));

    // NOCALL is replaced in the user line alone, by the trimmed call in upper case. The comment
    // line keeps it, and a line that already names another call is not changed.
    EXPECT_EQ(feed_login_with_call({"* user NOCALL here stays", "user NOCALL pass -1 vers qeva 7.0"},
                                   "qq1aaa-9 "),
              (std::vector<std::string>{"* user NOCALL here stays",
                                        "user QQ1AAA-9 pass -1 vers qeva 7.0"}));
    EXPECT_EQ(feed_login_with_call({"user QQ5ZZZ pass 1"}, "QQ1AAA"),
              (std::vector<std::string>{"user QQ5ZZZ pass 1"}));
}

// The adapter on a scripted link and a clock of its own.
class FeedAdapterTest : public testing::Test {
protected:
    std::shared_ptr<FakeSerialPort> link = std::make_shared<FakeSerialPort>(1);
    // The adapter reads this through the lambda in open(), so a test lets time pass by adding to
    // it. The feed is declared after it and so is destroyed first.
    double now = 100;
    std::unique_ptr<FeedTnc> feed;

    void open(const std::string& login) {
        feed = std::make_unique<FeedTnc>(link, parse_feed_login({login}), [this] { return now; });
    }
    // waiting() also takes in what the link has received, so the loop goes on until nothing more
    // can be turned into output.
    std::string all_output() {
        std::string out;
        while (feed->waiting() > 0) out += feed->read(feed->waiting());
        return out;
    }
    // What the station's TNC set-up leaves the adapter in: no echo, converse mode.
    void set_up(const std::string& mycall) {
        // The literal is split after the last \x03 because the E of ECHO is a hex digit and would
        // become part of the escape.
        feed->write("\x03\x03\x03" "ECHO OFF\rAUTOLF OFF\rMYCALL " + mycall + "\rconv\r");
        all_output();
        // This also removes the login line from the record, so later checks of written() see just
        // what the test itself sent.
        link->clear_written();
    }
};

TEST_F(FeedAdapterTest, LoginFirstThenLinesCommentsAndOverlongLines) {
    open("user QQ1AAA pass -1 vers qeva 7.0");
    EXPECT_EQ(link->written(), "user QQ1AAA pass -1 vers qeva 7.0\r\n");
    set_up("QQ1AAA");
    // The limit is 512 characters: the lines of 513 and 600 are dropped and counted, while the one
    // of 512 gets through. Lines may end in CR LF or LF alone, an empty line yields nothing, and
    // the last line is held back until its end arrives.
    link->push("# qevafeed 2.1 test server\r\n" + kPosition + "\r\nQQ3CCC>QEVA:>lf only\n\n" +
               std::string(513, 'x') + "\r\n" + std::string(600, 'y') + "\n" +
               std::string(512, 'z') + "\r\nQQ4DDD>QEVA:not yet ended");
    EXPECT_EQ(all_output(), "QQ2BBB>QEVA,RELAY*:!3859.00N/07629.00W-Feed test\r"
                            "QQ3CCC>QEVA:>lf only\r" + std::string(512, 'z') + "\r");
    EXPECT_EQ(feed->counts().comments, 1);
    EXPECT_EQ(feed->counts().too_long, 2);
    EXPECT_EQ(feed->counts().lines, 3);
    EXPECT_EQ(feed->last_comment(), "# qevafeed 2.1 test server");
    link->push("\n");
    EXPECT_EQ(all_output(), "QQ4DDD>QEVA:not yet ended\r");

    // In the TNC terminal (command mode, echo on) the operator sees the comments.
    feed->write("\x03" "ECHO ON\r");
    all_output();
    link->push("# server 2\r\n");
    EXPECT_EQ(all_output(), "# server 2\r");
    feed->write("KISS\r");
    // The count of 2 is the greeting plus "# server 2", so comments are counted whether or not
    // they are shown.
    EXPECT_NE(all_output().find("FEED COMMENTS 2"), std::string::npos);
}

TEST_F(FeedAdapterTest, ConverseLinesGoOutWithAPassCodeOnly) {
    open("user QQ1AAA pass 12345");
    set_up("QQ1AAA-9");
    feed->write("!3859.00N/07629.00W-own\r\r");
    // The header carries the call set with MYCALL, QQ1AAA-9, and not the login's QQ1AAA. The
    // second CR ends an empty line, which sends nothing and is not counted.
    EXPECT_EQ(link->written(), "QQ1AAA-9>QEVA,TCPIP*:!3859.00N/07629.00W-own\r\n");
    EXPECT_EQ(feed->counts().sent, 1);
    EXPECT_EQ(feed->take_notice(), "");

    // The link must be replaced before open(), which ties the new adapter to whatever link the
    // fixture holds at that moment.
    link = std::make_shared<FakeSerialPort>(1);
    open("user QQ1AAA pass -1");
    set_up("QQ1AAA-9");
    feed->write("first\rsecond\r");
    EXPECT_EQ(link->written(), "");
    EXPECT_EQ(feed->counts().unsent, 2);
    // Taking the notice clears it, and it is raised once per adapter: the third line is also
    // unsent but brings no new notice.
    EXPECT_EQ(feed->take_notice(), "receive-only");
    feed->write("third\r");
    EXPECT_EQ(feed->take_notice(), "") << "said once";
}

TEST_F(FeedAdapterTest, SilenceRefusalAndCloseMakeItGoneAfterItsLines) {
    open("user QQ1AAA pass -1");
    set_up("QQ1AAA");
    // The comment arrives one second before the limit and restarts the silence timer. After
    // another kFeedSilence - 1 seconds the link still counts as alive, and 2 more bring the
    // silence to kFeedSilence + 1.
    now += kFeedSilence - 1;
    link->push("# keepalive\r\n");
    EXPECT_EQ(all_output(), "");
    now += kFeedSilence - 1;
    EXPECT_FALSE(feed->is_gone()) << "a comment is a sign of life";
    now += 2;
    feed->waiting();
    EXPECT_TRUE(feed->is_gone());
    EXPECT_EQ(feed->failure(), "feed: server silent");
    // Starts at 0 so that a read() that fails to throw is caught by the comparison with 57 as
    // well.
    int code = 0;
    try {
        feed->read(5);
    } catch (const QevaError& e) {
        code = e.number();
    }
    EXPECT_EQ(code, 57);

    link = std::make_shared<FakeSerialPort>(1);
    open("user QQ1AAA pass 1");
    set_up("QQ1AAA");
    link->push(kPosition + "\r\n# Login refused: bad pass code\r\n" + kPosition + "\r\n");
    // Only the first packet is waiting, with one more character for its CR. The packet after the
    // refusal is not delivered, and the adapter reports itself gone once the first has been read.
    EXPECT_EQ(feed->waiting(), length(without_server_path(kPosition)) + 1);
    EXPECT_FALSE(feed->is_gone()) << "the line before the refusal is still read";
    all_output();
    EXPECT_TRUE(feed->is_gone());
    EXPECT_EQ(feed->failure(), "feed: login refused");

    link = std::make_shared<FakeSerialPort>(1);
    open("user QQ1AAA pass 1");
    set_up("QQ1AAA");
    link->push(kPosition + "\r\n");
    EXPECT_GT(feed->waiting(), 0);
    link->set_gone(true);
    EXPECT_FALSE(feed->is_gone()) << "what arrived before the close is still read";
    EXPECT_EQ(all_output(), without_server_path(kPosition) + "\r");
    EXPECT_TRUE(feed->is_gone());
}

// A feed server on 127.0.0.1 that takes one client at a time.
class FakeFeedServer {
public:
    FakeFeedServer() {
        const LoopbackListener l = listen_on_loopback(4);
        listener_ = l.fd;
        port_ = l.port;
    }
    ~FakeFeedServer() {
        hang_up();
        ::close(listener_);
    }
    std::string device() const { return "feed:127.0.0.1:" + std::to_string(port_); }
    bool accept_client() {
        hang_up();
        pollfd pf{listener_, POLLIN, 0};
        // Waits at most 2 seconds for a connection, so a client that never comes fails the test
        // instead of hanging it.
        if (::poll(&pf, 1, 2000) == 1) peer_ = ::accept(listener_, nullptr, nullptr);
        // Each connection starts with an empty record, so a login found in it must have been sent
        // on this connection.
        heard_.clear();
        return peer_ >= 0;
    }
    // Polls without waiting and leaves the connection in the queue, where accept_client() can
    // still take it.
    bool has_client_waiting() {
        pollfd pf{listener_, POLLIN, 0};
        return ::poll(&pf, 1, 0) == 1;
    }
    void send(const std::string& text) {
        ASSERT_EQ(::write(peer_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // What the client sent on this connection once `part` is in it (or after a second).
    std::string heard_until(const std::string& part) {
        // Up to 100 polls of 10 ms make the second. Text gathered by earlier calls is kept, so
        // asking again for a part already heard returns at once.
        for (int i = 0; i < 100 && heard_.find(part) == std::string::npos; ++i) {
            pollfd pf{peer_, POLLIN, 0};
            if (::poll(&pf, 1, 10) != 1) continue;
            char buf[4096];
            const ssize_t n = ::read(peer_, buf, sizeof buf);
            if (n <= 0) break;
            heard_.append(buf, static_cast<size_t>(n));
        }
        return heard_;
    }
    void hang_up() {
        if (peer_ >= 0) ::close(peer_);
        peer_ = -1;
    }

private:
    int listener_ = -1, peer_ = -1, port_ = 0;
    std::string heard_;
};

// The station with its TNC port on the feed adapter, the login file in its SYSTEM folder, and
// the adapter timed on the station's virtual clock.
class FeedStationTest : public TncTest {
protected:
    FakeFeedServer server;
    RealSerialPorts ports;
    // Holds references to the fakes and to ports, so it is built in SetUp() and declared last, to
    // be destroyed before them.
    std::unique_ptr<Platform> feed_pf;
    const std::string login = "user QQ0OWN-9 pass 12345 vers qeva 7.0 filter r/38.98/-76.48/200";

    void SetUp() override {
        TncTest::SetUp();
        const std::string data = std::string(QEVA_SOURCE_DIR) + "/data/SYSTEM/";
        fake.files.write_lines("SYSTEM\\initTAPR.tnc", fake.files.read_lines(data + "initTAPR.tnc"));
        write_login(login);
        ports.set_device(1, server.device());
        // The real TCP link is opened first and then wrapped in the adapter. The login file is
        // read at that point, so a test can still change or remove it after SetUp().
        ports.set_feed_factory([this](std::shared_ptr<SerialPort> inner, int com, const std::string& dev) {
            return open_feed_tnc(std::move(inner), com, dev, fake.files,
                                 [this] { return fake.clock.elapsed(); });
        });
        feed_pf = std::make_unique<Platform>(Platform{fake.clock, fake.files, fake.screen,
                                                      fake.keyboard, fake.speaker, ports});
    }
    void write_login(const std::string& line) {
        fake.files.write_lines("SYSTEM\\FEED.TXT", {"* the login", line});
    }
    // The main loop's share of the TNC port, for a few real milliseconds.
    void passes(int n = 30) {
        // TCP needs real time to deliver, so this sleeps about 60 ms for 30 passes. The virtual
        // clock stands still meanwhile, and neither the silence limit nor the retry delay can run
        // out by accident.
        for (int i = 0; i < n; ++i) {
            keep_ports_open(st, *feed_pf);
            if (tnc_waiting(st) > 0) tnc_receive(st, *feed_pf);
            usleep(2000);
        }
    }
    void connect() {
        // Opening before the server accepts works in one thread because the system completes the
        // connection from the listening queue.
        open_and_set_up_tnc(st, *feed_pf);
        ASSERT_TRUE(server.accept_client());
        passes();
        ASSERT_FALSE(st.tnc.tnc_setup_pending) << "the TNC set-up ran";
    }
    bool placed(const std::string& call) {
        // Entry 0 is not searched, because it holds the own station. The space after the call
        // keeps QQ2BBB from matching a longer call such as QQ2BBB-1.
        for (int i = 1; i <= static_cast<int>(st.tables.count); ++i)
            if (left(st.tables.stations[i], length(call) + 1) == call + " ") return true;
        return false;
    }
};

TEST_F(FeedStationTest, LoginPacketsCommentsAndOwnBeacon) {
    connect();
    EXPECT_EQ(left(server.heard_until("\r\n"), length(login) + 2), login + "\r\n")
        << "the login goes first, as written";
    // The second comment contains a complete packet behind its "#". If it were decoded, the
    // position would be accepted like any other, so the packet that follows must be a line of its
    // own.
    server.send("# qevafeed 2.1.10 QQ9SRV 31 Dec 2026\r\n# QQ2BBB>QEVA:!3859.00N/07629.00W-\r\n" +
                kPosition + "\r\n");
    passes();
    EXPECT_TRUE(placed("QQ2BBB")) << "a packet from the feed is placed";
    EXPECT_EQ(st.tables.count, 1) << "a comment is never decoded";

    send_line(st, *feed_pf, ">QEVA on the feed");
    EXPECT_NE(server.heard_until("TCPIP").find("QQ0OWN-9>QEVA,TCPIP*:>QEVA on the feed\r\n"),
              std::string::npos)
        << server.heard_until("TCPIP");
}

TEST_F(FeedStationTest, ReceiveOnlySendsNothingAndSaysSo) {
    // Must come before connect(), since the login is read when the port is opened.
    write_login("user QQ0OWN-9 pass -1 vers qeva 7.0");
    connect();
    send_line(st, *feed_pf, ">not for the feed");
    passes(5);
    const std::string heard = server.heard_until("not for the feed");
    EXPECT_EQ(heard.find("not for the feed"), std::string::npos) << heard;
    EXPECT_NE(row(1).find("receive-only"), std::string::npos) << row(1);
}

TEST_F(FeedStationTest, ADroppedSilentOrRefusingServerIsRetriedWithTheLogin) {
    connect();
    for (const char* how : {"drop", "silence", "refusal"}) {
        SCOPED_TRACE(how);
        server.send(kPosition + "\r\n");
        if (std::string(how) == "drop") {
            server.hang_up();
        } else if (std::string(how) == "silence") {
            // These passes deliver the packet before the clock jumps, so the silence is measured
            // from a line that has already been read.
            passes(5);
            fake.clock.advance(kFeedSilence + 1);
        } else {
            server.send("# Login refused: bad pass code\r\n");
        }
        passes();
        EXPECT_EQ(st.tnc.tnc_port, nullptr) << "the port is gone";
        EXPECT_NE(row(1).find("COM1"), std::string::npos) << row(1);
        EXPECT_NE(st.tnc.tnc_failure.find(how == std::string("silence") ? "server silent"
                                          : how == std::string("refusal") ? "login refused"
                                                                           : "connection"),
                  std::string::npos)
            << st.tnc.tnc_failure;
        // The retry waits on the virtual clock, which has not moved since the failure. Once it is
        // advanced past kPortRetrySeconds, a single keep_ports_open() connects again.
        EXPECT_FALSE(server.has_client_waiting()) << "no retry at once";
        fake.clock.advance(kPortRetrySeconds + 1);
        keep_ports_open(st, *feed_pf);
        ASSERT_TRUE(server.accept_client());
        EXPECT_EQ(left(server.heard_until("\r\n"), length(login)), login) << "logged in again";
        // Lets the TNC set-up run on the new connection, so that the next round starts with a
        // working port.
        passes();
        ASSERT_NE(st.tnc.tnc_port, nullptr);
    }
    EXPECT_TRUE(placed("QQ2BBB")) << "the lines before each drop were delivered";
}

TEST_F(FeedStationTest, AMissingLoginFileIsAPortFailureNamingIt) {
    fake.files.remove("SYSTEM\\FEED.TXT");
    try {
        ports.open(1, "9600");
        FAIL() << "opened without a login";
    } catch (const QevaError& e) {
        // The error number is the one read() raises on a lost feed, so callers can handle both as
        // the same device failure.
        EXPECT_EQ(e.number(), 57);
        EXPECT_NE(std::string(e.what()).find("SYSTEM\\FEED.TXT"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("COM1"), std::string::npos) << e.what();
    }
}

// COM1 is the feed adapter in front of a scripted server link.
class FeedPorts : public SerialPorts {
public:
    explicit FeedPorts(std::shared_ptr<SerialPort> feed) : feed_(std::move(feed)) {}
    std::shared_ptr<SerialPort> open(int com, const std::string&) override {
        // Any port but COM1 is refused, while each opening of COM1 returns the same adapter with
        // its counts intact.
        if (com != 1) raise(ErrorCode::DeviceIO, "no device");
        return feed_;
    }

private:
    std::shared_ptr<SerialPort> feed_;
};

// A minute of a busy feed (200 lines a second from 5,000 stations) turns the table over many
// times: the own objects and the tracked and alarm stations stay.
TEST_F(TncTest, AMinuteOfABusyFeedKeepsOwnObjectsAndTheTrackedAndAlarmStations) {
    auto link = std::make_shared<FakeSerialPort>(1);
    auto feed = std::make_shared<FeedTnc>(link, parse_feed_login({"user QQ0OWN-9 pass -1"}),
                                          [this] { return fake.clock.elapsed(); });
    FeedPorts ports(feed);
    Platform p{fake.clock, fake.files, fake.screen, fake.keyboard, fake.speaker, ports};
    StationTables& t = st.tables;
    // These go into entries 1 to 4. The two QQOBJ records get "+" and the other two "!", and
    // entries 2 and 4 are then made the tracked and the alarm station.
    const char* kept[] = {"QQOBJ1", "QQ5TRK", "QQOBJ2", "QQ5ALM"};
    for (int i = 0; i < 4; ++i)
        t.stations[i + 1] = pad(pad(kept[i], 10) + "211200 " + (i % 2 ? "!" : "+") +
                                    "211200/3859.0" + std::to_string(i) + "N/07629.00W/kept",
                                80);
    t.count = 4;
    t.tracked = 2;
    t.alarm = 4;
    ASSERT_TRUE(open_tnc_port(st, p));

    int sent = 0;
    for (int second = 0; second < 60; ++second) {
        std::string bytes;
        for (int n = 0; n < 200; ++n, ++sent) {
            // 7919 shares no factor with 5000, so the calls are scattered and each station comes
            // up once in every 5,000 lines. Number 1234 becomes QB1CDE: the thousands stay a
            // digit, and 2, 3 and 4 become C, D and E.
            const int s = (sent * 7919) % 5000;
            bytes += "QB" + std::to_string(s / 1000) + std::string(1, static_cast<char>('A' + s / 100 % 10)) +
                     std::string(1, static_cast<char>('A' + s / 10 % 10)) +
                     std::string(1, static_cast<char>('A' + s % 10)) +
                     ">QEVA,RELAY*,qAR,QQ9GW:!3859.00N/07629.00W-feed\r\n";
        }
        if (second % 20 == 0) bytes += "# keepalive\r\n";
        link->push(bytes);
        while (tnc_waiting(st) > 0) tnc_receive(st, p);
        fake.clock.advance(1);
    }
    // 60 seconds of 200 packets make 12,000. The three keepalive comments, in seconds 0, 20 and
    // 40, are not among them.
    EXPECT_EQ(feed->counts().lines, 12000);
    EXPECT_EQ(t.count, 78) << "the table is full and turning over";
    auto index_of = [&](const std::string& call) {
        for (int i = 1; i <= static_cast<int>(t.count); ++i)
            if (left(t.stations[i], length(call) + 1) == call + " ") return i;
        return -1;
    };
    EXPECT_GT(index_of("QQOBJ1"), 0);
    EXPECT_GT(index_of("QQOBJ2"), 0);
    // Both fields are table positions and must follow their station when entries move, so the
    // position is looked up again by call.
    EXPECT_EQ(t.tracked, index_of("QQ5TRK"));
    EXPECT_EQ(t.alarm, index_of("QQ5ALM"));
    // index_of() gives -1 for a missing call, so equality alone would also pass if the station and
    // its index were both lost as -1.
    EXPECT_GT(t.tracked, 0);
    EXPECT_GT(t.alarm, 0);
}

}  // namespace
}  // namespace qeva::test
