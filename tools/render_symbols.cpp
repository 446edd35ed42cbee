// render_symbols: writes the symbol chart and a busy demo map as PNG pictures.
//
//   render_symbols OUTDIR [DATADIR]
//
// OUTDIR receives symbol-chart.png and demo-map.png. With DATADIR (a data directory with a map
// list and maps, see scripts/build-maps) the demo stations are drawn over its map; without it
// over an empty map page.
#include <iostream>
#include <string>
#include <vector>

#include "core/error_handler.h"
#include "core/station.h"
#include "maps/map_draw.h"
#include "maps/map_files.h"
#include "maps/map_hooks.h"
#include "maps/station_plot.h"
#include "maps/symbol_chart.h"
#include "platform/fake_machine.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "util/text.h"

using namespace qeva;

namespace {

// One simulated machine with its own station state, so each picture starts from fresh data. The
// references point into the machine member, which is declared first because members are
// initialised in declaration order. A copied Rig would keep references into the machine of the
// original.
struct Rig {
    FakeMachine machine;
    Platform& pf = machine.pf;
    Screen& screen = machine.screen;
    Station st;
    explicit Rig(const std::string& dir) : machine(dir) {}
};

// A station record: call, receipt time, report stamp, position, symbol and the rest.
std::string record(const std::string& call, const std::string& received, const std::string& stamp,
                   const std::string& lat, char table, const std::string& lon, char symbol,
                   const std::string& rest) {
    // The fields sit at fixed columns. With a call of at most 10 characters, the receipt time
    // starts at offset 10, the 8-character stamp at 17, the latitude at 25, the table character at
    // 33, the longitude at 34, the symbol at 43 and the rest at 44. A field of another length
    // shifts everything after it.
    return pad(pad(call, 10) + received + " " + stamp + lat + table + lon + symbol + rest, 80);
}

// Stations around the view centre 39N 76.5W at range 32: every kind of report and age.
std::vector<std::string> demo_stations() {
    // Positions are degrees and minutes run together: 07630.00W is 76 degrees 30 minutes, or 76.5,
    // so the first station lies exactly on the view centre. The northernmost, 3927.00N, is 27
    // minutes or about 31 statute miles away.
    return {
        record("QQ3OWN", "211155", "@211155/", "3900.00N", '/', "07630.00W", '-', "PHG5130/ home"),
        record("QQ3CAR-9", "211158", "@211158/", "3905.20N", '/', "07636.40W", '>', "090/030/ mobile"),
        record("QQ3VAN", "211150", "@211150/", "3853.10N", '/', "07619.00W", 'v', "225/045/ van"),
        record("QQ2JET", "211159", "@211159/", "3914.00N", '/', "07641.00W", '^', "045/350/ jet"),
        record("QQ2AIR", "211159", "@211159/", "3846.00N", '/', "07645.00W", '\'', "300/110/ cessna"),
        record("QQ3WX", "211157", "@211157/", "3910.00N", '/', "07618.00W", '_', "180/010g015t045"),
        record("QQ3OLDWX", "210855", "@210855/", "3850.00N", '/', "07637.00W", '_', "000/000t040"),
        record("QQ3DIGI", "211145", "!******/", "3918.00N", '/', "07628.00W", '#', "WIDE digi"),
        record("EOCTENT", "211140", "*211140/", "3857.00N", '/', "07624.00W", ';', " shelter"),
        record("HOSPITAL", "211140", "+211140/", "3902.50N", '/', "07613.00W", 'h', " own object"),
        record("DEADOBJ", "211100", "-211100/", "3844.00N", '/', "07627.00W", 'K', " killed"),
        record("QQ3BOAT", "211156", "@211156/", "3912.00N", '/', "07608.00W", 'Y', "135/005/ sail"),
        record("QQ3BUS", "211156", "@211156/", "3856.00N", '/', "07643.00W", 'U', "000/000/ bus"),
        record("QQ3FIRE", "211154", "@211154/", "3908.00N", '/', "07648.00W", 'f', "270/020/"),
        record("QQ3BAL", "211153", "@211153/", "3920.00N", '/', "07620.00W", 'O', "balloon"),
        record("STORM", "211150", "*211150/", "3849.00N", '/', "07612.00W", 'T', " tstorm"),
        record("RAIN", "211150", "*211150/", "3923.00N", '/', "07640.00W", '`', " cloudy"),
        record("AREA1", "211150", "*211150/", "3915.00N", '/', "07655.00W", 'l', "308/410/ area"),
        record("QQ3DF", "211150", "@211150/", "3841.00N", '/', "07652.00W", '\\', "000/000/090/808"),
        record("QQ3-7", "211150", "@211150/", "3904.00N", '/', "07604.00W", '7', " seven"),
        record("QQ3-C", "211150", "@211150/", "3847.00N", '/', "07634.00W", 'C', " letter"),
        record("QQ3HELO", "211159", "@211159/", "3919.00N", '/', "07650.00W", 'X', "160/080/"),
        record("ZONE", "211150", "*211150/", "3838.00N", '/', "07622.00W", 'l', "005/910/ zone"),
        record("ROUTE", "211150", "*211150/", "3836.00N", '/', "07638.00W", 'l', "1401430 {003}"),
        record("MP42", "211150", "*211150/", "3926.00N", '/', "07630.00W", 'm', " {42} mile"),
        record("QQ3HAM", "211150", "@211150/", "3927.00N", '/', "07611.00W", 'y', " yagi"),
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: render_symbols OUTDIR [DATADIR]\n";
        return 2;
    }
    const std::string out = argv[1];
    {
        // The inner scope destroys the chart's machine and station before the demo map gets its
        // own.
        Rig r(out);
        show_symbol_chart(r.st, r.pf);
        r.screen.write_png(r.screen.draw_page(), out + "/symbol-chart.png");
    }
    // Without DATADIR the machine runs on the output directory, and no map is loaded from it.
    Rig r(argc > 2 ? argv[2] : out);
    Station& st = r.st;
    // A fixed clock reading keeps the ages the same on every run: against 211200, a record
    // received at 211155 is five minutes old and one at 210855 is over three hours old.
    st.tables.receipt_time = "211200 ";
    st.settings.view_lat = 39, st.settings.view_lon = 76.5, st.settings.view_range = 32;
    // The map's own centre and range are set too, because the path without a map plots stations
    // without calling load_start_map.
    st.maps.centre_lat = 39, st.maps.centre_lon = 76.5, st.maps.range = 32;
    std::vector<std::string> recs = demo_stations();
    for (size_t i = 0; i < recs.size(); ++i) st.tables.stations[i] = recs[i];
    // The count holds the index of the last record, so 26 records give 25. The list must not be
    // empty, as the unsigned size minus one would wrap.
    st.tables.count = static_cast<float>(recs.size() - 1);
    bool drawn = false;
    if (argc > 2) {
        try {
            load_start_map(st, r.pf);
            // Set again after loading, so that the redraw uses the demo view whatever view the
            // load chose.
            st.maps.centre_lat = 39, st.maps.centre_lon = 76.5, st.maps.range = 32;
            redraw_map(st, r.pf);
            // Reached only when both loading and drawing succeed; a FatalError from either leads
            // to the empty map below, and the program still returns 0.
            drawn = true;
        } catch (const FatalError&) {
            std::cerr << "render_symbols: no map in " << argv[2] << "; drawing an empty map\n";
        }
    }
    if (!drawn) {
        r.screen.set_pages(1, 1);
        // Wipes what an interrupted redraw may have left before the stations are plotted.
        r.screen.clear();
        plot_all_stations(st, r.pf);
    }
    r.screen.write_png(r.screen.draw_page(), out + "/demo-map.png");
    std::cerr << out << "/symbol-chart.png, " << out << "/demo-map.png written\n";
    return 0;
}
