// One line of the player's "name = value" files (Controls.ini, BestTime.txt), read the one way:
// spaces, tabs and CRs around the line, the name and the value do not count; an empty line or
// one starting with "#" says nothing.
#pragma once

#include <string_view>

struct NameValueLine {
    std::string_view Text;   // the line without the blanks around it
    bool Says = false;       // not empty, not a comment
    bool HasEquals = false;  // Name and Value are either side of the first "="
    std::string_view Name;
    std::string_view Value;
};

// `line` without its LF.
[[nodiscard]] NameValueLine SplitNameValue(std::string_view line);
// `text` without the spaces, tabs and CRs around it.
[[nodiscard]] std::string_view TrimBlanks(std::string_view text);
