// For the tests of loads that must fail: what the scene::LoadError said.
#pragma once

#include "platform/scene/LoadError.h"

#include <gtest/gtest.h>

#include <string>

namespace testdata {

struct LoadErrorText {
    std::string File;    // the file it names
    std::string Reason;  // what was wrong
    std::string What;    // the whole message
};

// Runs `load`, which must throw a scene::LoadError, and gives what the error says. A load that
// throws nothing fails the test at the caller's line, saying `note`, and gives empty texts; any
// other exception goes on up. (The builtins give the caller's place: clang 14 has no
// std::source_location.)
template <class Load>
LoadErrorText ExpectLoadError(Load&& load, const std::string& note = "no error", const char* file = __builtin_FILE(),
                              int line = __builtin_LINE()) {
    try {
        load();
    } catch (const scene::LoadError& e) {
        return {e.File(), e.Reason(), e.what()};
    }
    ADD_FAILURE_AT(file, line) << note;
    return {};
}

}  // namespace testdata
