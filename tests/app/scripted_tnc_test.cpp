/*
 * Checks the scripted TNC as a small state machine fed through take(), which gets the bytes a
 * station writes and returns what the TNC sends back. It starts in converse mode, where text gets
 * no answer. Ctrl-C switches to command mode, where each line ended by a carriage return is
 * answered with a prompt until a converse command switches back.
 */
#include "app/scripted_tnc.h"

#include <gtest/gtest.h>

#include <vector>

namespace qeva::test {
namespace {

// Each case: what the station writes, one write after the other, and the TNC's answers.
TEST(ScriptedTnc, AnswersCommandModeLikeATaprTnc) {
    struct Case {
        const char* name;
        std::vector<const char*> writes;
        std::vector<const char*> answers;
        bool converse_after;
    };
    // An empty line gets the prompt without the leading carriage return. The commands that enter
    // converse mode get no answer, so "\x03K\r" yields only the prompt for its Ctrl-C. In the
    // split line the first answer also belongs to Ctrl-C; the half command waits for the rest.
    const Case cases[] = {
        {"converse at first", {"@211200/Beacon\r"}, {""}, true},
        {"attention", {"\x03"}, {"\rcmd:"}, false},
        {"a command", {"\x03", "MYCALL QQ0OWN\r"}, {"\rcmd:", "\rcmd:"}, false},
        {"an empty line", {"\x03", "\r"}, {"\rcmd:", "cmd:"}, false},
        {"conv", {"\x03", "conv\r", "text\r"}, {"\rcmd:", "", ""}, true},
        {"K", {"\x03K\r"}, {"\rcmd:"}, true},
        {"CONVERSE in full", {"\x03", "CONVERSE\r"}, {"\rcmd:", ""}, true},
        {"CO is another command", {"\x03", "CO\r"}, {"\rcmd:", "\rcmd:"}, false},
        {"a line in two writes", {"\x03MYC", "ALL QQ0OWN\r"}, {"\rcmd:", "\rcmd:"}, false},
        {"line feeds are no lines", {"\x03", "\n", "AUTOLF ON\r\n"}, {"\rcmd:", "", "\rcmd:"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTnc tnc;
        // The lists run in parallel: answers[i] is what write i alone brings, so both need the
        // same length.
        for (size_t i = 0; i < c.writes.size(); ++i) EXPECT_EQ(tnc.take(c.writes[i]), c.answers[i]);
        EXPECT_EQ(tnc.converse(), c.converse_after);
    }
}

TEST(ScriptedTnc, SilentItAnswersNothingButKeepsItsMode) {
    ScriptedTnc tnc;
    tnc.set_answering(false);
    // Ctrl-C still takes effect while the TNC is silent, which the mode check below shows. The
    // unanswered prompts are not sent later: the next line brings one prompt only.
    EXPECT_EQ(tnc.take("\x03MYCALL QQ0OWN\r"), "");
    EXPECT_FALSE(tnc.converse());
    tnc.set_answering(true);
    EXPECT_EQ(tnc.take("D\r"), "\rcmd:");
    EXPECT_EQ(tnc.take("conv\r"), "");
    EXPECT_TRUE(tnc.converse());
}

}  // namespace
}  // namespace qeva::test
