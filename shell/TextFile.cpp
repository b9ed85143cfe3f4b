#include "shell/TextFile.h"

#include "shell/IoError.h"

#include <cerrno>
#include <utility>

namespace {

std::FILE* OpenOrThrow(const std::string& name, const char* mode, IoStep step) {
    std::FILE* file = std::fopen(name.c_str(), mode);
    if (file == nullptr) throw IoError(IoErrorCode(errno, step), name);
    return file;
}

}  // namespace

TextFile::TextFile(std::FILE* file, std::string name, bool writing)
    : file_(file), name_(std::move(name)), writing_(writing) {}

TextFile TextFile::OpenToRead(const std::string& name) {
    return TextFile(OpenOrThrow(name, "rb", IoStep::OpenToRead), name, false);
}

TextFile TextFile::Create(const std::string& name) {
    return TextFile(OpenOrThrow(name, "wb", IoStep::Create), name, true);
}

int TextFile::ReadByte() {
    if (!file_ || writing_) throw IoError(IoCode::FileNotOpen, name_);
    const int byte = std::getc(file_.get());
    if (byte == EOF && std::ferror(file_.get()) != 0) throw IoError(IoErrorCode(errno, IoStep::Read), name_);
    return byte == EOF ? End : byte;
}

void TextFile::Write(std::string_view bytes) {
    if (!file_ || !writing_) throw IoError(IoCode::FileNotOpen, name_);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        throw IoError(IoErrorCode(errno, IoStep::Write), name_);
    }
}

void TextFile::Close() {
    if (!file_) throw IoError(IoCode::FileNotOpen, name_);
    const int failed = std::fclose(file_.release());
    if (failed != 0) throw IoError(IoErrorCode(errno, writing_ ? IoStep::Write : IoStep::Read), name_);
}
