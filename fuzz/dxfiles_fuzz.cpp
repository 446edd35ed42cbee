// Arbitrary bytes as the prefix file or the CAP grid file: spots looked up by prefix and call
// area, the prefixes shown on the map, and the CAP overlay drawn at close and far ranges.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/error_handler.h"
#include "core/station.h"
#include "decode/prefix_lookup.h"
#include "fuzz_platform.h"
#include "maps/locator_plot.h"
#include "screens/dx_screens.h"
#include "util/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static auto* fake = new qeva::fuzz::FuzzPlatform(qeva::fuzz::make_data_dir("dxfiles", {"SYSTEM"}));
    fake->reset();
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    auto st = std::make_unique<qeva::Station>();
    st->tables.stations[0] = qeva::pad("QQ0OWN", qeva::kStationRecord);
    st->screen_name = "MAP";
    st->settings.dx_cluster = -1;
    st->maps.centre_lat = (data[0] & 2) ? 36 : 15;
    st->maps.centre_lon = (data[0] & 2) ? 105 : 0;
    st->maps.cursor_lat = 35.9f;
    st->maps.cursor_lon = 108.9f;
    if (data[0] & 1) {
        fake->files.write_all("SYSTEM\\dxcalls.dat", bytes);
        for (const char* call : {"#2", "*3", "KH6ABC", "EA7XX", "VK2ZZ", "ZZZZ", "", "0"})
            qeva::guarded(*st, fake->pf, [&] { qeva::prefix_lookup(*st, fake->pf, call); });
        st->maps.range = 8192;
        qeva::guarded(*st, fake->pf, [&] { qeva::show_dx_station_list(*st, fake->pf); });
    } else {
        fake->files.write_all("SYSTEM\\CAPGRID.dat", bytes);
        for (float range : {16.0f, 32.0f, 128.0f, 8192.0f}) {
            st->maps.range = range;
            qeva::guarded(*st, fake->pf, [&] { qeva::cap_overlay(*st, fake->pf); });
        }
    }
    return 0;
}
