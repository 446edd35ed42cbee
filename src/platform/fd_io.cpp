/*
 * Moves bytes over raw descriptors for callers that must not stall: a count of bytes waiting, one
 * bounded read, and a write loop with a deadline. Failures come back as errno values in the
 * results. The socket flag picks recv and send with MSG_DONTWAIT; other descriptors go through
 * plain read and write, so there it is the descriptor itself that must be non-blocking. The
 * remaining functions turn an errno into a gone-or-not decision or into short text.
 */
#include "platform/fd_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/real_clock.h"

namespace qeva {

int fd_waiting(int fd, int* error) {
    int n = 0;
    if (error) *error = 0;
    if (fd < 0) {
        if (error) *error = EBADF;
        return 0;
    }
    if (ioctl(fd, FIONREAD, &n) != 0) {
        if (error) *error = errno ? errno : EIO;
        return 0;
    }
    return n < 0 ? 0 : n;
}

FdRead fd_read(int fd, int n, bool socket) {
    FdRead r;
    // A request for nothing gives the same result as a descriptor with no data waiting: no bytes,
    // no eof, no error.
    if (n <= 0 || fd < 0) return r;
    n = std::min(n, 1 << 16);
    r.bytes.resize(static_cast<size_t>(n));
    while (true) {
        ssize_t got = socket ? ::recv(fd, r.bytes.data(), r.bytes.size(), MSG_DONTWAIT)
                             : ::read(fd, r.bytes.data(), r.bytes.size());
        if (got > 0) {
            r.bytes.resize(static_cast<size_t>(got));
            return r;
        }
        r.bytes.clear();
        if (got == 0) r.eof = true;
        else if (errno == EINTR) continue;
        else if (errno != EAGAIN && errno != EWOULDBLOCK) r.error = errno;
        return r;
    }
}

int fd_write(int fd, std::string_view bytes, double limit, bool socket,
             const std::function<void()>& on_full) {
    size_t done = 0;
    bool full_seen = false;
    // The deadline is fixed before the first write, so partial progress does not extend it.
    double deadline = monotonic_seconds() + limit;
    while (done < bytes.size()) {
        const char* p = bytes.data() + done;
        size_t left = bytes.size() - done;
        ssize_t n = socket ? ::send(fd, p, left, MSG_NOSIGNAL | MSG_DONTWAIT) : ::write(fd, p, left);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
        if (!full_seen) {
            full_seen = true;
            if (on_full) {
                on_full();
                // The write is tried again at once after on_full, before any waiting.
                continue;
            }
        }
        double wait = deadline - monotonic_seconds();
        if (wait <= 0) return ETIMEDOUT;
        pollfd pf{fd, POLLOUT, 0};
        // A wait of 0.0004 s would truncate to 0 ms and turn the loop into a busy spin, so it is
        // at least 1 ms.
        int ms = std::max(1, static_cast<int>(wait * 1000));
        int r = ::poll(&pf, 1, ms);
        if (r < 0 && errno != EINTR) return errno;
        // When POLLOUT is set as well, the loop goes on and lets the next write report the real
        // errno.
        if (r > 0 && (pf.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(pf.revents & POLLOUT))
            return (pf.revents & POLLNVAL) ? EBADF : EPIPE;
    }
    return 0;
}

bool gone_errno(int err) {
    switch (err) {
        case EIO: case ENXIO: case EPIPE: case ENODEV: case ECONNRESET: case ENOTCONN:
        // EBADF is what fd_waiting gives for a negative descriptor and fd_write for POLLNVAL.
        // ETIMEDOUT is not in the list: a slow device is still there.
        case EBADF: case ESHUTDOWN: case ECONNABORTED:
            return true;
        default:
            return false;
    }
}

std::string errno_text(int err) {
    switch (err) {
        case EIO: return "I/O error";
        case ENOENT: return "no such device";
        case ENXIO: case ENODEV: return "no device";
        case EACCES: case EPERM: return "no permission";
        case EBUSY: return "device busy";
        case ECONNREFUSED: return "refused";
        case ETIMEDOUT: return "timed out";
        case EHOSTUNREACH: return "host unreachable";
        case ENETUNREACH: return "no network";
        case ECONNRESET: return "connection reset";
        case EPIPE: return "broken pipe";
        case ENOTTY: return "not a terminal";
        default: return std::strerror(err);
    }
}

std::string port_error_text(int com, const std::string& device, const std::string& what) {
    return "COM" + std::to_string(com) + ": " + device + ": " + what;
}

}  // namespace qeva
