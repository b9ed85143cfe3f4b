// For the tests of loads that must fail: what the scene::LoadError said.
#pragma once

#include "platform/scene/LoadError.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string>

namespace testdata {

struct LoadErrorText {
    std::string File;    // the file it names
    std::string Reason;  // what was wrong
    std::string What;    // the whole message
};

// Runs `load`, which must throw a scene::LoadError, and gives what the error says. A load that
// throws nothing fails the test at the caller's line, saying `note`, and gives empty texts; any
// other exception goes on up.
template <class Load>
LoadErrorText ExpectLoadError(Load&& load, const std::string& note = "no error",
                              const std::source_location where = std::source_location::current()) {
    try {
        load();
    } catch (const scene::LoadError& e) {
        return {e.File(), e.Reason(), e.what()};
    }
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << note;
    return {};
}

}  // namespace testdata
