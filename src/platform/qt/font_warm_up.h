// The system's font configuration, read ahead on a thread of its own. Reading it (scores of
// configuration files) is the slowest step before the first window shows; started with the
// toolkit, it runs while the toolkit loads its platform and the window is built. Whatever
// first needs fonts waits for it, so the toolkit finds the configuration ready and reads
// nothing twice.
#pragma once

namespace platform {

// Starts the reading once per run; later calls do nothing.
void StartFontConfigurationRead();
// Returns when the reading has ended (at once when it never started).
void AwaitFontConfiguration();

} // namespace platform
