// The game's nine settings and the file Setup.ini that keeps them. The file is 20 lines of
// Windows-1251 text ending in CR LF: a header, an options line, then a label line and a value
// line for width, height, grass detail, full-screen, vertical sync, bump shader, music volume,
// sound volume and draw grass. ScreenWidth, ScreenHeight, FullScreen, MusicVolume and SoundVolume
// are used by the game; the rest are read, kept and written.
#pragma once

#include <cstdint>

// Program-wide, all zero or false until LoadSetup runs. After it only the main window changes
// them: FullScreen when the player toggles it, the size at the end (shell/FormWindow.cpp).
extern std::int32_t ScreenHeight;
extern std::int32_t ScreenWidth;
extern std::uint8_t GrassDetail;
extern std::uint8_t MusicVolume;
extern std::uint8_t SoundVolume;
extern bool FullScreen;
extern bool VSyncOn;
extern bool UseBumpShader;
extern bool DrawGrass;

// Writes the settings to Setup.ini in the current directory, replacing any file of that name.
// Numbers are decimal (the 8-bit ones unsigned), flags "TRUE" or "FALSE". The file is written
// beside and renamed into place: a failed save leaves the old file (or none), never a part. A
// link is written through (TextFile::Create). The folder is locked meanwhile (FolderLock).
void SaveSetup();
// Reads Setup.ini from the current directory. A missing file gives the defaults (800 x 600, grass
// detail 5, volumes 10, only DrawGrass on), written to a new Setup.ini. A file
// that cannot be opened for reading or whose first line is not exactly "_Kelmar game_" is kept
// as Setup.ini.bak, or Setup.ini.1.bak and on when an older backup holds other bytes (KeepAside;
// said once on stderr), and the defaults are written in its place. The folder is locked from the
// first look to the last write, so two games started together cannot take each other's files. Label lines are never
// looked at; lines after the 20th are never read; a flag is on only for a line of exactly "TRUE";
// an 8-bit setting keeps the low 8 bits of its number; a short file leaves the settings it does
// not reach 0 or false.
// Raises IoError for any other failure (106 for a value that is not a number, with its line; a
// folder, FIFO, socket or device named Setup.ini is refused without being opened). The settings
// read before the failing one keep their new values; the failing one and those after it keep
// theirs. No line is held in memory beyond what is compared.
void LoadSetup();

// Back to the program's first state, every setting 0 or false. For tests: the settings are
// program-wide, so each test starts from here.
void ClearSetup();
