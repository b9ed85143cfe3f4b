#include "shell/files/ControlsWriter.h"

#include "shell/files/IoError.h"
#include "shell/files/NameValueLine.h"
#include "shell/files/SafeSave.h"
#include "shell/files/TextFile.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// A controls file is a few kilobytes; anything far larger is not one to rewrite.
constexpr std::size_t LargestFile = 1 << 20;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The name of a "name = value" line, lower case, or empty for a comment, a blank line or a line
// without "=".
std::string NameOf(std::string_view line) {
    const NameValueLine split = SplitNameValue(line);
    return split.Says && split.HasEquals ? Lower(split.Name) : std::string();
}

std::string ReadWhole(const std::string& name) {
    TextFile file = TextFile::OpenToRead(name);
    std::string text;
    int byte = 0;
    while ((byte = file.ReadByte()) != TextFile::End) {
        if (text.size() == LargestFile) {
            throw IoError(IoCode::FileAccessDenied, name, " (larger than a controls file can be; not rewritten)");
        }
        text += static_cast<char>(byte);
    }
    file.Close();
    return text;
}

}  // namespace

std::string EditControlsText(std::string_view text, const PlayerOptions& options) {
    const std::vector<ControlsLine> lines = ScreenControlsLines(options);
    std::vector<bool> written(lines.size(), false);
    std::string out;
    out.reserve(text.size() + 256);
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        const bool hasLf = end < text.size();
        at = hasLf ? end + 1 : end;
        // A byte-order mark before the first line is the file's, not the name's.
        std::string_view mark;
        if (first && line.substr(0, 3) == "\xEF\xBB\xBF") {
            mark = line.substr(0, 3);
            line.remove_prefix(3);
        }
        first = false;
        const bool cr = !line.empty() && line.back() == '\r';
        const std::string name = NameOf(line);
        const auto owned = std::find_if(lines.begin(), lines.end(), [&](const ControlsLine& l) { return l.Name == name; });
        const auto index = static_cast<std::size_t>(owned - lines.begin());
        out += mark;
        if (name.empty() || owned == lines.end() || written[index]) {
            out += line;
        } else {
            written[index] = true;
            // Everything up to the "=" as the player wrote it, then the new value.
            out += line.substr(0, line.find('='));
            if (out.back() != ' ' && out.back() != '\t') out += ' ';
            out += "= " + owned->Value;
            if (cr) out += '\r';
        }
        if (hasLf) out += '\n';
    }
    // Added lines end as the file's first line does.
    const std::size_t lf = text.find('\n');
    const std::string eol = lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (written[i]) continue;
        if (!out.empty() && out.back() != '\n') out += eol;
        out += "# " + lines[i].Comment + eol + lines[i].Name + " = " + lines[i].Value + eol;
    }
    return out;
}

void SaveControls(const PlayerOptions& options, const std::string& name) {
    const FolderLock lock = LockFolderOf(name);
    const std::string old = RegularFileFound(name) ? ReadWhole(name) : DefaultControlsText();
    TextFile file = TextFile::Create(name);
    file.Write(EditControlsText(old, options));
    file.Close();
}
