/*
 * Cuts a line into views of the caller's own characters, copying nothing, so the results last only
 * as long as that text does.
 */
#include "shell/files/NameValueLine.h"

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

NameValueLine SplitNameValue(std::string_view line) {
    NameValueLine split;
    split.Text = TrimBlanks(line);
    split.Says = !split.Text.empty() && split.Text.front() != '#';
    // Only the first "=" splits: "a = b = c" gives the name "a" and the value "b = c".
    const std::size_t equals = split.Text.find('=');
    split.HasEquals = split.Says && equals != std::string_view::npos;
    if (split.HasEquals) {
        split.Name = TrimBlanks(split.Text.substr(0, equals));
        split.Value = TrimBlanks(split.Text.substr(equals + 1));
    } else if (split.Says) {
        split.Name = split.Text;
    }
    return split;
}
