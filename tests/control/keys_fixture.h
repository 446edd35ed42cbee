// A fresh station on the fake platform for the key and menu tests, with the screen the map
// screen and helpers that press keys the way the main loop hands them over.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

#include "control/key_dispatcher.h"
#include "core/core_fixture.h"
#include "maps/map_list.h"
#include "platform/keyboard.h"

namespace qeva::test {

class KeysTest : public ::testing::Test {
protected:
    CorePlatform fake;
    Station st;
    Platform& pf = fake.pf;

    KeysTest() {
        st.screen_name = "MAP";
        st.tables.stations[0] = std::string("QQ0OWN    211200 @211200/3900.00N/07630.00W-") +
                                std::string(35, ' ');
        // The small test map, so that the map keys have something to draw.
        namespace fs = std::filesystem;
        const fs::path maps = fs::path(QEVA_TEST_DATA) / "maps";
        fs::copy_file(maps / "MAPLIST.TST", fake.dir / "MAPLIST.USA");
        fs::copy(maps / "MAPS", fake.dir / "MAPS", fs::copy_options::recursive);
        read_map_list(st, pf, true);
    }

    // Queues the keys, then runs the dispatcher once: the first key is the command, the rest
    // answer its menus and questions.
    void press(std::initializer_list<std::string> keys) {
        for (const std::string& k : keys) fake.keyboard.push(k);
        key_dispatcher(st, pf);
    }
    void press(const std::string& key) { press({key}); }
    static std::string alt(char letter) { return keys::ext(keys::kAltScan[letter - 'A']); }
    std::string row(int r) { return fake.row(r); }
    int rows() const { return st.loop.screen_rows; }
};

}  // namespace qeva::test
