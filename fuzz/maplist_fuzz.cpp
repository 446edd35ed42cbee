// Arbitrary bytes as a map list and the map files it names: "####" lines split the input into
// the list, then the files for its first two entries (plain or compressed, as their header
// says). The start map is loaded and drawn, so that the projection meets whatever numbers the
// files hold.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/error_handler.h"
#include "util/errors.h"
#include "core/station.h"
#include "maps/map_draw.h"
#include "maps/map_files.h"
#include "maps/map_list.h"
#include "fuzz_platform.h"
#include "util/text.h"

namespace {

// The input's parts, split at "####" lines; each part is a list of lines.
std::vector<std::vector<std::string>> split_parts(const std::string& bytes) {
    std::vector<std::vector<std::string>> parts(1);
    std::string cur;
    auto end_line = [&] {
        if (!cur.empty() && cur.back() == '\r') cur.pop_back();
        if (cur == "####" && parts.size() < 3)
            parts.emplace_back();
        else
            parts.back().push_back(cur);
        cur.clear();
    };
    for (char c : bytes) {
        if (c == '\n')
            end_line();
        else
            cur += c;
    }
    if (!cur.empty()) end_line();
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static auto* fake = new qeva::fuzz::FuzzPlatform(qeva::fuzz::make_data_dir("maplist"));
    fake->reset();
    fake->screen.set_mode((data[0] & 1) ? qeva::ScreenMode::Cga200x16 : qeva::ScreenMode::Ega350x16);
    std::error_code ec;
    std::filesystem::remove_all(fake->dir / "MAPS", ec);
    std::filesystem::create_directories(fake->dir / "MAPS");

    const auto parts = split_parts(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    auto st = std::make_unique<qeva::Station>();
    st->settings.map_list = "MAPLIST.TST";
    st->loop.second_page = 0;
    if (data[0] & 2) {
        // A view of the configuration's own instead of the list's default.
        st->settings.view_lat = static_cast<float>(data[0] >> 2) - 20;
        st->settings.view_lon = 76.5f;
        st->settings.view_range = static_cast<float>(1 << (data[0] >> 4));
    }

    try {
        fake->files.write_lines(st->settings.map_list, parts[0]);
        qeva::MapList names;
        qeva::parse_map_list(parts[0], names);
        for (size_t i = 1; i < parts.size() && static_cast<int>(i) <= names.last_entry; ++i) {
            const std::string name = qeva::rtrim(names.entries[i].name);
            if (!name.empty()) fake->files.write_lines(qeva::map_path(name), parts[i]);
        }
    } catch (const qeva::QevaError&) {
        // A name the data directory cannot hold: the program would fail to open it just so.
    }

    try {
        qeva::guarded(*st, fake->pf, [&] { qeva::load_start_map(*st, fake->pf); });
        qeva::guarded(*st, fake->pf, [&] { qeva::redraw_map(*st, fake->pf); });
    } catch (const qeva::FatalError&) {
        // No list and no view: the program ends with a message, which is sound.
    }
    return 0;
}
