// The items of the configuration file's value lines: texts in double quotes and numbers in plain
// decimal, comma separated. Reading accepts either form for every item; an item that is neither
// leaves the setting as it was.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qeva {

struct ConfigItem {
    enum class Kind { Unusable, Number, Text };
    Kind kind = Kind::Unusable;
    double number = 0;
    std::string text;  // the quoted text, or a number as it was written
};

std::vector<ConfigItem> parse_value_line(std::string_view line);
// Numbers separated by blanks or commas (the saved-view lines).
std::vector<ConfigItem> parse_number_list(std::string_view line);
// True for an optional sign, digits with at most one point, and an optional exponent.
bool is_plain_number(std::string_view text, double& value);

// Item i into a setting; the setting keeps its value when the item is missing or unusable.
void take_item(const std::vector<ConfigItem>& items, size_t i, float& out);
void take_item(const std::vector<ConfigItem>& items, size_t i, std::string& out);

// The shortest plain decimal form that reads back as the same 4-byte float ("38.98", "-5").
std::string config_number(float value);
// A text item: the text in double quotes (a quote inside would end the item, so none is kept).
std::string config_text(std::string_view text);

}  // namespace qeva
