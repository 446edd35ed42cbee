// A command line as a TAPR-style TNC reads it in command mode: the word (upper-cased) and its
// argument, and the word looked up in a command table by its whole name first, then as an
// abbreviation of at least the command's shortest length ("UN" for UNPROTO). The TNC simulator
// and the KISS adapter both answer the station this way.
#pragma once
#include <string>

#include "util/text.h"

namespace qeva {

struct TaprCommandLine {
    std::string word;  // upper-cased
    std::string arg;   // trimmed, as typed
};

// `body` is the line without its line end, already trimmed and not empty.
inline TaprCommandLine split_tapr_command(const std::string& body) {
    const int blank = instr(body, " ");
    return {ucase(blank > 0 ? left(body, blank - 1) : body),
            blank > 0 ? trim(mid(body, blank + 1)) : std::string()};
}

// Table rows have a `name` and a `min_len`; nullptr when no row takes the word.
template <class Table>
auto find_tapr_command(const Table& table, const std::string& word) -> decltype(&table[0]) {
    for (const auto& c : table)
        if (word == c.name) return &c;
    for (const auto& c : table) {
        const std::string name = c.name;
        if (length(word) >= c.min_len && left(name, length(word)) == word) return &c;
    }
    return nullptr;
}

}  // namespace qeva
