#include "core/utils/startup_probe.h"

#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Set while the program's libraries load, before main runs.
const auto kLoaded = std::chrono::steady_clock::now();

bool awaiting = qEnvironmentVariableIntValue("VELMORA_EXIT_AFTER_FIRST_PAGE") == 1;

}  // namespace

bool StartupProbe::awaitsFirstPage() {
    return awaiting;
}

void StartupProbe::firstPagePainted(QSize pixelSize) {
    if (!awaiting) {
        return;
    }
    awaiting = false;
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - kLoaded;
    std::printf("first page painted %.1f ms after start at %dx%d px\n", elapsed.count(),
                pixelSize.width(), pixelSize.height());
    std::fflush(stdout);
    std::_Exit(0);
}
