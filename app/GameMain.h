#pragma once
// The game's start-up as a library entry: the desktop executable's main() calls it with its
// command line, and on a phone SDL's SDL_main does (Entry.cpp, docs/android.md).
namespace app {

int GameMain(int argc, char** argv);

} // namespace app
