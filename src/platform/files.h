// The data directory and DOS-style paths inside it: "\SYSTEM\x.sys", "C:\CFIG68c.QEV", "maps\usa".
// Components are matched case-insensitively; text files are written with CR LF line ends.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/calendar.h"

namespace qeva {

// How much of a text file a reader takes: files read whole stop at a sane size, and a line
// longer than any the program uses is cut, so a huge or binary file costs little.
struct TextLimits {
    size_t max_bytes = 64u << 20;
    size_t max_line = 64u << 10;
};

class Files {
public:
    explicit Files(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // Resolves a DOS path to a Linux path inside the data directory (an absolute Linux path
    // beginning with "/" is used as it is). "\" and "/" separate folders; a leading "\" and an
    // "X:" drive both mean the data directory; a trailing "." (no extension) is dropped, as DOS
    // does. Existing components are found case-insensitively; missing ones keep the case given.
    // Throws QevaError BadFileName (bad name) for an empty name, a ".." component, control characters or
    // characters DOS does not allow in names.
    std::filesystem::path resolve(const std::string& dos_path) const;
    bool exists(const std::string& dos_path) const;

    // Reads every line of a text file (CR LF or LF; a last line without an end counts). Throws
    // QevaError FileNotFound when the file is missing, PathNotFound when a folder on the path is missing.
    std::vector<std::string> read_lines(const std::string& dos_path) const;
    std::string read_all(const std::string& dos_path) const;
    // The same within limits: reads no more than limits.max_bytes and cuts longer lines at
    // limits.max_line; *cut (when given) tells whether anything was left out, *line_cut
    // whether it was only the ends of lines (the whole file was read).
    std::vector<std::string> read_lines(const std::string& dos_path, const TextLimits& limits,
                                        bool* cut = nullptr, bool* line_cut = nullptr) const;
    std::string read_all(const std::string& dos_path, size_t max_bytes, bool* cut = nullptr) const;
    // The first max_bytes of a file at most (read_all's errors), so that a huge file or a
    // device that never ends cannot fill the memory: a result of max_bytes may be cut.
    std::string read_prefix(const std::string& dos_path, size_t max_bytes) const;
    // Writes the whole file by atomic replace (temporary file in the same folder, flushed to
    // disk, then renamed over the old one), lines ended with CR LF. Throws QevaError PathNotFound for a
    // missing folder, DeviceIO on a write failure; either way the old file stays as it was.
    void write_lines(const std::string& dos_path, const std::vector<std::string>& lines) const;
    void write_all(const std::string& dos_path, const std::string& bytes) const;
    // Appends lines (CR LF) to a file, creating it when missing.
    void append_lines(const std::string& dos_path, const std::vector<std::string>& lines) const;
    // Adds bytes to the end of a file (made when missing), after a line end when the file's last
    // line has none, and flushes them to disk. A failed write cuts the file back to its old
    // length, so a log never keeps half of what was added: DeviceIO then (PathNotFound for a
    // missing folder). The cost does not grow with the file, unlike a rewrite.
    void append_all(const std::string& dos_path, const std::string& bytes) const;
    // Makes a folder inside an existing one; nothing happens when it is there. Throws
    // PathNotFound when the folder above is missing, DeviceIO when it cannot be made.
    void make_folder(const std::string& dos_path) const;
    // Throws FileNotFound when the file is missing, PathNotFound when its folder is.
    void remove(const std::string& dos_path) const;
    // Gives a file a new name in the same data directory, flushed to disk; a file of the new name
    // is replaced. Throws as remove does, DeviceIO when the rename fails.
    void rename(const std::string& dos_from, const std::string& dos_to) const;

    // When the file was last written, as a local date and time (UTC with utc set); none for a
    // missing file.
    std::optional<DateTime> modified(const std::string& dos_path, bool utc) const;

    // Names of the entries matching a DOS pattern such as "BAKS\*.*" or "MAPS\*.MAP", sorted
    // without regard to case. A missing folder throws PathNotFound.
    std::vector<std::string> list(const std::string& dos_pattern) const;
    // The same laid out as a DOS wide listing: lines of up to 80 columns, names in 16-column
    // cells (five to a line), folders in brackets; "File not found" when nothing matches.
    std::vector<std::string> listing_lines(const std::string& dos_pattern) const;

private:
    struct Entry {
        std::string name;
        bool folder;
    };
    std::vector<Entry> entries(const std::string& dos_pattern) const;
    std::filesystem::path root_;
};

}  // namespace qeva
