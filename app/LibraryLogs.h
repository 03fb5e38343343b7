#pragma once
// The log lines of SDL and of the display library SDL loads go through the engine's log, each
// marked with where it comes from and at its own level, so that they do not read as the game's own
// errors ("SDL: ...", "wayland: ...").

namespace app {

// Once, at start-up, before SDL starts any subsystem.
void RouteLibraryLogs();

} // namespace app
