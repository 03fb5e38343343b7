#pragma once
// Registers the developer tools (screenshot capture, time-scale forcing) for scene files.
namespace tools {
void RegisterToolTypes();
}
