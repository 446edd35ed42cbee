// File names of the backup dialogues: typed names, the BAKS folder, the frequency shorthand.
#pragma once
#include <string>
#include <string_view>

namespace qeva {

// Upper-cases a typed name and appends ".BK" when it has no "." from column dot_from on.
std::string typed_backup_name(std::string_view answer, int dot_from);
// A name without a drive ("X:"), a leading "\" or ".." goes into `folder` ("BAKS").
std::string placed_name(std::string_view name, std::string_view folder = "BAKS");
// The reload answer: "B" is BACKUP.BK; all digits are a frequency ("1479" -> "FREQ1479.BK" on
// VHF, "14105" -> "HF14105.BK" on HF); ".BK" appended when there is no "." from column 2 on.
std::string reload_name(std::string_view answer, bool hf);
// Names starting with FREQ or HF are remembered as the frequency file.
bool frequency_name(std::string_view name);
// "BK211432.BK" from the receipt-time text "211432 ".
std::string default_backup_name(std::string_view receipt_time);

}  // namespace qeva
