// The central error handler: every QevaError raised anywhere ends here. It reports on the top
// row, sounds the error tones and decides whether the failing step is retried, skipped or fatal.
#pragma once
#include <string>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "util/errors.h"

namespace qeva {

struct Station;
struct Platform;
struct LoopState;

enum class Resume { Retry, Next, Fatal };

// Ends the program: thrown after the fatal report has been shown.
// The end of the program. Code 0 is the program ending itself after a message of its own (no
// map list, no maps); the message and the file concerned go to standard error as well, since the
// screen that showed them is gone with the program.
class FatalError : public std::runtime_error {
public:
    explicit FatalError(int code, std::string message = {}, std::string file = {})
        : std::runtime_error(message.empty() ? "fatal error" : message),
          code_(code),
          message_(std::move(message)),
          file_(std::move(file)) {}
    int code() const { return code_; }
    const std::string& message() const { return message_; }
    const std::string& file() const { return file_; }

private:
    int code_;
    std::string message_;
    std::string file_;
};

// Keeps what the screen shows for `seconds` before the fatal end `end` (noted meanwhile as the
// pending one): the program idles (the window is presented, a stop request ends the wait)
// rather than sleeping blind.
void hold_on_screen(Station& st, Platform& pf, double seconds, const FatalError& end);

// The one line standard error gets for a fatal end: "qeva: " + message + " (file: NAME)".
std::string fatal_report(const FatalError& e);

// The activity label as the error report shows it (the symbol being drawn written out).
std::string activity_label(const LoopState& lp);

// Shows a report on row 1 as the handler shows its own, for a failure that is no error code (a
// file refused): from column 52, or further left so that it ends before the status field.
void report_on_top_row(Station& st, Platform& pf, const std::string& text);
// Whether an error message printed on row 1 is still to be read (kRow1ErrorReadTime).
bool row1_error_shown(const LoopState& lp, double now);
// Puts such a message back where something else has written over it meanwhile.
void keep_row1_error(Station& st, Platform& pf);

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
