// A settings-style text file held open for reading or writing bytes; every failure raises
// IoError with the file's name.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class TextFile {
public:
    // Opens an existing file for reading.
    [[nodiscard]] static TextFile OpenToRead(const std::string& name);
    // Creates the file for writing, emptying one that exists.
    [[nodiscard]] static TextFile Create(const std::string& name);

    // The next byte (0..255), or End after the last one.
    static constexpr int End = -1;
    [[nodiscard]] int ReadByte();
    // Writes are buffered: a full disk may only show at Close.
    void Write(std::string_view bytes);
    // Closes now and reports what the close (or a late buffered write) failed on. A file that is
    // not closed this way is closed quietly when it goes, as on the way out of an error.
    void Close();

    [[nodiscard]] const std::string& Name() const { return name_; }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    TextFile(std::FILE* file, std::string name, bool writing);

    std::unique_ptr<std::FILE, Closer> file_;
    std::string name_;
    bool writing_;
};
