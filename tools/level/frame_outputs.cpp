// Frame times are whole milliseconds taken from the tick count, not added up frame by frame,
// so a long animation keeps the flight's pace: at 60 ticks a second the frames last 17, 17
// and 16 ms in turn.
#include "frame_outputs.h"

#include <filesystem>
#include <system_error>

#include "png/png_file.h"
#include "shell/screen_state.h"

namespace {

RgbImage ScreenPicture(int scale) {
    return BitmapToRgb(&Screen().ScreenBitmap, nullptr, scale, false);
}

int TimestampMs(int64_t ticks, int ticksPerSecond) {
    return static_cast<int>((ticks * 2000 + ticksPerSecond) / (2 * int64_t{ticksPerSecond}));
}

bool Say(FILE* err, const std::string& error) {
    std::fprintf(err, "quarvelin-level: %s\n", error.c_str());
    return false;
}

} // namespace

std::string TickPictureName(int32_t tick) {
    char name[32];
    std::snprintf(name, sizeof name, "tick%07d.png", static_cast<int>(tick));
    return name;
}

bool OpenFrameOutputs(FrameOutputs* outputs, int32_t ticks, FILE* err) {
    const int64_t frames = ticks / outputs->every;
    const int64_t framePixels =
        int64_t{kScreenWidth} * kScreenHeight * outputs->scale * outputs->scale;
    if (!outputs->animationFile.empty() && frames * framePixels > kMaxAnimationPixels)
        return Say(err, "the animation would hold " + std::to_string(frames) +
                            " frames, more than the " +
                            std::to_string(kMaxAnimationPixels / framePixels) +
                            " it can at this scale: take every K-th tick with --every, or "
                            "fewer with --ticks");
    if (!outputs->animationFile.empty() && frames == 0)
        return Say(err, "the animation would hold no frame: " + std::to_string(ticks) +
                            " ticks, fewer than every " + std::to_string(outputs->every));
    if (!outputs->directory.empty()) {
        std::error_code failed;
        std::filesystem::create_directories(outputs->directory, failed);
        if (failed || !std::filesystem::is_directory(outputs->directory))
            return Say(err, "cannot make the folder " + outputs->directory);
    }
    std::string error;
    if (!outputs->animationFile.empty() &&
        !StartWebpAnimation(&outputs->animation, kScreenWidth * outputs->scale,
                            kScreenHeight * outputs->scale, &error))
        return Say(err, error);
    return true;
}

bool TakeTickFrame(FrameOutputs* outputs, int32_t tick, FILE* err) {
    if (tick % outputs->every != 0 ||
        (outputs->directory.empty() && outputs->animationFile.empty()))
        return true;
    const RgbImage picture = ScreenPicture(outputs->scale);
    std::string error;
    if (!outputs->directory.empty()) {
        const std::string path =
            (std::filesystem::path(outputs->directory) / TickPictureName(tick)).string();
        if (!WritePngFile(path, picture, &error))
            return Say(err, error);
    }
    if (!outputs->animationFile.empty()) {
        const int64_t ticksBefore = int64_t{outputs->animationFrames} * outputs->every;
        if (!AddWebpFrame(&outputs->animation, picture,
                          TimestampMs(ticksBefore, outputs->ticksPerSecond), &error))
            return Say(err, error);
        ++outputs->animationFrames;
    }
    return true;
}

bool CloseFrameOutputs(FrameOutputs* outputs, FILE* err) {
    std::string error;
    if (!outputs->lastPicture.empty() &&
        !WritePngFile(outputs->lastPicture, ScreenPicture(outputs->scale), &error))
        return Say(err, error);
    if (outputs->animationFile.empty())
        return true;
    const int64_t shownTicks = int64_t{outputs->animationFrames} * outputs->every;
    if (!FinishWebpAnimation(&outputs->animation, TimestampMs(shownTicks, outputs->ticksPerSecond),
                             outputs->animationFile, &error))
        return Say(err, error);
    return true;
}
