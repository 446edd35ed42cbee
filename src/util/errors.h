// The program's numbered error codes and the one exception type that carries them. Operations
// throw; the central handler (error_handler.h) reports and decides retry / continue / fatal.
#pragma once
#include <stdexcept>
#include <string>

namespace qeva {

enum class ErrorCode : int {
    SyntaxInData = 2,
    IllegalFunctionCall = 5,
    OutOfMemory = 7,
    BadFileNumber = 52,
    FileNotFound = 53,
    DeviceIO = 57,
    InputPastEnd = 62,
    BadFileName = 64,
    CommBufferOverflow = 69,
    PathNotFound = 76,
};

class QevaError : public std::runtime_error {
public:
    QevaError(ErrorCode code, const std::string& what)
        : std::runtime_error(what), code_(code) {}
    ErrorCode code() const { return code_; }
    int number() const { return static_cast<int>(code_); }

private:
    ErrorCode code_;
};

[[noreturn]] inline void raise(ErrorCode code, const std::string& what = {}) {
    throw QevaError(code, what);
}

}  // namespace qeva
