// The mail ring: the last 23 messages heard between other stations, for the "MAIL" screen.
// Example: "QQ2BBB>QEVA:QQ7GGG-9 :Meet at the harbour?{2" becomes the line
// "QQ2BBB>GG-9:Meet at the harbour?{2".
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The 80-character mail line: an 11-character header (sender, ">", as much of the addressee's
// end as fits) and 71 characters of the information field from its column 10.
std::string mail_line(const std::string& line, int colon, const std::string& sender,
                      const std::string& addressee);
// Stores a message between other stations over the oldest mail line. Acknowledgements and
// repeats of a stored text are skipped. On the "MAIL" screen the new line is shown at once.
void store_mail(Station& st, Platform& pf, const std::string& line, int colon,
                const std::string& sender, const std::string& addressee);
// The notice of the "MAIL" screen in the status field.
void show_mail_notice(Station& st, Platform& pf);

}  // namespace qeva
