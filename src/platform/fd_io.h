// Non-blocking byte I/O on a file descriptor, shared by the device, socket and pty ports:
// bytes waiting, bounded reads, and writes that wait for room only up to a time limit.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qeva {

// FIONREAD; 0 when it fails, with the errno in *error when error is given (0 on success).
int fd_waiting(int fd, int* error = nullptr);

struct FdRead {
    std::string bytes;
    bool eof = false;  // the other end closed (read returned 0)
    int error = 0;     // errno of a failed read; EAGAIN is not an error
};
// Reads at most n bytes without blocking.
FdRead fd_read(int fd, int n, bool socket);

// Writes every byte, waiting in poll() for room for at most limit_seconds in all. on_full runs
// once, the first time the descriptor has no room. Returns 0, ETIMEDOUT when the time ran out,
// or the errno of the failure. Sockets are written with MSG_NOSIGNAL, so a closed peer gives
// EPIPE instead of a signal.
int fd_write(int fd, std::string_view bytes, double limit_seconds, bool socket,
             const std::function<void()>& on_full = {});

// Errors that mean the device or connection is no longer there.
bool gone_errno(int err);

// A short reason an operator can read in a 20-column field: "I/O error", "no such device",
// "refused", "timed out"; strerror for anything less common.
std::string errno_text(int err);

// "COM1: /dev/ttyS0: no such device"
std::string port_error_text(int com, const std::string& device, const std::string& what);

}  // namespace qeva
