/*
 * Gives each symbol code a readable name: a scan of a fixed table first, then a text built from
 * the character itself, so the result is never empty.
 */
#include "maps/symbol_names.h"

#include <string_view>

namespace qeva {

namespace {

// The name is a view of a string literal, which lives as long as the program; symbol_name copies
// it into a string of its own.
struct SymbolName {
    char code;
    std::string_view name;
};

// One row per picture that has a menu name; the codes without one are shown by their purpose.
constexpr SymbolName kNames[] = {
    {'-', "QTH"},       {'y', "Yagi-qth"},   {'_', "Wx-rept"},   {'W', "NWS"},
    {'#', "Digi"},      {'l', "Area"},       {'=', "Rail"},      {'>', "Car"},
    {'b', "Bike"},      {'v', "Van"},        {'f', "Firetrk"},   {'j', "Jeep"},
    {'a', "Amblnce"},   {'k', "Truck"},      {'P', "Police"},    {']', "Mbox"},
    {'[', "BBS"},       {'&', "Gate"},       {'}', "TcpIp"},     {'x', "Node"},
    {';', "Portable"},  {'.', "X"},          {'/', "Dot"},       {'\'', "Air"},
    {'^', "Jet"},       {'Z', "Z"},          {'O', "Balloon"},   {'X', "Helo"},
    {'Y', "Sail"},      {'s', "Pwrboat"},    {'o', "Circle"},    {')', "Hump"},
    {'u', "U"},         {'i', "IOTA"},       {'!', "Emrgncy"},   {',', "J"},
    {'+', "Kross"},     {'`', "Prtlycdy"},   {'p', "Prtlycdy"},  {'T', "Tstorm"},
    {'(', "Cloudy"},    {'t', "Tornado"},    {':', "Fire"},      {'S', "Orbiting"},
    {'\\', "DF"},       {'%', "DX cluster"}, {'z', "Z"},         {'w', "Floods"},
    {'$', "Sunny"},     {'<', "Advisry"},    {'g', "Gale"},      {'*', "Snow"},
    {'e', "Sleet"},     {'{', "Fog"},        {'Q', "Quake"},     {'r', "Ant"},
    {'U', "Bus"},       {'R', "RV"},        
    {'m', "Milepost"},  {'d', "FireDept"},   {'K', "School"},    {'h', "Hospital"},
    {'V', "VorTac"},    {'c', "DX spot"},    {'q', "Grid square"}, {'?', "Locator"},
    {'@', "Hurricane"}, {'L', "Lighthouse"}, {'N', "Buoy"},
};

}  // namespace

// Names are not unique, since '`' and 'p' share one, so a name can't be turned back into its code.
std::string symbol_name(char code) {
    for (const SymbolName& n : kNames)
        if (n.code == code) return std::string(n.name);
    // The table has no digits and none of A to J, so these ranges hide no row. Other unlisted
    // codes fall through to the last line: 'M' gives "Symbol M".
    if (code >= '0' && code <= '9') return std::string("Object ") + code;
    if (code >= 'A' && code <= 'J') return std::string("Vehicle letter ") + code;
    return std::string("Symbol ") + code;
}

}  // namespace qeva
