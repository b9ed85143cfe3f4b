#include "platform/app/MessageBox.h"

#include <SDL2/SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <ctime>

namespace app {

namespace {

constexpr int kNoDisplayStatus = 2;

bool ShowHere(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

// SDL shows its X box from a child of its own; ending the whole group takes that one too.
void EndBoxGroup(int) { ::kill(0, SIGKILL); }

[[noreturn]] void RunBox(pid_t game, const std::string& title, const std::string& text) {
    ::setpgid(0, 0);
    struct sigaction end {};
    end.sa_handler = EndBoxGroup;
    sigemptyset(&end.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::sigaction(signal, &end, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
    // Never outlive the game, even one killed outright before this line.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != game) ::_exit(1);
    // SDL's X box draws in the environment's locale, whose C or POSIX character set ends the text at
    // its first letter beyond ASCII ("Высота:"); the text is UTF-8, so the box's process reads it
    // as such. Only this process changes: the game's own locale stays.
    if (const char* ctype = std::setlocale(LC_CTYPE, "");
        ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0) {
        ::setenv("LC_ALL", "C.UTF-8", 1);
    }
    const bool shown = ShowHere(title, text);
    ::_exit(shown ? 0 : kNoDisplayStatus);  // no destructors or exit handlers of the game's
}

void Nap() {
    const timespec pause{0, 20'000'000};
    ::nanosleep(&pause, nullptr);
}

}  // namespace

BoxEnd ShowErrorBox(const std::string& title, const std::string& text, const std::function<bool()>& stop) {
    const pid_t game = ::getpid();
    const pid_t box = ::fork();
    if (box < 0) return ShowHere(title, text) ? BoxEnd::Closed : BoxEnd::NoDisplay;
    if (box == 0) RunBox(game, title, text);
    ::setpgid(box, box);  // also here, so that the group exists before it is signalled
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(box, &status, WNOHANG);
        if (ended == box) {
            return WIFEXITED(status) && WEXITSTATUS(status) == kNoDisplayStatus ? BoxEnd::NoDisplay : BoxEnd::Closed;
        }
        if (ended < 0 && errno != EINTR) return BoxEnd::Closed;
        if (stop && stop()) {
            ::kill(-box, SIGKILL);
            while (::waitpid(box, &status, 0) < 0 && errno == EINTR) {
            }
            return BoxEnd::Stopped;
        }
        Nap();
    }
}

}  // namespace app
