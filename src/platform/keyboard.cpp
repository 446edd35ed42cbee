#include "platform/keyboard.h"

namespace qeva {

std::string Keyboard::inkey() {
    if (queue_.empty()) return {};
    std::string k = std::move(queue_.front());
    queue_.pop_front();
    last_key_time_ = now_;
    return k;
}

}  // namespace qeva
