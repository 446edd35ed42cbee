// The central error handler: every QevaError raised anywhere ends here. It reports on the top
// row, sounds the error tones and decides whether the failing step is retried, skipped or fatal.
#pragma once
#include <new>
#include <stdexcept>
#include <utility>

#include "util/errors.h"

namespace qeva {

struct Station;
struct Platform;

enum class Resume { Retry, Next, Fatal };

// Ends the program: thrown after the fatal report has been shown.
class FatalError : public std::runtime_error {
public:
    explicit FatalError(int code) : std::runtime_error("fatal error"), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Records, reports and classifies one error.
Resume handle_error(Station& st, Platform& pf, const QevaError& e);
// The fatal report ("OOOPS! ERR number ..."), then FatalError.
[[noreturn]] void fatal_error(Station& st, Platform& pf, int code);

// Runs op under the central handler. A retried step runs again (a few times at most, so a device
// that keeps failing cannot hang the loop); a skipped step returns false; a fatal one throws.
// Running out of memory is error 7.
template <class Op>
bool guarded(Station& st, Platform& pf, Op&& op) {
    constexpr int kMaxRetries = 3;
    for (int attempt = 0;; ++attempt) {
        Resume r;
        int code;
        try {
            op();
            return true;
        } catch (const QevaError& e) {
            code = e.number();
            r = handle_error(st, pf, e);
        } catch (const std::bad_alloc&) {
            code = static_cast<int>(ErrorCode::OutOfMemory);
            r = handle_error(st, pf, QevaError(ErrorCode::OutOfMemory, "out of memory"));
        }
        if (r == Resume::Fatal) fatal_error(st, pf, code);
        if (r == Resume::Next || attempt >= kMaxRetries) return false;
    }
}

}  // namespace qeva
