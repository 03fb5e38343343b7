#pragma once
// Registers the stand-in clients' components (the attribution start-up component).
namespace sdk {
void RegisterSdkTypes();
}
