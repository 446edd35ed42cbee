/*
 * DOS-style names are mapped onto folders under a root path, and the file work is then done with
 * POSIX calls. Names go through resolve(), which finds existing entries without regard to case and
 * still gives a usable path for a file yet to be made. Failures come out as QevaError codes that
 * separate a bad name, a missing folder, a missing file and a device error. Whole-file saves go
 * through a temporary file and a rename, while appends work on the file in place. Directory
 * contents are not cached, so each call looks at the disk afresh.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "util/errors.h"
#include "platform/dos_names.h"
#include "util/text.h"

namespace fs = std::filesystem;

namespace qeva {

namespace {

bool has_control(const std::string& s) {
    for (char ch : s) {
        // Without the cast, bytes from 128 up would be negative where char is signed and would
        // count as control characters.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127) return true;
    }
    return false;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The drive letter is dropped, not looked up, so "C:\SYSTEM" and "D:\SYSTEM" lead to the same
// folder.
std::string drop_drive(const std::string& s) {
    if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':')
        return s.substr(2);
    return s;
}

// "CFIG68c." is "CFIG68c" to DOS.
std::string drop_final_dot(std::string name) {
    // The size test keeps a lone "." whole. Only one dot goes: "A.." becomes "A.".
    if (name.size() > 1 && name.back() == '.' && name != "..") name.pop_back();
    return name;
}

bool folder_exists(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// PathNotFound when the folder that should hold p is missing, FileNotFound otherwise.
[[noreturn]] void missing(const std::string& dos, const fs::path& p) {
    if (!folder_exists(p.parent_path())) raise(ErrorCode::PathNotFound, dos + ": path not found");
    raise(ErrorCode::FileNotFound, dos + ": file not found");
}

// Flushes a folder's entries (a renamed or new file's name) to disk; a failure is not fatal,
// the data itself is already flushed.
void sync_folder(const fs::path& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        ::close(dfd);
    }
}

// A write may take only part of the bytes, so the loop goes on from where it stopped. A result of
// 0 counts as failure, or the loop could spin forever. After a failed write the caller must save
// errno before its next system call.
bool write_fd(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The entry of folder that DOS would take for name: the exact name, or else the first one
// (in sorted order) that differs only in case or in a final dot.
std::optional<std::string> find_entry(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link still counts as an entry. An
    // exact hit also saves reading the whole folder.
    if (fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found && !ec) return name;
    std::optional<std::string> best;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    for (const fs::directory_entry& e : it) {
        std::string n = e.path().filename().string();
        // Directory order is unspecified, so keeping the smallest name picks the same file each
        // time. Comparison is by byte, so "CFIG.DAT" wins over "cfig.dat".
        if (same_dos_name(drop_final_dot(n), name) && (!best || n < *best)) best = n;
    }
    return best;
}

}  // namespace

Files::Files(fs::path root) : root_(std::move(root)) {}

// The target need not exist. With a folder SYSTEM on disk and no such file in it,
// "c:\system\new.dat" gives SYSTEM/new.dat under the root, so the same call serves reading and
// creating.
fs::path Files::resolve(const std::string& dos) const {
    if (dos.empty()) raise(ErrorCode::BadFileName, "empty file name");
    if (has_control(dos)) raise(ErrorCode::BadFileName, "bad character in file name");
    // A leading "/" marks a Linux path, used as it stands: no root, no case matching, no component
    // checks. A leading "\" stays under the root.
    if (dos[0] == '/') return fs::path(dos);
    std::string rest = drop_drive(dos);
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        // Leading, doubled and trailing separators produce empty parts, which are skipped.
        if (part.empty() || part == ".") {
            part.clear();
            return;
        }
        if (part == "..") raise(ErrorCode::BadFileName, dos + ": \"..\" is not allowed");
        // The component check has to come after the dot is dropped: "..." passes the test above,
        // turns into ".." here and is then refused.
        std::string name = drop_final_dot(part);
        if (!valid_dos_component(name)) raise(ErrorCode::BadFileName, dos + ": bad file name");
        parts.push_back(name);
        part.clear();
    };
    for (char c : rest) {
        if (is_separator(c)) flush();
        else part += c;
    }
    // The last component has no separator after it, so it is still pending when the loop ends.
    flush();

    fs::path cur = root_;
    // After the first component that is not on disk, nothing below it can exist, so the remaining
    // parts are added as typed without a search.
    bool found = true;
    for (const std::string& p : parts) {
        std::optional<std::string> hit;
        if (found) hit = find_entry(cur, p);
        found = hit.has_value();
        cur /= found ? *hit : p;
    }
    return cur;
}

bool Files::exists(const std::string& dos) const {
    // A name that resolve() refuses counts as not existing, so callers need not catch anything for
    // it.
    try {
        std::error_code ec;
        return fs::exists(resolve(dos), ec);
    } catch (const QevaError&) {
        return false;
    }
}

std::string Files::read_all(const std::string& dos) const { return read_all(dos, SIZE_MAX); }

std::string Files::read_prefix(const std::string& dos, size_t max_bytes) const {
    return read_all(dos, max_bytes);
}

std::string Files::read_all(const std::string& dos, size_t max_bytes, bool* cut) const {
    if (cut) *cut = false;
    fs::path p = resolve(dos);
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) missing(dos, p);
        raise(ErrorCode::DeviceIO, dos + ": " + std::strerror(errno));
    }
    struct stat st {};
    // Opening a folder read-only succeeds on Linux and only the read would fail, so folders are
    // caught here.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        raise(ErrorCode::FileNotFound, dos + ": is a folder");
    }
    std::string out;
    char buf[65536];
    while (true) {
        size_t want = sizeof buf;
        // Since out never grows past max_bytes, the subtraction cannot wrap, and SIZE_MAX works as
        // "no limit". A limit of 100000 asks for 65536 bytes, then at most 34464.
        if (max_bytes - out.size() < want) want = max_bytes - out.size();
        // At the limit, one more byte is tried: a file exactly as long as the limit is complete,
        // and only a longer one sets cut.
        if (want == 0) {
            char probe;
            ssize_t more = ::read(fd, &probe, 1);
            if (more > 0 && cut) *cut = true;
            break;
        }
        ssize_t n = ::read(fd, buf, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close() may change errno, so it is saved first.
            int err = errno;
            ::close(fd);
            raise(ErrorCode::DeviceIO, dos + ": " + std::strerror(err));
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

std::vector<std::string> Files::read_lines(const std::string& dos) const {
    return read_lines(dos, TextLimits{SIZE_MAX, SIZE_MAX});
}

std::vector<std::string> Files::read_lines(const std::string& dos, const TextLimits& limits,
                                           bool* cut, bool* line_cut) const {
    bool short_read = false;
    std::string all = read_all(dos, limits.max_bytes, &short_read);
    if (!all.empty() && all.back() == '\x1a') all.pop_back();  // DOS end-of-file mark
    std::vector<std::string> lines;
    bool long_line = false;
    size_t start = 0;
    // A newline ends a line and does not start another: "A\r\nB\r\n" gives two lines, "A\n\nB"
    // gives three with an empty one between. A last line without a newline still counts.
    while (start < all.size()) {
        size_t nl = all.find('\n', start);
        size_t end = nl == std::string::npos ? all.size() : nl;
        size_t stop = end;
        // Only one carriage return is removed, and the guard stops an empty line from looking at
        // the byte before it.
        if (stop > start && all[stop - 1] == '\r') --stop;
        size_t len = stop - start;
        // The tail of an overlong line is dropped, not carried into the next one.
        if (len > limits.max_line) {
            len = limits.max_line;
            long_line = true;
        }
        lines.push_back(all.substr(start, len));
        start = end + 1;
    }
    // cut reports either kind of loss; line_cut is set only when the file was read whole, so the
    // caller can tell shortened lines from a missing end of file.
    if (cut) *cut = short_read || long_line;
    if (line_cut) *line_cut = long_line && !short_read;
    return lines;
}

void Files::write_lines(const std::string& dos, const std::vector<std::string>& lines) const {
    write_all(dos, join_crlf(lines));
}

// The bytes are written to a temporary file, flushed, and renamed over the target. The flush must
// precede the rename, or a power cut could leave the new name on unwritten data. The temporary
// file lies in the target's own folder because rename cannot cross file systems.
void Files::write_all(const std::string& dos, const std::string& bytes) const {
    fs::path p = resolve(dos);
    fs::path folder = p.parent_path();
    if (!folder_exists(folder)) raise(ErrorCode::PathNotFound, dos + ": path not found");
    if (folder_exists(p)) raise(ErrorCode::DeviceIO, dos + ": is a folder");
    // One fixed temporary name per target: a save cut off by a crash or a power cut leaves at
    // most this one hidden file, and the next save of the same file reuses and renames it.
    std::string tmpl = (folder / ("." + p.filename().string() + ".tmp")).string();
    // Leftovers of an interrupted save are truncated here, and O_NOFOLLOW makes the open fail if
    // the temporary name is a symbolic link.
    int fd = ::open(tmpl.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) raise(ErrorCode::DeviceIO, dos + ": cannot create: " + std::strerror(errno));
    struct stat old {};
    // The rename puts a new file in place of the old one, so the old permission bits are copied
    // over; a file that did not exist gets 0644.
    fchmod(fd, ::stat(p.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    bool ok = write_fd(fd, bytes);
    int err = ok ? 0 : (errno ? errno : EIO);
    if (ok && fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // close() can report a late write error, so it has to succeed before the rename. An earlier
    // error is kept in preference to this one.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(tmpl.c_str(), p.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    // Until the rename succeeds the target is untouched, so a failed save leaves the old contents.
    if (!ok) {
        ::unlink(tmpl.c_str());
        raise(ErrorCode::DeviceIO, dos + ": write failed: " + std::strerror(err));
    }
    sync_folder(folder);
}

void Files::append_lines(const std::string& dos, const std::vector<std::string>& lines) const {
    fs::path p = resolve(dos);
    if (!folder_exists(p.parent_path())) raise(ErrorCode::PathNotFound, dos + ": path not found");
    // A missing file is created, but a missing folder was already refused above.
    int fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) raise(ErrorCode::DeviceIO, dos + ": " + std::strerror(errno));
    bool ok = write_fd(fd, join_crlf(lines));
    int err = errno;
    ::close(fd);
    if (!ok) raise(ErrorCode::DeviceIO, dos + ": write failed: " + std::strerror(err));
}

// Adds bytes in place and flushes them, starting on a fresh line. The old size is noted first so
// that a failed append can be undone.
void Files::append_all(const std::string& dos, const std::string& bytes) const {
    fs::path p = resolve(dos);
    fs::path folder = p.parent_path();
    if (!folder_exists(folder)) raise(ErrorCode::PathNotFound, dos + ": path not found");
    if (folder_exists(p)) raise(ErrorCode::DeviceIO, dos + ": is a folder");
    // Read access is needed as well, for looking at the last byte.
    int fd = ::open(p.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) raise(ErrorCode::DeviceIO, dos + ": cannot open: " + std::strerror(errno));
    struct stat before {};
    bool ok = fstat(fd, &before) == 0;
    int err = ok ? 0 : errno;
    const off_t old_size = ok ? before.st_size : 0;
    // Starting from a newline means an empty or new file gets no line break put before its first
    // text.
    char last = '\n';
    if (ok && old_size > 0 && ::pread(fd, &last, 1, old_size - 1) != 1) {
        ok = false;
        err = errno ? errno : EIO;
    }
    if (ok) {
        // If the file does not end in a newline, one is supplied first: "73" followed by "CQ\r\n"
        // becomes "73\r\nCQ\r\n", not "73CQ".
        ok = write_fd(fd, last == '\n' ? bytes : "\r\n" + bytes) && fsync(fd) == 0;
        if (!ok) {
            // Saved before the truncation below, which may set errno itself.
            err = errno ? errno : EIO;
            // What did get written is taken back: the file ends where it ended before.
            if (ftruncate(fd, old_size) == 0) fsync(fd);
        }
    }
    ::close(fd);
    if (!ok) raise(ErrorCode::DeviceIO, dos + ": write failed: " + std::strerror(err));
    if (old_size == 0) sync_folder(folder);  // a new file's name is on disk too
}

void Files::make_folder(const std::string& dos) const {
    fs::path p = resolve(dos);
    if (folder_exists(p)) return;
    if (!folder_exists(p.parent_path())) raise(ErrorCode::PathNotFound, dos + ": path not found");
    // If something else made the folder between the check and this call, mkdir fails but the
    // folder is there, which counts as success.
    if (::mkdir(p.c_str(), 0755) != 0 && !folder_exists(p))
        raise(ErrorCode::DeviceIO, dos + ": cannot make the folder: " + std::strerror(errno));
}

void Files::remove(const std::string& dos) const {
    fs::path p = resolve(dos);
    std::error_code ec;
    // Looking at the link itself lets a dangling link be removed; unlink then takes the link and
    // not what it points to.
    if (fs::symlink_status(p, ec).type() == fs::file_type::not_found) missing(dos, p);
    if (folder_exists(p)) raise(ErrorCode::DeviceIO, dos + ": is a folder");
    if (::unlink(p.c_str()) != 0) raise(ErrorCode::DeviceIO, dos + ": " + std::strerror(errno));
}

void Files::rename(const std::string& dos_from, const std::string& dos_to) const {
    fs::path from = resolve(dos_from);
    fs::path to = resolve(dos_to);
    std::error_code ec;
    if (fs::symlink_status(from, ec).type() == fs::file_type::not_found) missing(dos_from, from);
    if (folder_exists(from)) raise(ErrorCode::DeviceIO, dos_from + ": is a folder");
    // A file already at the target is replaced. As resolve() matched the target without regard to
    // case, "LOG.OLD" replaces an existing "log.old" and keeps that spelling.
    if (std::rename(from.c_str(), to.c_str()) != 0)
        raise(ErrorCode::DeviceIO, dos_from + ": " + std::strerror(errno));
    sync_folder(to.parent_path());
}

std::vector<Files::Entry> Files::entries(const std::string& dos_pattern) const {
    if (has_control(dos_pattern)) raise(ErrorCode::BadFileName, "bad character in file name");
    std::string folder_text, pattern;
    bool linux_path = !dos_pattern.empty() && dos_pattern[0] == '/';
    std::string rest = linux_path ? dos_pattern : drop_drive(dos_pattern);
    // In a Linux path a backslash is an ordinary character, so only "/" divides it.
    size_t cut = linux_path ? rest.rfind('/') : rest.find_last_of("\\/");
    if (cut == std::string::npos) {
        pattern = rest;
    } else {
        // The separator stays with the folder part, so "/x*" searches "/" and not an empty path.
        // "C:\SYSTEM\*.HLP" splits into "\SYSTEM\" and "*.HLP".
        folder_text = rest.substr(0, cut + 1);
        pattern = rest.substr(cut + 1);
    }
    // "SYSTEM\" therefore lists the folder's contents, while "SYSTEM" alone is a pattern that
    // matches the folder's own entry.
    if (pattern.empty()) pattern = "*.*";
    fs::path folder;
    // Separators alone, or no folder text, mean the root; that case is kept from resolve(), which
    // raises on an empty name.
    if (linux_path) folder = folder_text;
    else if (folder_text.find_first_not_of("\\/") == std::string::npos) folder = root_;
    else folder = resolve(folder_text);
    if (!folder_exists(folder)) raise(ErrorCode::PathNotFound, dos_pattern + ": path not found");

    std::vector<Entry> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        std::string n = e.path().filename().string();
        if (n.empty() || n[0] == '.') continue;  // not DOS names (and our temporary files)
        if (!dos_wildcard_match(pattern, n)) continue;
        // With an error code given, an entry that cannot be examined is listed as a plain file
        // instead of throwing.
        std::error_code ec2;
        out.push_back(Entry{n, e.is_directory(ec2)});
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        // Names that differ only in case compare equal here, so their exact spelling decides and
        // the order stays fixed.
        std::string ua = ucase(a.name), ub = ucase(b.name);
        return ua != ub ? ua < ub : a.name < b.name;
    });
    return out;
}

std::optional<DateTime> Files::modified(const std::string& dos_path, bool utc) const {
    struct stat info;
    // A missing file gives nothing, but a malformed name still raises from resolve().
    if (::stat(resolve(dos_path).c_str(), &info) != 0) return std::nullopt;
    std::tm t{};
    if (!(utc ? ::gmtime_r(&info.st_mtime, &t) : ::localtime_r(&info.st_mtime, &t)))
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::vector<std::string> Files::list(const std::string& dos_pattern) const {
    std::vector<std::string> names;
    for (const Entry& e : entries(dos_pattern)) names.push_back(e.name);
    return names;
}

std::vector<std::string> Files::listing_lines(const std::string& dos_pattern) const {
    constexpr int kCell = 16, kWidth = 80;
    std::vector<std::string> lines;
    std::string line;
    for (const Entry& e : entries(dos_pattern)) {
        std::string shown = e.folder ? "[" + e.name + "]" : e.name;
        // A long name takes as many cells as it needs.
        int cells = (length(shown) + 1 + kCell - 1) / kCell;
        // The cell count leaves at least one blank after a name: 15 characters fit one cell, 16
        // take two. A name of 80 would need six cells, so it is cut to 79 and fills the row's
        // five.
        if (cells * kCell > kWidth) {
            shown = left(shown, kWidth - 1);
            cells = kWidth / kCell;
        }
        if (length(line) + cells * kCell > kWidth) {
            lines.push_back(rtrim(line));
            line.clear();
        }
        // The padding stays on until the line is finished, so the next name starts on a cell
        // boundary.
        line += pad(shown, cells * kCell);
    }
    if (!line.empty()) lines.push_back(rtrim(line));
    // No match still yields one line to show; a missing folder has already raised in entries().
    if (lines.empty()) lines.push_back("File not found");
    return lines;
}

}  // namespace qeva
