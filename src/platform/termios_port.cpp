/*
 * Drives one serial device, or a plain file or FIFO, through a single non-blocking descriptor. The
 * constructor opens it and, for a terminal, sets raw mode and the speed; bytes then move through
 * the fd_io helpers. The first failed count or transfer closes the descriptor and keeps the error
 * text. After that waiting() answers 0, while the other transfers and modem calls raise that same
 * text. The descriptor is opened in the constructor alone, so a returning device needs a new
 * object.
 */
#include "platform/termios_port.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "util/errors.h"
#include "platform/fd_io.h"
#include "util/text.h"

namespace qeva {

namespace {

struct Rate {
    int rate;
    speed_t speed;
};
constexpr Rate kRates[] = {{110, B110},     {150, B150},     {300, B300},     {600, B600},
                           {1200, B1200},   {1800, B1800},   {2400, B2400},   {4800, B4800},
                           {9600, B9600},   {19200, B19200}, {38400, B38400}, {57600, B57600},
                           {115200, B115200}};

// Every rate baud_rate_of returns comes from kRates, so this lookup agrees with it.
speed_t speed_of(int rate) {
    for (const Rate& r : kRates)
        if (r.rate == rate) return r.speed;
    return B9600;
}

}  // namespace

// Compares text instead of parsing a number: "1200" gives 1200, but "01200" matches no entry and
// gives 9600.
int baud_rate_of(const std::string& text) {
    std::string t = trim(text);
    for (const Rate& r : kRates)
        if (t == std::to_string(r.rate)) return r.rate;
    return 9600;
}

TermiosPort::TermiosPort(int com, const std::string& device, const std::string& baud_text)
    : com_(com), device_(device) {
    // O_NOCTTY keeps the device from becoming the controlling terminal, and O_NONBLOCK keeps open
    // from waiting for a carrier.
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) raise(ErrorCode::DeviceIO, port_error_text(com, device, errno_text(errno)));
    tty_ = isatty(fd_) != 0;
    if (!tty_) return;
    termios t{};
    if (tcgetattr(fd_, &t) != 0) {
        // errno is saved first because close may change it. The close must happen here, since a
        // constructor that throws never reaches the destructor.
        int err = errno;
        ::close(fd_);
        fd_ = -1;
        raise(ErrorCode::DeviceIO, port_error_text(com, device, errno_text(err)));
    }
    cfmakeraw(&t);
    // CSIZE is a mask over all the size bits, so it is cleared before CS8 is put in.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    speed_t sp = speed_of(baud_rate_of(baud_text));
    cfsetispeed(&t, sp);
    cfsetospeed(&t, sp);
    if (tcsetattr(fd_, TCSANOW, &t) != 0) {
        int err = errno;
        ::close(fd_);
        fd_ = -1;
        raise(ErrorCode::DeviceIO, port_error_text(com, device, errno_text(err)));
    }
}

TermiosPort::~TermiosPort() {
    if (fd_ >= 0) ::close(fd_);
}

void TermiosPort::note_gone(const std::string& what) {
    // Only the first failure is recorded; a later one must not replace the text that tells the
    // cause.
    if (gone_) return;
    gone_ = true;
    failure_ = port_error_text(com_, device_, what);
    if (fd_ >= 0) ::close(fd_);  // a pulled adapter's node is freed for its return
    // With -1 here the destructor does not close the number a second time, when it may already
    // belong to another file.
    fd_ = -1;
}

void TermiosPort::fail(int err, const std::string& what) {
    note_gone(what + errno_text(err));
    fail_gone();
}

void TermiosPort::fail_gone() { raise(ErrorCode::DeviceIO, failure_); }

int TermiosPort::waiting() {
    if (gone_) return 0;
    int err = 0;
    // A failed count does not throw: the device is closed and the next read or write raises the
    // stored text.
    int n = fd_waiting(fd_, &err);
    if (err) note_gone("waiting count: " + errno_text(err));
    return n;
}

std::string TermiosPort::read(int n) {
    if (gone_) fail_gone();
    FdRead r = fd_read(fd_, n, false);
    if (r.error) fail(r.error, "read: ");
    if (r.eof && tty_) {  // a terminal reads end-of-file only after a hang-up
        note_gone("hung up");
        fail_gone();
    }
    return r.bytes;
}

void TermiosPort::write(std::string_view bytes) {
    if (gone_) fail_gone();
    int err = fd_write(fd_, bytes, kWriteLimit, false);
    if (err) fail(err, "write: ");
}

int TermiosPort::modem_control() {
    int m = 0;
    if (gone_) fail_gone();
    if (ioctl(fd_, TIOCMGET, &m) != 0) {
        int err = errno;
        // An error that gone_errno accepts, EBADF excepted, closes the device. Any other only
        // refuses this call, and the port stays open for bytes.
        if (gone_errno(err) && err != EBADF) fail(err, "modem control: ");
        raise(ErrorCode::IllegalFunctionCall,
              port_error_text(com_, device_, "no modem-control lines"));
    }
    return ((m & TIOCM_DTR) ? kModemDtr : 0) | ((m & TIOCM_RTS) ? kModemRts : 0);
}

void TermiosPort::set_modem_control(int bits) {
    int m = 0;
    if (gone_) fail_gone();
    // TIOCMSET writes all the lines at once, so the present state is read first and only DTR and
    // RTS are changed in it.
    if (ioctl(fd_, TIOCMGET, &m) == 0) {
        m &= ~(TIOCM_DTR | TIOCM_RTS);
        if (bits & kModemDtr) m |= TIOCM_DTR;
        if (bits & kModemRts) m |= TIOCM_RTS;
        if (ioctl(fd_, TIOCMSET, &m) == 0) return;
    }
    int err = errno;
    if (gone_errno(err) && err != EBADF) fail(err, "modem control: ");
    raise(ErrorCode::IllegalFunctionCall, port_error_text(com_, device_, "no modem-control lines"));
}

}  // namespace qeva
