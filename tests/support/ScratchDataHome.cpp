// Linked into every test program: before any test runs, XDG_DATA_HOME points at a fresh folder of
// this process's own, so code that falls back to the default data folder (the ghost files, the
// store of a scene built without a data folder) never reads or writes the player's real one, and a
// file left by one test cannot show up in another. The folder goes when the program ends.
#include "tests/support/TempFolder.h"

#include <cstdlib>

namespace {

struct ScratchDataHome {
    TempFolder folder;
    ScratchDataHome() { setenv("XDG_DATA_HOME", folder.path().c_str(), 1); }
};

const ScratchDataHome scratchDataHome;

} // namespace
