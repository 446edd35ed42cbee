// map_snapshot: draws the map of a data directory at a view and writes the map page as a PNG.
//
//   map_snapshot DIR OUT.png [LAT LON RANGE] [--cga] [--dim]
//
// Without a view the map list's default view is drawn. LAT and LON are decimal degrees,
// longitude west positive; RANGE in miles.
#include <iostream>
#include <string>

#include "core/error_handler.h"
#include "core/station.h"
#include "maps/map_draw.h"
#include "maps/map_files.h"
#include "platform/fake_machine.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "util/text.h"

using namespace qeva;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: map_snapshot DIR OUT.png [LAT LON RANGE] [--cga] [--dim]\n";
        return 2;
    }
    bool cga = false, dim = false;
    std::vector<std::string> pos;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--cga") cga = true;
        else if (a == "--dim") dim = true;
        else pos.push_back(a);
    }
    FakeMachine machine(argv[1], DateTime{}, true,
                        cga ? ScreenMode::Cga200x16 : ScreenMode::Ega350x16);
    Platform& pf = machine.pf;
    Screen& screen = machine.screen;
    Station st;
    if (cga) st.loop.display_type = "CGA", st.loop.second_page = 0;
    if (pos.size() == 3) {
        st.settings.view_lat = static_cast<float>(val(pos[0]));
        st.settings.view_lon = static_cast<float>(val(pos[1]));
        st.settings.view_range = static_cast<float>(val(pos[2]));
    }
    st.maps.features.dim = dim;
    try {
        load_start_map(st, pf);
        redraw_map(st, pf);
    } catch (const FatalError&) {
        std::cerr << "map_snapshot: no map could be drawn\n" << screen.text_row(screen.draw_page(), 25) << "\n";
        return 1;
    }
    screen.write_png(screen.draw_page(), argv[2]);
    std::cerr << argv[2] << ": map " << rtrim(st.maps.slots[st.maps.current_slot].file_name)
              << " at " << st.maps.centre_lat << " " << st.maps.centre_lon << " range "
              << st.maps.range << "\n";
    return 0;
}
