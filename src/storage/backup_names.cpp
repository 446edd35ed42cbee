/*
 * Turns what the operator types into backup file names by plain text rules, without touching the
 * disk. Columns count from 1.
 */
#include "storage/backup_names.h"

#include "util/text.h"

namespace qeva {

std::string typed_backup_name(std::string_view answer, int dot_from) {
    std::string name = ucase(answer);
    if (instr(dot_from, name, ".") == 0) name += ".BK";
    return name;
}

std::string placed_name(std::string_view name, std::string_view folder) {
    const bool drive = at(name, 2) == ':';
    if (drive || left_view(name, 1) == "\\" || left_view(name, 2) == "..") return std::string(name);
    return std::string(folder) + "\\" + std::string(name);
}

std::string reload_name(std::string_view answer, bool hf) {
    std::string name = ucase(answer);
    if (name == "B") return "BACKUP.BK";
    bool digits = !name.empty();
    for (char c : name)
        if (c < '0' || c > '9') digits = false;
    if (digits) {
        // "14105" on VHF is too long for the prefix and becomes "14105.BK".
        if (!hf && length(name) <= 4) name = "FREQ" + name;
        else if (hf && length(name) <= 6) name = "HF" + name;
    }
    // The search starts at column 2, so a leading dot is not taken for an extension: ".X" becomes
    // ".X.BK".
    if (instr(2, name, ".") == 0) name += ".BK";
    return name;
}

bool frequency_name(std::string_view name) {
    return left_view(name, 4) == "FREQ" || left_view(name, 2) == "HF";
}

std::string default_backup_name(std::string_view receipt_time) {
    return "BK" + left(receipt_time, 6) + ".BK";
}

}  // namespace qeva
