#pragma once
// Registers the developer tools placed in scenes (screenshot capture, time-scale forcing, gravity
// override) for scene files.
namespace tools {
void RegisterDevToolTypes();
}
