// Key handling: once per pass of the main loop, at most one key is read and its command run,
// followed by the bookkeeping every key gets.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

constexpr const char* kNetconCaution =
    " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***";
constexpr const char* kBulletinNotice = " NEW BULLETIN! CK B-PAGE ";

void key_dispatcher(Station& st, Platform& pf);
// Runs one key text (as read, before upper-casing) with everything the dispatcher does for it.
void dispatch_key(Station& st, Platform& pf, const std::string& key);
// The new-bulletin notice on row 1, at most every 10 seconds while the flag is up.
void new_bulletin_notice(Station& st, Platform& pf);

}  // namespace qeva
