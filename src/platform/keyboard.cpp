/*
 * Hands out queued keystrokes one at a time and translates key names into the strings those
 * keystrokes carry. A plain key is one character, while an extended key in the table is a zero
 * byte followed by a scan code. Names are matched exactly, case included, and key is left as it
 * was when no form fits.
 */
#include "platform/keyboard.h"

#include <array>
#include <string_view>

namespace qeva {

std::string Keyboard::inkey() {
    if (queue_.empty()) return {};
    std::string k = std::move(queue_.front());
    queue_.pop_front();
    // Only a key really handed out moves this time; asking an empty queue does not.
    last_key_time_ = now_;
    return k;
}

namespace {

struct NamedKey {
    std::string_view name;
    std::string_view key;  // string_view so that the extended keys can hold their leading 0
};

using namespace std::string_view_literals;

// The sv suffix keeps the full length; as a plain C string "\0\x48" would end at its first byte
// and come out empty.
constexpr std::array kNamedKeys = {
    NamedKey{"Enter", "\r"sv},       NamedKey{"Esc", "\x1b"sv},
    NamedKey{"Tab", "\t"sv},         NamedKey{"Space", " "sv},
    NamedKey{"Backspace", "\b"sv},   NamedKey{"Up", "\0\x48"sv},
    NamedKey{"Down", "\0\x50"sv},    NamedKey{"Left", "\0\x4b"sv},
    NamedKey{"Right", "\0\x4d"sv},   NamedKey{"PgUp", "\0\x49"sv},
    NamedKey{"PgDn", "\0\x51"sv},    NamedKey{"Home", "\0\x47"sv},
    NamedKey{"End", "\0\x4f"sv},     NamedKey{"Ins", "\0\x52"sv},
    NamedKey{"Del", "\0\x53"sv},     NamedKey{"Ctrl-PgUp", "\0\x84"sv},
    NamedKey{"Ctrl-PgDn", "\0\x76"sv},
};

// "F1".."F10" → 59..68, 0 when the name is not a function key.
int function_key_scan(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
    int n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // "F01" is refused for its leading zero and "F11" for its range.
    if (name[1] == '0' || n < 1 || n > 10) return 0;
    return keys::kF1 + n - 1;
}

}  // namespace

bool key_from_name(const std::string& name, std::string& key) {
    for (const auto& k : kNamedKeys) {
        if (name == k.name) {
            key.assign(k.key);
            return true;
        }
    }
    if (int scan = function_key_scan(name)) {
        key = keys::ext(scan);
        return true;
    }
    if (name.size() == 6 && name.compare(0, 5, "Ctrl-") == 0 && name[5] >= 'A' && name[5] <= 'Z') {
        // Letters map to the control codes 1 to 26: "Ctrl-C" gives 3.
        key = std::string(1, static_cast<char>(name[5] - 'A' + 1));
        return true;
    }
    if (name.size() == 5 && name.compare(0, 4, "Alt-") == 0 && name[4] >= 'A' && name[4] <= 'Z') {
        key = keys::ext(keys::kAltScan[name[4] - 'A']);
        return true;
    }
    // This comes last and takes any single printable ASCII character as itself, so "F" is the
    // letter and "F1" the function key.
    if (name.size() == 1 && name[0] >= ' ' && name[0] <= '~') {
        key = name;
        return true;
    }
    return false;
}

}  // namespace qeva
