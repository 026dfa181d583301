// The devices in use; main() or a test installs them before the program runs.
#include "devices.h"
#include "headless.h"

platform_devices platform = {&headless_keys, &headless_time, &headless_sound};
