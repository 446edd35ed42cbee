/*
 * Queues key presses on the fixture's fake keyboard, lets pick_symbol walk the menus with them,
 * and checks the string it returns. A walk goes one menu deeper for each key that has a sub-menu
 * and ends at a symbol, at an unmatched key or when no key comes. The last test looks menus up
 * directly by their key path.
 */
#include "maps/symbol_picker.h"

#include <gtest/gtest.h>

#include "core/station.h"
#include "maps/map_fixture.h"

namespace qeva::test {
namespace {

class SymbolPicker : public MapTest {
protected:
    std::string pick(std::initializer_list<const char*> keys) {
        for (const char* k : keys) fake.keyboard.push(k);
        return pick_symbol(st, pf);
    }
};

TEST_F(SymbolPicker, KeySequencesGiveTheirSymbols) {
    struct Case { std::vector<const char*> keys; std::string symbol; };
    const Case cases[] = {
        {{"m", "a"}, "'"},         {{"M", "V", "B"}, "U"},     {{"D"}, "\\"},
        {{"F"}, ":"},              {{"L"}, "L"},               {{"B", "Q"}, "-"},
        {{"S", "M"}, "m"},         {{"O", "A"}, "l"},          {{"O", "7"}, "7"},
        {{"P", "G"}, "&"},         {{"W", "R"}, "\""},         {{"W", "S", "T"}, "T"},
        {{"M", "V", "L", "C"}, "C"},
    };
    // The rows share one keyboard, so each walk has to use up its own keys; one left over could be
    // read by the next row's first menu.
    for (const Case& c : cases) {
        for (const char* k : c.keys) fake.keyboard.push(k);
        EXPECT_EQ(pick_symbol(st, pf), c.symbol) << c.keys.size() << " keys, first " << c.keys[0];
    }
}

TEST_F(SymbolPicker, UnmatchedKeysKeepTheAnswerAbove) {
    EXPECT_EQ(pick({"Z"}), "");          // nothing in the top menu
    EXPECT_EQ(pick({"W", "Z"}), "W");    // the weather menu keeps the NWS symbol
    EXPECT_EQ(pick({"M", "Z"}), ".");    // a sub-menu key's own "."
    // "W" alone would leave the answer "W", but "S" brings its own ".", and that later answer is
    // the one "Z" leaves standing.
    EXPECT_EQ(pick({"W", "S", "Z"}), ".");
    EXPECT_EQ(pick({"O", "X"}), ".");    // the X symbol: no sub-menu behind it
}

TEST_F(SymbolPicker, NoKeyGivesNothing) {
    EXPECT_EQ(pick_symbol(st, pf), "");  // the menu times out
}

TEST_F(SymbolPicker, MenusShowTheirPrompts) {
    fake.keyboard.push("M");
    fake.keyboard.push("V");
    fake.keyboard.push("A");
    EXPECT_EQ(pick_symbol(st, pf), "a");
    for (std::string_view path : {"", "B", "S", "O", "M", "MV", "MVL", "P", "W", "WS"}) {
        const SymbolMenu* m = symbol_menu(path);
        ASSERT_NE(m, nullptr) << path;
        // A key and its symbol are paired by position, so the two lists must be equally long.
        EXPECT_EQ(m->keys.size(), m->symbols.size()) << path;
    }
    EXPECT_EQ(symbol_menu("X"), nullptr);
}

}  // namespace
}  // namespace qeva::test
