// X errors turned into the game's own message. Xlib's default handler prints a raw "X Error of
// failed request" and ends the process with status 1, as it does when the X server refuses a GL
// context because no GL driver can be loaded.
#pragma once

#include <string>

namespace app {

// While it lives, X errors are recorded instead of ending the program. Does nothing when libX11
// is not in use (another video driver). Not for nesting or threads: the start-up's window only.
class XErrorTrap {
public:
    XErrorTrap();
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // The first error caught: "BadValue (integer parameter out of range for operation) on request
    // 150.3"; empty when none came.
    [[nodiscard]] std::string FirstError() const;

private:
    void* library_ = nullptr;
    void* previous_ = nullptr;
};

}  // namespace app
