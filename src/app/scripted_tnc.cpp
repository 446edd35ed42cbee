#include "app/scripted_tnc.h"

#include "util/text.h"

namespace qeva {

namespace {

constexpr size_t kMaxTyped = 256;
constexpr const char* kPrompt = "\rcmd:";

// "K", or CONVERSE shortened to no fewer than 4 letters ("conv"), as a TAPR-style TNC reads it.
bool is_converse_command(const std::string& line) {
    const std::string t = trim(line);
    const int blank = instr(t, " ");
    const std::string word = ucase(blank > 0 ? left(t, blank - 1) : t);
    return word == "K" || (length(word) >= 4 && left("CONVERSE", length(word)) == word);
}

}  // namespace

std::string ScriptedTnc::answer_line(const std::string& line) {
    if (converse_) return "";  // a line to send: no answer
    if (is_converse_command(line)) {
        converse_ = true;
        return "";
    }
    return trim(line).empty() ? "cmd:" : kPrompt;
}

std::string ScriptedTnc::take(std::string_view written) {
    std::string answer;
    for (char c : written) {
        if (c == '\x03') {
            converse_ = false;
            typed_.clear();
            answer += kPrompt;
        } else if (c == '\r') {
            answer += answer_line(typed_);
            typed_.clear();
        } else if (c != '\n' && typed_.size() < kMaxTyped) {
            typed_ += c;
        }
    }
    return answering_ ? answer : std::string();
}

}  // namespace qeva
