#include "storage/log_files.h"

#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kWarningColour = 12;

// Runs one write of the file at path; a failure goes to the central handler and shows its reason.
template <typename Write>
bool write_reported(Station& st, Platform& pf, const std::string& path, Write write) {
    st.loop.current_file = path;
    try {
        write();
        st.storage.save_failure.clear();
        return true;
    } catch (const QevaError& e) {
        st.storage.save_failure = e.what();
        // A full disk or a missing folder is not worth a retry: the operator hears and reads
        // why, and the program carries on with its tables as they were.
        Resume r = handle_error(st, pf, e);
        if (r == Resume::Fatal) fatal_error(st, pf, e.number());
        show_message(st, pf, "NOT SAVED! " + std::string(e.what()), kWarningColour);
        return false;
    }
}

}  // namespace

bool replace_file_reported(Station& st, Platform& pf, const std::string& path,
                           const std::string& bytes) {
    return write_reported(st, pf, path, [&] { pf.files.write_all(path, bytes); });
}

bool write_log_file(Station& st, Platform& pf, const std::string& path,
                    const std::vector<std::string>& lines) {
    return write_log_text(st, pf, path, join_crlf(lines));
}

bool write_log_text(Station& st, Platform& pf, const std::string& path, const std::string& text) {
    // Two files in one minute share a name: the later records go after the earlier ones. An
    // append costs the same however long the minute's file has grown.
    return write_reported(st, pf, path, [&] { pf.files.append_all(path, text); });
}

}  // namespace qeva
