// The configuration is fontconfig's own current one, the same the toolkit's font database
// asks for; fontconfig is safe to use from several threads.
#include "platform/qt/font_warm_up.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>

#include <thread>

namespace platform {
namespace {

// Joined at exit too, so a run that ends before its first window leaves no thread behind.
struct Reader {
    std::thread thread;
    bool started = false;
    ~Reader() {
        if (thread.joinable()) {
            thread.join();
        }
    }
};

Reader& TheReader() {
    static Reader reader;
    return reader;
}

} // namespace

void StartFontConfigurationRead() {
    Reader& reader = TheReader();
    if (reader.started) {
        return;
    }
    reader.started = true;
    // A process forked meanwhile (a test's child) would hold neither the thread nor, perhaps,
    // fontconfig's state whole: every fork first waits for the reading to end.
    pthread_atfork(AwaitFontConfiguration, nullptr, nullptr);
    reader.thread = std::thread([] { FcInit(); });
}

void AwaitFontConfiguration() {
    Reader& reader = TheReader();
    if (reader.thread.joinable()) {
        reader.thread.join();
    }
}

} // namespace platform
