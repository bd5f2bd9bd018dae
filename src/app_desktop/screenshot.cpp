// The screen bitmap holds the picture the right way up between presentations, so it is
// written as it is.
#include "app/screenshot.h"
#include "shell/screen_state.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "png/png_file.h"
#include "shell/screen.h"

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// XDG_PICTURES_DIR="$HOME/Pictures": a quoted path in which only $HOME is expanded.
std::string PicturesEntry(const fs::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        return value;
    }
    return std::string();
}

} // namespace

std::string PicturesDirectory() {
    const std::string home = Environment("HOME");
    fs::path config = Environment("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = fs::path(home) / ".config";
    std::error_code error;
    if (!config.empty()) {
        const std::string pictures = PicturesEntry(config / "user-dirs.dirs", home);
        if (!pictures.empty() && fs::is_directory(pictures, error))
            return pictures;
    }
    // Without a user-dirs file, the folder most desktops make under that name.
    const bool userDirs = !config.empty() && fs::exists(config / "user-dirs.dirs", error);
    if (!userDirs && !home.empty() && fs::is_directory(fs::path(home) / "Pictures", error))
        return (fs::path(home) / "Pictures").string();
    const fs::path here = fs::current_path(error);
    return error ? std::string(".") : here.string();
}

std::string SaveScreenshot(std::string* error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const fs::path folder = PicturesDirectory();
    fs::path path = folder / (std::string("quarvelin-") + stamp + ".png");
    std::error_code taken;
    for (int n = 2; fs::exists(path, taken); ++n)
        path = folder / (std::string("quarvelin-") + stamp + "-" + std::to_string(n) + ".png");
    if (!WritePngFile(path.string(), BitmapToRgb(&Screen().ScreenBitmap, nullptr, 1, false), error))
        return std::string();
    return path.string();
}
