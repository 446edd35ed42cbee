/*
 * Locates the data directory and the data set that belongs to a program, and fills the first from
 * the second. A caller normally takes a path from default_data_dir, passes own_executable to
 * find_data_set, and hands both results to fill_data_dir. That makes the directory, tests that it
 * can be written and then walks the data set recursively with fill. One FillResult is passed down
 * the whole walk, so after a failure it still lists what had been added up to then.
 */
#include "platform/data_set.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace qeva {

namespace fs = std::filesystem;

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The entry of `folder` named `name` in any case, or folder / name when there is none.
fs::path existing_or_new(const fs::path& folder, const fs::path& name) {
    // A folder that cannot be read gives the same answer as one without a match, folder / name, so
    // the error surfaces when that path is used.
    std::error_code ec;
    const std::string want = lower(name.string());
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (lower(it->path().filename().string()) == want) return it->path();
    return folder / name;
}

// Copies what `from` has and `to` lacks; false with the reason on the first failure.
bool fill(const fs::path& from, const fs::path& to, const std::string& rel, FillResult& r) {
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    // Opening the folder and stepping through it report through the same ec, so one test after the
    // loop covers both.
    if (ec) {
        r.error = "cannot read " + from.string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the order of copying and of r.added
    // repeatable.
    std::sort(entries.begin(), entries.end());
    for (const fs::path& src : entries) {
        const fs::path name = src.filename();
        const fs::path dst = existing_or_new(to, name);
        const std::string here = rel + name.string();
        if (fs::is_directory(src, ec)) {
            if (!fs::exists(dst, ec)) {
                if (!fs::create_directory(dst, ec)) {
                    r.error = "cannot create " + dst.string() + ": " + ec.message();
                    return false;
                }
                r.added.push_back(here + "/");
            } else if (!fs::is_directory(dst, ec)) {
                continue;  // a file where the set has a folder: the operator's, left alone
            }
            if (!fill(src, dst, here + "/", r)) return false;
        } else if (!fs::exists(dst, ec)) {
            // skip_existing keeps a file that turns up between the check above and the copy from
            // being overwritten.
            if (!fs::copy_file(src, dst, fs::copy_options::skip_existing, ec) || ec) {
                r.error = "cannot write " + dst.string() + ": " + ec.message();
                return false;
            }
            r.added.push_back(here);
        }
    }
    return true;
}

}  // namespace

fs::path default_data_dir() {
    // A variable that is set but empty counts as unset.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "qeva";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/qeva";
    return {};
}

fs::path own_executable() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

fs::path find_data_set(const fs::path& exe) {
    if (exe.empty()) return {};
    const fs::path dir = exe.parent_path();
    std::error_code ec;
    // For /opt/q/bin/qeva this tries /opt/q/bin/share/qeva, then /opt/q/share/qeva. The SYSTEM
    // folder inside is what marks a data set, so a bare share/qeva is passed over.
    for (const fs::path& p : {dir / "share" / "qeva", dir.parent_path() / "share" / "qeva"})
        if (fs::is_directory(p / "SYSTEM", ec)) return p;
    return {};
}

FillResult fill_data_dir(const fs::path& dir, const fs::path& data_set) {
    FillResult r;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (!fs::create_directories(dir, ec)) {
            r.ok = false;
            r.error = "cannot create the data directory " + dir.string() + ": " + ec.message();
            return r;
        }
    }
    // Tested even when there is nothing to copy, so an unwritable directory is reported here.
    if (::access(dir.c_str(), W_OK) != 0) {
        r.ok = false;
        r.error = "the data directory " + dir.string() + " cannot be written";
        return r;
    }
    if (!data_set.empty()) r.ok = fill(data_set, dir, "", r);
    return r;
}

}  // namespace qeva
