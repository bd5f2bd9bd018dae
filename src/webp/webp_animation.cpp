// The encoder keeps the frames until the end, when it assembles the file: each frame is
// stored as the rectangle that changed since the one before, losslessly, so a still view
// costs little. A low effort keeps a long flight quick to write; the pixels are the same
// at any effort.
#include "webp/webp_animation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdio>

namespace {

constexpr int kLosslessMethod = 4; // 0 (fastest) to 6 (smallest)
constexpr float kLosslessEffort = 75.0f;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

bool FillPicture(const RgbImage& frame, WebPPicture* picture) {
    picture->use_argb = 1;
    picture->width = frame.width;
    picture->height = frame.height;
    const int stride = frame.width * frame.channels;
    return frame.channels == 4 ? WebPPictureImportRGBA(picture, frame.pixels.data(), stride) != 0
                               : WebPPictureImportRGB(picture, frame.pixels.data(), stride) != 0;
}

bool WriteBytes(const std::string& path, const uint8_t* bytes, size_t size, std::string* error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        *error = "cannot write " + path;
        return false;
    }
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

bool StartWebpAnimation(WebpAnimation* animation, int width, int height, std::string* error) {
    *animation = WebpAnimation{};
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) {
        *error = "the WebP library is not the version this program was built with";
        return false;
    }
    options.anim_params.loop_count = 0;
    options.anim_params.bgcolor = kOpaqueBlack;
    animation->encoder = WebPAnimEncoderNew(width, height, &options);
    if (animation->encoder == nullptr) {
        *error = "cannot make a WebP animation of " + std::to_string(width) + " x " +
                 std::to_string(height) + " pixels";
        return false;
    }
    animation->width = width;
    animation->height = height;
    return true;
}

bool AddWebpFrame(WebpAnimation* animation, const RgbImage& frame, int timestampMs,
                  std::string* error) {
    if (frame.width != animation->width || frame.height != animation->height ||
        (frame.channels != 3 && frame.channels != 4) || timestampMs <= animation->lastTimestamp) {
        *error = "a WebP frame of another size, or out of order";
        return false;
    }
    WebPConfig config;
    if (!WebPConfigInit(&config)) {
        *error = "the WebP library is not the version this program was built with";
        return false;
    }
    config.lossless = 1;
    config.exact = 1;
    config.method = kLosslessMethod;
    config.quality = kLosslessEffort;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) {
        *error = "the WebP library is not the version this program was built with";
        return false;
    }
    const bool added = FillPicture(frame, &picture) &&
                       WebPAnimEncoderAdd(animation->encoder, &picture, timestampMs, &config);
    WebPPictureFree(&picture);
    if (!added) {
        *error = std::string("the WebP encoder refused a frame: ") +
                 WebPAnimEncoderGetError(animation->encoder);
        return false;
    }
    ++animation->frames;
    animation->lastTimestamp = timestampMs;
    return true;
}

bool FinishWebpAnimation(WebpAnimation* animation, int endTimestampMs, const std::string& path,
                         std::string* error) {
    WebPData data;
    WebPDataInit(&data);
    bool done = WebPAnimEncoderAdd(animation->encoder, nullptr, endTimestampMs, nullptr) &&
                WebPAnimEncoderAssemble(animation->encoder, &data);
    if (!done)
        *error = std::string("the WebP encoder could not finish the animation: ") +
                 WebPAnimEncoderGetError(animation->encoder);
    else
        done = WriteBytes(path, data.bytes, data.size, error);
    WebPDataClear(&data);
    DiscardWebpAnimation(animation);
    return done;
}

void DiscardWebpAnimation(WebpAnimation* animation) {
    WebPAnimEncoderDelete(animation->encoder);
    *animation = WebpAnimation{};
}
