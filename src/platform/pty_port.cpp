/*
 * Makes a pseudo-terminal pair and serves its master end as a serial port, keeping the slave open
 * for the port's whole life. Reads and writes go through the master, while the slave descriptor is
 * used to set raw mode and to flush bytes no peer has taken. An inotify watch on the slave's name
 * feeds reattached(), which counts peers from the open and close events queued since its last
 * call.
 */
#include "platform/pty_port.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "util/errors.h"
#include "platform/fd_io.h"

namespace qeva {

PtyPort::PtyPort(int com) : com_(com) {
    // Saves errno before the closes can change it, and closes both ends itself because the
    // destructor does not run for a constructor that throws.
    auto fail = [this, com](const char* step) {
        int err = errno;
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
        slave_ = master_ = -1;
        raise(ErrorCode::DeviceIO, port_error_text(com, "pty", std::string(step) + ": " + std::strerror(err)));
    };
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) fail("posix_openpt");
    if (grantpt(master_) != 0) fail("grantpt");
    if (unlockpt(master_) != 0) fail("unlockpt");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) fail("ptsname");
    slave_name_ = name;
    int flags = fcntl(master_, F_GETFL);
    if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) fail("fcntl");
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave_ < 0) fail("open slave");
    termios t{};
    if (tcgetattr(slave_, &t) != 0) fail("tcgetattr");
    // Without raw mode the terminal layer would echo the program's own output back to the master
    // and rewrite line ends.
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(slave_, TCSANOW, &t) != 0) fail("tcsetattr");
    // Watched only from here on, so that the slave held above does not count as a peer. A
    // machine without inotify keeps the port working, only without noticing returning peers.
    watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_ >= 0 && inotify_add_watch(watch_, name, IN_OPEN | IN_CLOSE) < 0) {
        ::close(watch_);
        watch_ = -1;
    }
}

PtyPort::~PtyPort() {
    if (watch_ >= 0) ::close(watch_);
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

int PtyPort::waiting() { return fd_waiting(master_); }

// Drains the queued events and keeps peers_ up to date. With no peer at first, open, close, open
// gives true and a count of 1; a second peer joining the first gives false.
bool PtyPort::reattached() {
    if (watch_ < 0) return false;
    bool came = false;
    alignas(inotify_event) char buf[4096];
    for (;;) {
        const ssize_t n = ::read(watch_, buf, sizeof buf);
        if (n <= 0) break;
        // Events vary in size, so each step adds the header and the name length ev.len.
        for (ssize_t i = 0; i + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event ev;
            std::memcpy(&ev, buf + i, sizeof ev);
            if (ev.mask & IN_OPEN) {
                if (peers_ == 0) came = true;
                ++peers_;
            } else if (ev.mask & IN_CLOSE) {
                // Held at 0 so that a close without a counted open cannot hide the next arrival.
                peers_ = peers_ > 0 ? peers_ - 1 : 0;
            }
            i += static_cast<ssize_t>(sizeof(inotify_event) + ev.len);
        }
    }
    // The slave's input queue holds what the master wrote; bytes sent by the peer are in the other
    // direction and stay.
    if (came) tcflush(slave_, TCIFLUSH);
    return came;
}

std::string PtyPort::read(int n) {
    FdRead r = fd_read(master_, n, false);
    // The slave is held open, so end-of-file or EIO only means no peer has written yet.
    if (r.error && r.error != EIO)
        raise(ErrorCode::DeviceIO, port_error_text(com_, slave_name_, std::strerror(r.error)));
    return r.bytes;
}

void PtyPort::write(std::string_view bytes) {
    // The callback empties the slave's input queue, where the master's unread output waits, so
    // that there is room again.
    int err = fd_write(master_, bytes, kWriteLimit, false, [this] { tcflush(slave_, TCIFLUSH); });
    if (err)
        raise(ErrorCode::DeviceIO, port_error_text(com_, slave_name_, std::string("write: ") + std::strerror(err)));
}

int PtyPort::modem_control() {
    raise(ErrorCode::IllegalFunctionCall, port_error_text(com_, slave_name_, "no modem-control lines"));
}

void PtyPort::set_modem_control(int) {
    raise(ErrorCode::IllegalFunctionCall, port_error_text(com_, slave_name_, "no modem-control lines"));
}

}  // namespace qeva
