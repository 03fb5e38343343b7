// The entry of the program: on a desktop main(), on a phone (where SDL_main.h renames it) SDL_main,
// which SDL's app activity calls; either way the command line goes to the game's library entry.
#include "app/GameMain.h"

#include <SDL_main.h>

// On a phone SDL's own entry calls this; on a desktop it is main() (SDL_main.h renames it only
// where SDL provides the entry).
int main(int argc, char** argv) {
    return app::GameMain(argc, argv);
}
