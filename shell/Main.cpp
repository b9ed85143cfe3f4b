// Program entry and the main window's start-up and shutdown.
#include "shell/Main.h"

#include "creatures/u_Game.h"
#include "platform/app/MessageBox.h"
#include "platform/app/RasteriserThreads.h"
#include "shell/layout/ClientSize.h"
#include "shell/CommandLine.h"
#include "shell/files/ControlsFile.h"
#include "shell/files/DataFolder.h"
#include "shell/files/ShownText.h"
#include "shell/layout/FocalLength.h"
#include "shell/layout/FormScene.h"
#include "shell/HeapPolicy.h"
#include "shell/session/ReplayCheck.h"
#include "shell/files/Setup.h"
#include "shell/files/SettingsFolder.h"
#include "shell/StopSignals.h"
#include "shell/SoundPlayer.h"
#include "shell/text/Translate.h"
#include "terrain/u_ModLib.h"
#include "terrain/u_Sky.h"
#include "utils/Random.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <new>
#include <sstream>

std::string ExePath;

#ifndef GRALLOW_DATA_DIR
#define GRALLOW_DATA_DIR "Data"
#endif

namespace {

constexpr const char* ErrorBoxTitle = "Grallow";

// The form's layout size; FormCreate sets the real client size.
app::WindowOptions FormLayout() {
    return {.Title = "kelmar",
            .Width = 800,
            .Height = 600,
            .Hidden = true,
            .Samples = 4,
            .RequireDisplay = true,
            .Resizable = true,
            .MinWidth = MinClientSize.Width,
            .MinHeight = MinClientSize.Height};
}

std::string ExecutableFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

// The error on stderr and in a box, after the window has gone, so no half-built window stays
// behind. Without a display the box cannot open; stderr still has the text. SIGTERM or SIGINT
// while the box is up takes it down, and the status is 1 all the same.
int ReportStartupError(std::unique_ptr<TmForm>& form, const std::string& what) {
    // A name or text from a file may be in it: its control bytes never reach the terminal or box.
    const std::string text = ShownText(what);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    form.reset();
    static_cast<void>(app::ShowErrorBox(ErrorBoxTitle, text, StopRequested));
    return 1;
}

}  // namespace

TmForm::TmForm()
    : window_(std::make_unique<app::GlWindow>(FormLayout())),
      Scene(std::make_unique<scene::DummyCube>()),
      Cadenser(std::make_unique<app::Cadencer>()),
      ML1(std::make_unique<scene::MaterialLibrary>()),
      InfoTimer(300, SDL_GetTicks64()),
      Viewer(std::make_unique<render::Viewer>(*window_)),
      controls_(std::make_unique<SdlControls>(window_->Handle())),
      painter_(std::make_unique<app::TextPainter>()),
      overlay_(std::make_unique<render::OverlayPass>(*painter_)) {
    const FormScene objects = BuildFormScene(*Scene, *ML1);
    GLSkyBox1 = objects.GLSkyBox1;
    GLSun = objects.GLSun;
    GLSunFlare = objects.GLSunFlare;
    GLroot3D = objects.GLroot3D;
    SetUpViewerBuffer(Viewer->Buffer);
    Cadenser->SleepLength = 1;
}

TmForm::~TmForm() { FormDestroy(); }

void TmForm::SetClientSize(int width, int height) {
    SDL_Window* handle = window_->Handle();
    int desktopWidth = std::numeric_limits<int>::max();
    int desktopHeight = std::numeric_limits<int>::max();
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(handle), 0), &desktop) == 0) {
        desktopWidth = desktop.w;
        desktopHeight = desktop.h;
    }
    const ClientSize size = ClampClientSize(width, height, desktopWidth, desktopHeight);
    SDL_SetWindowSize(handle, size.Width, size.Height);
    SDL_SetWindowPosition(handle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    startSize_ = windowedSize_ = size;
    // Shown full screen at once when the loop shows the window.
    if (FullScreen && !window_->SetFullScreen(true)) {
        std::fprintf(stderr, "full screen refused: %s; playing in a window\n", SDL_GetError());
    }
    FollowWindowSize();
}

void TmForm::FormCreate() {
    Randomize();
    ExePath = ExecutableFolder();
    LoadSetup();    // Setup.ini lives in the starting folder
    UseControls();  // Controls.ini beside it
    LoadBest();     // beside it, or in the data home for the installed command
    ThrowIfStopRequested();
    SetClientSize(ScreenWidth, ScreenHeight);
    BaseCaption = SDL_GetWindowTitle(window_->Handle());
    // Relative mode hides the cursor and keeps it in the window; plain hiding where it is refused.
    if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) SDL_ShowCursor(SDL_DISABLE);

    // Every data file by its full path: the current directory stays the settings folder.
    const std::string data = FindDataFolder(ExePath, GRALLOW_DATA_DIR);
    LoadModels(*ML1, data);
    ThrowIfStopRequested();
    LoadSky(*ML1, data + "Sky4/");
    ThrowIfStopRequested();
    run_ = std::make_unique<GameRun>(*session_, RunScene{*Scene, *GLroot3D, *ML1, data});
    run_->Watch(this);
    ThrowIfStopRequested();
    FollowWindowSize();  // the status bar came with the run
    UseHeroCamera();

    sound_ = std::make_unique<SoundPlayer>(data + "Sound/",
                                           TSoundVolumes{VolumeGain(MusicVolume), VolumeGain(SoundVolume)});
}

void TmForm::FormDestroy() {
    // The game goes before the scene it is built in.
    run_.reset();
    Viewer.reset();
    Scene.reset();
    Cadenser.reset();
}

void TmForm::UseControls() {
    const PlayerOptions switches = Options;
    std::ostringstream said;
    fileOptions_ = LoadControls(said);
    std::cerr << said.str() << std::flush;
    // The start screen shows the first problem too: a player who starts the game from the menu
    // never sees stderr.
    controlsProblem_ = said.str().substr(0, said.str().find('\n'));
    Options = fileOptions_;
    if (switches.Gentle) Options.Gentle = true;
    if (!switches.AutoPause) Options.AutoPause = false;
    if (!switches.StartScreen) Options.StartScreen = false;
    if (Options.ChosenLanguage) UseLanguage(*Options.ChosenLanguage);
    cues_.SetSoundCaptions(Options.SoundCaptions);
    controls_->Use(Options);
    session_->SetGentle(Options.Gentle);
    Viewer->RenderScale = Options.RenderScale;
    Viewer->AutoRenderScale = Options.AutoRenderScale;
}

void TmForm::FormClose() {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
}

float TmForm::SetFOV(int Mode, float FOV) const {
    const render::Viewport area = Viewer->CurrentArea();
    return FocalLengthForFOV(Mode, FOV, area.Width, area.Height);
}

int main(int argc, char** argv) {
    CommandLineOptions options;
    if (const std::optional<int> status = HandleCommandLine(argc, argv, std::cout, std::cerr, options)) return *status;
    if (RunsInstalled()) {
        try {
            PlayInSettingsFolder(SettingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), options.Session);
        } catch (const std::exception& e) {
            std::cerr << "grallow: " << e.what() << "\n";
            return 1;
        }
    }
    if (options.Session.Check) {
        KeepLargeBlocksApart();
        return RunReplayCheck(options.Session, ExecutableFolder(), GRALLOW_DATA_DIR, std::cout, std::cerr);
    }
    app::ChooseRasteriserThreads();  // read by the GL driver as it loads with the window
    // The locale's language, unless Controls.ini names one (FormCreate); before any thread starts.
    const Language fromLocale = LanguageFromLocale();
    const std::string noEnglish = OpenCatalogue(DataFolderOf(ExecutableFolder(), GRALLOW_DATA_DIR));
    if (!noEnglish.empty() && fromLocale == Language::English) {
        std::fprintf(stderr, "Grallow: %s; the texts are in Russian\n", noEnglish.c_str());
    }
    UseLanguage(fromLocale);
    CatchStopSignals();
    IgnoreBrokenPipes();
    // The window's X11 class and Wayland app id are the desktop entry's id, so a desktop shows it
    // under that entry and its icon. SDL 2.26 reads them from the environment; a player's own wins.
    setenv("SDL_VIDEO_X11_WMCLASS", GRALLOW_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", GRALLOW_APP_ID, 0);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::unique_ptr<TmForm> form;
    try {
        form = std::make_unique<TmForm>();
        form->OpenSession(options.Player, options.Session);
        form->FormCreate();
        // Only now: with the line fixed from the start, loading the first world mapped and unmapped
        // every large block it used for a moment, which cost the warm start about a fifth.
        KeepLargeBlocksApart();
        form->Run();
    } catch (const StopDuringStartUp&) {
        // Asked to stop while loading: nothing is half-done on disk, so end as after Esc.
    } catch (const std::bad_alloc&) {
        return ReportStartupError(form, "out of memory");
    } catch (const std::exception& e) {
        return ReportStartupError(form, e.what());
    } catch (...) {
        return ReportStartupError(form, "unknown error");
    }
    form.reset();
    return 0;
}
