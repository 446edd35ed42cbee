// A typed answer that must fit its record field: an answer outside is refused with a message on
// the message row and the question is asked again. An empty answer (or no answer in time) is
// always taken, so the question cannot hold the station for ever.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qeva {

struct Station;
struct Platform;

// problem(answer) is "" for a fitting answer, else the message that refuses it.
std::string ask_checked(Station& st, Platform& pf, std::string_view question,
                        const std::function<std::string(const std::string&)>& problem);

}  // namespace qeva
