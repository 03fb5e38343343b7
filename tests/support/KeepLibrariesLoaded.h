#pragma once
// Keeps every shared library loaded so far mapped until the process ends. SDL and EGL load the GL
// driver and unload it again when the window closes; once it is unloaded, LeakSanitizer cannot name
// the library of an allocation the driver never freed, and the driver's entries in
// tests/lsan-gl-driver.supp cannot match it. Call it once a GL context exists.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

inline void KeepLoadedLibrariesUntilExit() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (auto& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
