#include "webp_frames.h"

#include <gtest/gtest.h>
#include <webp/demux.h>

#include <fstream>
#include <iterator>
#include <string>

DecodedAnimation DecodeAnimation(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    EXPECT_TRUE(WebPAnimDecoderOptionsInit(&options));
    options.color_mode = MODE_RGBA;
    DecodedAnimation animation;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (decoder == nullptr) {
        ADD_FAILURE() << path << " does not decode";
        return animation;
    }
    WebPAnimInfo info;
    EXPECT_TRUE(WebPAnimDecoderGetInfo(decoder, &info));
    animation.width = static_cast<int>(info.canvas_width);
    animation.height = static_cast<int>(info.canvas_height);
    const size_t size = size_t{info.canvas_width} * info.canvas_height * 4;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* pixels = nullptr;
        DecodedFrame frame;
        if (!WebPAnimDecoderGetNext(decoder, &pixels, &frame.timestampMs)) {
            ADD_FAILURE() << "a frame of " << path << " does not decode";
            break;
        }
        frame.rgba.assign(pixels, pixels + size);
        animation.frames.push_back(std::move(frame));
    }
    WebPAnimDecoderDelete(decoder);
    return animation;
}
