#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <system_error>

namespace vavavad {

namespace {

// fontconfig loads its configuration once per process, on the first call that needs it,
// and publishes it atomically: the toolkit's own first call then finds it loaded. It costs
// as much as everything else the program does before its window appears, and the toolkit
// needs it only when the first font is made, well after its own start.
std::future<void>& fontConfigurationRead() {
    static std::future<void> reading;
    return reading;
}

} // namespace

void waitForFontConfiguration() {
    if (const std::future<void>& reading = fontConfigurationRead(); reading.valid()) {
        reading.wait();
    }
}

void StartReadingFontConfiguration() {
    std::future<void>& reading = fontConfigurationRead();
    if (!reading.valid()) {
        try {
            reading = std::async(std::launch::async, [] { FcInit(); });
        } catch (const std::system_error&) {
            // No thread to be had: the toolkit reads it itself, when it needs it.
        }
    }
}

} // namespace vavavad
