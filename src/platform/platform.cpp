// The devices in use; main() or a test installs them before the program runs.
// Waiting on the clock.
#include "devices.h"
#include "dos_files.h"

platform_devices::platform_devices()
    : keyboard(&headless.keys),
      clock(&headless.time),
      speaker(&headless.sound),
      clipboard(&headless.clip),
      free_space(dos_free_space),
      screen_resized(nullptr),
      screen{} {}

platform_devices platform;

void delay_ticks(uint16_t ticks) {
    // The busy loop that once let the hardware settle; kept short.
    volatile int spin = 2000;
    while (spin > 0) spin = spin - 1;
    uint16_t kept = static_cast<uint16_t>(platform.clock->ticks());
    for (unsigned n = 0; n < ticks; ++n) {
        uint16_t now;
        while ((now = static_cast<uint16_t>(platform.clock->ticks())) == kept) platform.clock->idle();
        kept = now;
    }
}
