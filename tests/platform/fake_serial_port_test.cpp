/*
 * Plays both ends of an in-memory serial port: push and written stand for the device, read and
 * write for the program, and all of them act on one object. The later tests go through
 * FakeSerialPorts, where a port can be filled before the program opens it and looked at
 * afterwards. Failures are compared by error number, which code_of takes from the thrown
 * QevaError.
 */
#include <gtest/gtest.h>

#include "util/errors.h"
#include "platform/fake_serial_port.h"

namespace qeva {
namespace {

// Gives 0 when f ends normally, so a check for 57 also fails if nothing was thrown.
int code_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const QevaError& e) {
        return e.number();
    }
    return 0;
}

TEST(FakeSerialPortTest, QueueTranscriptAndModemBits) {
    FakeSerialPort p;
    EXPECT_EQ(p.waiting(), 0);
    p.push("abc");
    p.push("de");
    EXPECT_EQ(p.waiting(), 5);
    EXPECT_EQ(p.read(2), "ab");
    EXPECT_EQ(p.read(10), "cde");
    EXPECT_EQ(p.read(10), "");
    p.write("x\r");
    p.write("y");
    EXPECT_EQ(p.written(), "x\ry");
    EXPECT_EQ(p.modem_control(), 3);
    p.set_modem_control(2);
    p.set_modem_control(3);
    EXPECT_EQ(p.modem_control(), 3);
    // The 3 that a port starts with is not in the history; the two sets are.
    EXPECT_EQ(p.modem_history(), (std::vector<int>{2, 3}));
    p.set_modem_supported(false);
    EXPECT_EQ(code_of([&] { p.modem_control(); }), 5);
    EXPECT_EQ(code_of([&] { p.set_modem_control(1); }), 5);
}

TEST(FakeSerialPortTest, LongQueuesStayInOrder) {
    FakeSerialPort p;
    std::string all;
    for (int i = 0; i < 2000; ++i) {
        std::string line = "line " + std::to_string(i) + "\r";
        p.push(line);
        all += line;
    }
    std::string got;
    while (p.waiting() > 0) {
        got += p.read(7);
        // Adds a byte at the back after 21, 42, ... bytes read, while the front is being emptied.
        // More is read than added, so the loop ends.
        if (got.size() % 3 == 0) p.push("!"), all += "!";
    }
    EXPECT_EQ(got, all);
}

TEST(FakeSerialPortTest, GoneDeviceThrows57) {
    FakeSerialPort p;
    p.push("abc");
    p.set_gone(true);
    EXPECT_TRUE(p.is_gone());
    EXPECT_EQ(p.waiting(), 0);
    EXPECT_EQ(code_of([&] { p.read(1); }), 57);
    EXPECT_EQ(code_of([&] { p.write("x"); }), 57);
    p.set_gone(false);
    // The queue outlives the gone state, although waiting() gave 0 meanwhile.
    EXPECT_EQ(p.read(5), "abc");
}

TEST(FakeSerialPortsTest, PortsAreReachableBeforeAndAfterOpen) {
    FakeSerialPorts ports;
    ports.port(1).push("cmd:");
    EXPECT_FALSE(ports.opened(1));
    EXPECT_EQ(ports.baud(1), "");
    auto p = ports.open(1, "1200");
    EXPECT_TRUE(ports.opened(1));
    EXPECT_EQ(ports.baud(1), "1200");
    EXPECT_EQ(p->read(10), "cmd:");
    p->write("conv\r");
    EXPECT_EQ(ports.port(1).written(), "conv\r");
    EXPECT_EQ(ports.open(1, "4800"), p);  // the same port again
    EXPECT_EQ(ports.baud(1), "4800");
    EXPECT_EQ(ports.open_count(1), 2);

    ports.set_fail(3, true);
    EXPECT_EQ(code_of([&] { ports.open(3, "9600"); }), 57);
    EXPECT_FALSE(ports.opened(3));
    ports.set_fail(3, false);
    EXPECT_NE(ports.open(3, "9600"), nullptr);
    EXPECT_EQ(code_of([&] { ports.open(0, "9600"); }), 64);
    EXPECT_EQ(code_of([&] { ports.port(5); }), 64);
}

}  // namespace
}  // namespace qeva
