/*
 * Walks a tree of command-line menus kept in one constant table and returns the symbol it ends on.
 * The keys accepted so far form a path, and that path finds the next menu, while lookup turns each
 * key into a symbol by its position. The answer is replaced only when a lookup succeeds.
 */
#include "maps/symbol_picker.h"

#include <array>

#include "core/prompt.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr std::array<SymbolMenu, 10> kMenus = {{
    {"", "SYMBOLS:  Bldings, DF, Fire, Mobiles, Objects, Packet, Special, WX", "DFLMOPSW",
     "\\:L....W"},
    {"B", "BUILDINGS:  FireDept, Hospital, Lighthouse, QTH, School, Yagi-qth", "FHLQSY",
     "dhL-Ky"},
    {"S", "SPECIAL:  Ant, Buoy, IOTA, Milepost, School, VorTac", "ABIMSV", "rNimKV"},
    {"O", "OBJECTs: 0-9, Area, Bars, Circle, Dot, Hump, J, Kross, Quake, U, X, Z",
     "0123456789ABCDHJKQUXZ", "0123456789l!o/),+Qu.z"},
    {"M", "MOBILES:  Air Balloon Helo Jet biKe Orbiting Pwrboat Rail Sail Vehicls...",
     "ABHJKOPRSV", "'OX^bSs=Y."},
    {"MV", "VEHICLES:  Amblnce, Bus, Car, Firetrk, Jeep, LETTERS, Police, RV, Truck, Van",
     "ABCFJLPRTV", "aU>fj.PRkv"},
    {"MVL", "SELECT VEHICLE LETTER between A - J", "ABCDEFGHIJ", "ABCDEFGHIJ"},
    {"P", "PACKET TYPES:  BBS, Digi, Gate, Mbox, Node, Portable, QTH, TcpIp, dXcluster",
     "BDGMNPQTX", "[#&]x;-}%"},
    {"W", "WEATHER: Cloudy slEEt Fog NWS snOw Prtlycdy Rain Storms... $unny Wx-rept",
     "CEFNOPRS$W", "(e{W*p\".$_"},
    {"WS", "STORMS:  Advisry, Emrgncy, Floods, Gale, Hurricane, torNado, Quake, Tstorm",
     "AEFGHNQT", "<!wg@tQT"},
}};

// The symbol at the key's place in the menu's key list; "" when the key is not there.
std::string lookup(const SymbolMenu& m, const std::string& key) {
    if (length(key) != 1) return "";
    // Positions count from 1, with 0 for not found: F is second in the top menu's keys and so
    // gives ":".
    int i = instr(m.keys, key);
    return i > 0 ? mid(m.symbols, i, 1) : "";
}

}  // namespace

const SymbolMenu* symbol_menu(std::string_view path) {
    for (const SymbolMenu& m : kMenus)
        if (m.path == path) return &m;
    return nullptr;
}

std::string pick_symbol(Station& st, Platform& pf) {
    const SymbolMenu* menu = symbol_menu("");
    std::string key = menu_prompt(st, pf, menu->prompt);
    // B is missing from the top menu's key list, so its sub-menu mark is supplied here; without
    // this the key would count as no match and end the pick.
    std::string answer = key == "B" ? "." : lookup(*menu, key);
    if (answer.empty()) return "";
    // The path grows by one key for each menu answered: M, V, L, C goes through "M", "MV" and
    // "MVL" and ends with the symbol "C".
    std::string path = key;
    // The top menu's W gives the weather symbol and also opens the weather menu.
    while ((menu = (answer == "." || path == "W") ? symbol_menu(path) : nullptr) != nullptr) {
        key = menu_prompt(st, pf, menu->prompt);
        std::string chosen = lookup(*menu, key);
        if (chosen.empty()) break;  // the answer of the menu above stands
        answer = chosen;
        path += key;
    }
    // A "." can also be a final answer: X in the objects menu gives it, no menu has the path "OX",
    // and so the loop ends with the cross symbol.
    return answer;
}

}  // namespace qeva
