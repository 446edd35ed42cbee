/*
 * Reads a scenario script into a list of timed commands, checking the whole text before it returns
 * any of them. load_script passes the bytes of a file to parse_script, which cuts them into lines,
 * has split_words break each line into words and builds a ScriptCommand from them. Two commands
 * leave no record: wait moves a running time that is stamped on what follows, and clock sets the
 * start date. The first error throws ScriptError, so a caller gets a complete Script or none.
 */
#include "app/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "platform/keyboard.h"

namespace qeva {

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message),
      line_(line) {}

namespace {

// known_dump stops at the nullptr, so new kinds go before it.
const char* const kDumpKinds[] = {"stations", "heard", "paths", "tnc",   "sensor",
                                  "screen",   "tones", "state", "ui",    "lists", nullptr};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The carriage return counts as a blank, so lines ending in CR LF split like lines ending in LF
// alone.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Unlike the command line's seconds, 0 is allowed here. A negative number is refused, so the
// script's time cannot run backwards.
double parse_seconds(const std::string& text, int line) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || errno != 0 || !std::isfinite(v) ||
        v < 0)
        throw ScriptError(line, "bad number '" + text + "'");
    return v;
}

// Blanks between unquoted words are lost in splitting, so each gap comes back as a single one.
// Quoted words keep their inner spacing.
std::string joined(const std::vector<std::string_view>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

bool known_dump(const std::string& what) {
    for (const char* const* k = kDumpKinds; *k; ++k)
        if (what == *k) return true;
    return false;
}

// Splits one line into words as views of the line; a quoted word is a view of the line too
// unless it has escapes, when it is built in `built` (whose strings stay where they are).
void split_words(std::string_view text, int line, std::vector<std::string_view>& words,
                 std::deque<std::string>& built) {
    // The old words may be views into built, so the two are emptied together.
    words.clear();
    built.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (is_blank(text[i])) {
            ++i;
            continue;
        }
        // Tested only where a word begins: a#b is one word, while a #b ends the line after a.
        if (text[i] == '#') break;
        if (text[i] != '"') {
            // A quote inside an unquoted word is an ordinary character, so a"b c" gives the two
            // words a"b and c".
            const size_t start = i;
            while (i < text.size() && !is_blank(text[i])) ++i;
            words.push_back(text.substr(start, i - start));
            continue;
        }
        ++i;
        // The usual quoted word has no escapes: a view of the line up to its closing quote.
        size_t q = i;
        while (q < text.size() && text[q] != '"' && text[q] != '\\') ++q;
        if (q < text.size() && text[q] == '"') {
            // An empty pair of quotes still adds a word, so tnc "" has its one argument and sends
            // just the carriage return.
            words.push_back(text.substr(i, q - i));
            i = q + 1;
            if (i < text.size() && !is_blank(text[i]))
                throw ScriptError(line, "text right after a closing quote");
            continue;
        }
        // Reached at an escape or when no closing quote was found. i still stands just after the
        // opening quote, so the word is built from its beginning.
        std::string word;
        // Room for the whole rest of the line and the carriage return a port line gets.
        word.reserve(text.size() - i + 1);
        bool closed = false;
        while (i < text.size()) {
            // The plain run up to the next quote or escape goes in at once.
            size_t end = i;
            while (end < text.size() && text[end] != '"' && text[end] != '\\') ++end;
            word.append(text.substr(i, end - i));
            i = end;
            if (i >= text.size()) break;
            char c = text[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                word += c;
                continue;
            }
            // A backslash as the last character leaves closed false and is reported as an
            // unterminated string.
            if (i >= text.size()) break;
            char e = text[i++];
            switch (e) {
                case '"': word += '"'; break;
                case '\\': word += '\\'; break;
                case 'r': word += '\r'; break;
                case 'n': word += '\n'; break;
                case 't': word += '\t'; break;
                case 'x': {
                    // Takes exactly two digits, so \x41B is the byte 0x41 and then a B. A digit
                    // beyond the end of the line counts as -1, so a short escape throws without
                    // reading past the text.
                    int hi = i < text.size() ? hex_digit(text[i]) : -1;
                    int lo = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
                    if (hi < 0 || lo < 0) throw ScriptError(line, "bad \\x escape");
                    word += static_cast<char>(hi * 16 + lo);
                    i += 2;
                    break;
                }
                default:
                    throw ScriptError(line, std::string("unknown escape \\") + e);
            }
        }
        if (!closed) throw ScriptError(line, "unterminated string");
        if (i < text.size() && !is_blank(text[i]))
            throw ScriptError(line, "text right after a closing quote");
        // The view must be made from the string inside built, since word ends with this pass. A
        // deque does not move its elements when it grows at the end, so views of earlier words
        // stay valid.
        words.push_back(built.emplace_back(std::move(word)));
    }
}

}  // namespace

std::vector<std::string> split_script_line(std::string_view text, int line) {
    std::vector<std::string_view> words;
    std::deque<std::string> built;
    split_words(text, line, words, built);
    // Copies the views into strings of their own before built goes away, so the result does not
    // depend on text either.
    return {words.begin(), words.end()};
}


Script parse_script(std::string_view text) {
    Script script;
    // The sum of the waits so far, in seconds. With wait 1.5, key a, wait 2, key b the keys are
    // stamped 1.5 and 3.5.
    double now = 0;
    int line = 0;
    bool any_command = false;
    size_t pos = 0;
    std::vector<std::string_view> w;  // the words of the line, kept for the next line's words
    std::deque<std::string> built;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? text.size() - pos
                                                                             : nl - pos);
        // The last line sets the position one past the size, which is what ends the loop; the size
        // itself would still pass the test.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Counted before the line is looked at, so blank and comment lines keep the numbers in
        // step with the file.
        ++line;
        split_words(raw, line, w, built);
        if (w.empty()) continue;
        const std::string_view verb = w[0];
        auto need = [&](size_t min_args, size_t max_args) {
            size_t n = w.size() - 1;
            if (n < min_args || n > max_args)
                throw ScriptError(line, "wrong number of arguments for " + std::string(verb));
        };
        ScriptCommand c;
        c.line = line;
        c.at = now;
        if (verb == "clock") {
            need(2, 2);
            // clock sets the flag as well, so a second clock is refused. Blank and comment lines
            // do not reach it and may come first.
            if (any_command) throw ScriptError(line, "clock must come before every other command");
            DateTime dt;
            const std::string when = std::string(w[1]) + " " + std::string(w[2]);
            if (!parse_date_time(when, dt))
                throw ScriptError(line, "bad date and time '" + when + "'");
            script.start = dt;
            any_command = true;
            continue;
        }
        any_command = true;
        if (verb == "wait") {
            need(1, 1);
            now += parse_seconds(std::string(w[1]), line);
            continue;
        } else if (verb == "key") {
            need(1, SIZE_MAX);
            c.verb = ScriptVerb::Key;
            // All keys of one line go into a single command and share its time.
            for (size_t i = 1; i < w.size(); ++i) {
                std::string k;
                const std::string name(w[i]);
                if (!key_from_name(name, k)) throw ScriptError(line, "unknown key name '" + name + "'");
                c.keys.push_back(k);
            }
        } else if (verb == "type" || verb == "answer") {
            need(1, SIZE_MAX);
            c.verb = ScriptVerb::Key;
            for (char ch : joined(w, 1)) c.keys.emplace_back(1, ch);
            if (verb == "answer") c.keys.emplace_back("\r");
        } else if (verb == "tnc" || verb == "tnc-raw" || verb == "sensor" || verb == "sensor-raw") {
            need(1, SIZE_MAX);
            // Only four verbs get here, so the first letter is enough to tell the port.
            c.verb = verb[0] == 't' ? ScriptVerb::TncBytes : ScriptVerb::SensorBytes;
            const bool raw_bytes = verb.find("-raw") != std::string_view::npos;
            // A single word gives the same bytes as joined would, without the extra string, and
            // with room for the carriage return.
            if (w.size() == 2) {
                c.bytes.reserve(w[1].size() + 1);
                c.bytes.assign(w[1]);
            } else {
                c.bytes = joined(w, 1);
            }
            if (!raw_bytes) c.bytes += '\r';
        } else if (verb == "dump") {
            need(2, 2);
            c.what = w[1];
            // Checked while parsing, so a misspelt kind stops the script before it starts, not at
            // the dump's time.
            if (!known_dump(c.what)) throw ScriptError(line, "unknown dump kind '" + c.what + "'");
            c.verb = ScriptVerb::Dump;
            c.path = w[2];
        } else if (verb == "snapshot") {
            need(1, 1);
            c.verb = ScriptVerb::Snapshot;
            c.path = w[1];
        } else if (verb == "quit") {
            need(0, 0);
            // Lines after quit are still parsed, so an error there is reported too.
            c.verb = ScriptVerb::Quit;
        } else if (verb == "tnc-silent" || verb == "tnc-answers") {
            need(0, 0);
            c.verb = verb == "tnc-silent" ? ScriptVerb::TncSilent : ScriptVerb::TncAnswers;
        } else {
            throw ScriptError(line, "unknown command '" + std::string(verb) + "'");
        }
        // Commands keep the order of the file, and as the time never falls, they are sorted by
        // time as well.
        script.commands.push_back(std::move(c));
    }
    // Includes waits after the last command, so a closing wait 5 puts the end five seconds after
    // it.
    script.end = now;
    return script;
}

Script load_script(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(0, "cannot read the script");
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit on text, which does no harm: str() is
    // then empty and the script has no commands.
    text << in.rdbuf();
    return parse_script(text.str());
}

}  // namespace qeva
