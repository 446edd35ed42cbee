#include "storage/log_files.h"

#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kWarningColour = 12;

}  // namespace

bool replace_file_reported(Station& st, Platform& pf, const std::string& path,
                           const std::string& bytes) {
    st.loop.current_file = path;
    try {
        pf.files.write_all(path, bytes);
        return true;
    } catch (const QevaError& e) {
        // A full disk or a missing folder is not worth a retry: the operator hears and reads
        // why, and the program carries on with its tables as they were.
        Resume r = handle_error(st, pf, e);
        if (r == Resume::Fatal) fatal_error(st, pf, e.number());
        show_message(st, pf, "NOT SAVED! " + std::string(e.what()), kWarningColour);
        return false;
    }
}

bool write_log_file(Station& st, Platform& pf, const std::string& path,
                    const std::vector<std::string>& lines) {
    std::string bytes = join_crlf(lines);
    // Two files in one minute share a name: the earlier one is kept in front.
    if (pf.files.exists(path)) {
        std::string old;
        if (!guarded(st, pf, [&] { old = pf.files.read_all(path); })) return false;
        if (!old.empty() && old.back() != '\n') old += "\r\n";
        bytes = old + bytes;
    }
    return replace_file_reported(st, pf, path, bytes);
}

}  // namespace qeva
