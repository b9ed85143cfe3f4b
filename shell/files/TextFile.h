// A settings-style text file held open for reading or writing bytes; every failure raises
// IoError with the file's name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Whether a regular file (or a link to one) stands at `name`, looked at without opening it: a
// FIFO or a device would block or never end. False when nothing is there (a dangling link too);
// IoError for anything else there (a folder, a FIFO, a socket, a device: "not a regular file")
// or when the name cannot be looked up (a link loop, a folder that may not be searched).
[[nodiscard]] bool RegularFileFound(const std::string& name);

class TextFile {
public:
    // Opens an existing regular file for reading; whatever else stands there is refused unread.
    [[nodiscard]] static TextFile OpenToRead(const std::string& name);
    // Starts writing the file. The bytes go to a temporary file beside it, which Close puts in
    // its place, so that a failed write leaves the old file (or none) and never half of one.
    // A link is written through: the temporary goes beside the regular file it leads to and is
    // renamed there, so the link stays; a link to nothing or to no regular file is an IoError.
    // The new file keeps the old one's permissions when the game may read and write it, and
    // otherwise gets those of a newly created file (0666 less the umask).
    [[nodiscard]] static TextFile Create(const std::string& name);

    ~TextFile();
    TextFile(TextFile&&) noexcept;
    TextFile& operator=(TextFile&&) = delete;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // The next byte (0..255), or End after the last one. Throws StopDuringStartUp once SIGTERM
    // or SIGINT has come (looked at every MiB).
    static constexpr int End = -1;
    [[nodiscard]] int ReadByte();
    // Writes are buffered: a full disk may only show at Close.
    void Write(std::string_view bytes);
    // Closes now and reports what the close (or a late buffered write) failed on. A written file
    // then takes the place of the old one, which with `keepOld` is first kept aside (KeepAside);
    // the backup's name comes back (empty when none was made). A file that is not closed this way
    // is closed quietly when it goes, as on the way out of an error; a written one is then thrown
    // away, temporary and all.
    std::string Close(bool keepOld = false);

    [[nodiscard]] const std::string& Name() const { return name_; }
    // Where the bytes go: Name(), or the file a link named so leads to.
    [[nodiscard]] const std::string& Target() const { return target_; }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    TextFile(std::FILE* file, std::string name, std::string target, std::string tempName);

    std::unique_ptr<std::FILE, Closer> file_;
    std::string name_;
    std::string target_;
    std::string tempName_;  // while writing: where the bytes go until Close
    static constexpr std::uint64_t StopCheckBytes = 1u << 20;
    std::uint64_t bytesRead_ = 0;
};
