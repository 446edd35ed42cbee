/*
 * Splits value lines into items, hands them to settings, and formats settings as text. Both
 * parsers pass unquoted pieces through is_plain_number, and take_item then copies one item by its
 * position into a setting. An unreadable piece still takes its place in the vector, so it does not
 * shift the values after it. config_number and config_text write forms that the parsers accept
 * again.
 */
#include "core/config_items.h"

#include <charconv>
#include <cmath>

#include "util/text.h"

namespace qeva {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

ConfigItem bare_item(std::string_view token) {
    ConfigItem item;
    const std::string t = trim(token);
    double v = 0;
    if (is_plain_number(t, v)) {
        item.kind = ConfigItem::Kind::Number;
        item.number = v;
        item.text = t;
    }
    // Text that is no number leaves the item Unusable with an empty text, so take_item keeps the
    // old setting.
    return item;
}

}  // namespace

bool is_plain_number(std::string_view t, double& value) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (is_digit(t[i]))
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            break;
    }
    // A lone sign or point is refused here, while "5." and ".5" pass.
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '-' || t[j] == '+')) ++j;
        // An exponent mark needs a digit after it, so "1E" and "1E+" are refused.
        if (j >= t.size() || !is_digit(t[j])) return false;
        while (j < t.size() && is_digit(t[j])) ++j;
        i = j;
    }
    if (i != t.size()) return false;
    // At least one digit was found by now, so t[0] exists.
    const std::string s(t[0] == '+' ? t.substr(1) : t);
    value = val(s);
    return std::isfinite(value);
}

std::vector<ConfigItem> parse_value_line(std::string_view line) {
    std::vector<ConfigItem> items;
    size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            ConfigItem item;
            item.kind = ConfigItem::Kind::Text;
            // An unclosed quote takes the rest of the line, commas included, as the last item.
            if (close == std::string_view::npos) {
                item.text = std::string(line.substr(i + 1));
                items.push_back(std::move(item));
                break;
            }
            item.text = std::string(line.substr(i + 1, close - i - 1));
            items.push_back(std::move(item));
            // Whatever stands between the closing quote and the next comma is dropped: "AB"x,5
            // gives AB and 5.
            const size_t comma = line.find(',', close + 1);
            if (comma == std::string_view::npos) break;
            i = comma + 1;
            continue;
        }
        const size_t comma = line.find(',', i);
        const std::string_view token =
            line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i);
        // Empty pieces count: 1,,3 gives three items, and an empty line gives one Unusable item.
        items.push_back(bare_item(token));
        if (comma == std::string_view::npos) break;
        i = comma + 1;
    }
    return items;
}

std::vector<ConfigItem> parse_number_list(std::string_view line) {
    std::vector<ConfigItem> items;
    size_t i = 0;
    // A run of separators counts as one here, so 1,,3 gives two items and a blank line none.
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != ',' && line[j] != '\t') ++j;
        items.push_back(bare_item(line.substr(i, j - i)));
        i = j;
    }
    return items;
}

void take_item(const std::vector<ConfigItem>& items, size_t i, float& out) {
    if (i >= items.size()) return;
    const ConfigItem& item = items[i];
    double v = 0;
    if (item.kind == ConfigItem::Kind::Number)
        out = static_cast<float>(item.number);
    else if (item.kind == ConfigItem::Kind::Text && is_plain_number(trim(item.text), v))
        out = static_cast<float>(v);
}

// A number is taken as it was written, so an unquoted 007 stays "007".
void take_item(const std::vector<ConfigItem>& items, size_t i, std::string& out) {
    if (i >= items.size() || items[i].kind == ConfigItem::Kind::Unusable) return;
    out = items[i].text;
}

std::string config_number(float value) {
    if (!std::isfinite(value)) return "0";
    char buf[64];
    // The fixed format rules out an exponent, and 64 characters hold any finite float written this
    // way.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc()) return "0";
    return std::string(buf, r.ptr);
}

std::string config_text(std::string_view text) {
    std::string out = "\"";
    for (char c : text)
        if (c != '"') out += c;
    return out + "\"";
}

}  // namespace qeva
