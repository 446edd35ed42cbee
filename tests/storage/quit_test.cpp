#include "storage/quit.h"

#include <gtest/gtest.h>

#include "tnc/tnc_control.h"
#include "tnc/tnc_fixture.h"

namespace qeva::test {
namespace {

class QuitTest : public TncTest {};

TEST_F(QuitTest, HandsTheTncBackBeforeEnding) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    write_system_file("RESTORE.TNC", "My TNC settings\r\nECHO ON\r\n");
    fake.keyboard.push("\r");  // the beacon interval question: the default
    quit_command(st, pf);
    EXPECT_TRUE(st.loop.quit);
    EXPECT_EQ(sent(), "^B E 120|ECHO ON|AUTOLF ON|\n");
}

TEST_F(QuitTest, WithoutATncItOnlyEnds) {
    st.settings.tnc_in_use = 0;
    quit_command(st, pf);
    EXPECT_TRUE(st.loop.quit);
    EXPECT_FALSE(fake.keyboard.pending());
    st.loop.quit = false;
    st.settings.tnc_in_use = -1;
    st.settings.tnc_port = "NONE";
    quit_command(st, pf);
    EXPECT_TRUE(st.loop.quit);
}

}  // namespace
}  // namespace qeva::test
