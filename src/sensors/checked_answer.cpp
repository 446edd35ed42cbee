/*
 * Repeats a question until the caller's check accepts the answer.
 */
#include "sensors/checked_answer.h"

#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

namespace {
constexpr int kWarningColour = 12;
}

std::string ask_checked(Station& st, Platform& pf, std::string_view question,
                        const std::function<std::string(const std::string&)>& problem) {
    for (;;) {
        std::string answer = ask(st, pf, question);
        // This test comes before problem(), so a check may rely on a non-empty answer, but on
        // quitting the caller can receive an unchecked one.
        if (answer.empty() || pf.quit_requested) return answer;
        const std::string refusal = problem(answer);
        if (refusal.empty()) {
            return answer;
        }
        show_message(st, pf, refusal, kWarningColour);
        beep(st, pf);
    }
}

}  // namespace qeva
