// PCX files shared with independent tools: files our writer makes decode to the same colours
// in netpbm, ImageMagick and the program, and files netpbm and ImageMagick make are read by
// the program as those tools themselves decode them. Tool tests skip when a tool is absent.
#include "resource_files/pcx_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "pcx/pcx_writer.h"
#include "pcx_tool_files.h"

namespace {

// Colours from a table of `colours` entries laid out with runs and scattered values; the
// four corners always differ, so the corner test leaves the image opaque and unchanged.
RgbImage PatternImage(int width, int height, int colours) {
    RgbImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    auto colour = [&](int k, uint8_t* out) {
        k %= colours;
        out[0] = static_cast<uint8_t>(k * 97 + 13);
        out[1] = static_cast<uint8_t>(k * 53 + 200);
        out[2] = static_cast<uint8_t>(255 - k * 29);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int k = (x % 5 < 3) ? y : x * 7 + y * 11; // runs of three, then scattered
            colour(k, &image.rgb[(static_cast<size_t>(y) * width + x) * 3]);
        }
    }
    const int corners[4][2] = {{0, 0}, {width - 1, 0}, {width - 1, height - 1}, {0, height - 1}};
    for (int i = 0; i < 4; ++i)
        colour(colours - 1 - i, &image.rgb[(corners[i][1] * width + corners[i][0]) * 3]);
    return image;
}

// The image as file indices and a palette; colour k gets index (k * 47 + 200) mod 256, so
// that indices with both top bits set, and 255 itself, are in use.
void ToIndices(const RgbImage& image, std::vector<uint8_t>* indices,
               std::vector<uint8_t>* palette) {
    palette->assign(768, 0);
    indices->clear();
    std::vector<uint32_t> known;
    for (size_t i = 0; i < image.rgb.size(); i += 3) {
        const uint32_t c = image.rgb[i] << 16 | image.rgb[i + 1] << 8 | image.rgb[i + 2];
        size_t k = 0;
        while (k < known.size() && known[k] != c)
            ++k;
        if (k == known.size())
            known.push_back(c);
        const int index = static_cast<int>((k * 47 + 200) % 256);
        std::copy_n(&image.rgb[i], 3, &(*palette)[index * 3]);
        indices->push_back(static_cast<uint8_t>(index));
    }
    ASSERT_LE(known.size(), 256u);
}

// The program reads the file by its program path as the reference colours say, in its own
// terms: 16-bit pixels are 15-bit colours, 8-bit pixels find their colour in the palette
// that came with the image, the same as the palette read on its own.
void ExpectProgramReads(const std::string& name, const RgbImage& reference, int depth) {
    const std::string path = ScratchContent::ProgramPath(name);
    PaletteTable* palette = nullptr;
    Bitmap* b = ReadPcxImage(path.c_str(), &palette);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->depth, depth);
    ASSERT_EQ(BitmapWidth(b), reference.width);
    ASSERT_EQ(BitmapHeight(b), reference.height);
    EXPECT_EQ(b->renderFlags, OPEQUE);
    if (depth == 8) {
        ASSERT_NE(palette, nullptr);
        PaletteTable* alone = ReadPcxPalette(path.c_str());
        ASSERT_NE(alone, nullptr);
        EXPECT_TRUE(std::equal(std::begin(alone->colours), std::end(alone->colours),
                               std::begin(palette->colours)));
        FreeBlock(alone);
    } else {
        EXPECT_EQ(palette, nullptr);
    }
    int wrong = 0;
    for (int i = 0; i < reference.width * reference.height; ++i) {
        const uint16_t expected = Pixel15(&reference.rgb[i * 3]);
        const uint16_t got = depth == 8 ? palette->colours[BitmapPixels(b)[i]]
                                        : reinterpret_cast<const uint16_t*>(BitmapPixels(b))[i];
        if (got != expected && wrong++ == 0)
            ADD_FAILURE() << "pixel " << i << ": " << got << " instead of " << expected;
    }
    EXPECT_EQ(wrong, 0);
    if (palette != nullptr)
        FreeBlock(palette);
}

struct WriterCase {
    const char* name;
    int depth;
    int width;
    int height;
    PcxPlacement placement;
};

const WriterCase kWriterCases[] = {
    {"eight_bit_odd_width", 8, 13, 7, {}},
    {"eight_bit_placed", 8, 16, 5, {3, 9}},
    {"planes_odd_width", 24, 13, 7, {}},
    {"planes_placed", 24, 6, 3, {300, 2}},
};

// Writes a case with our writer; returns the colours it holds.
RgbImage WriteCase(const ScratchContent& content, const WriterCase& c) {
    RgbImage image = PatternImage(c.width, c.height, c.depth == 8 ? 40 : 1000);
    std::vector<uint8_t> bytes;
    if (c.depth == 8) {
        std::vector<uint8_t> indices;
        std::vector<uint8_t> palette;
        ToIndices(image, &indices, &palette);
        bytes = EncodePcx8(c.width, c.height, indices.data(), palette.data(), c.placement);
    } else {
        bytes = EncodePcx24(c.width, c.height, image.rgb.data(), c.placement);
    }
    EXPECT_TRUE(WritePcxFile(content.HostPath(std::string(c.name) + ".pcx"), bytes));
    return image;
}

class PcxInteropTest : public testing::Test {
  protected:
    void SetUp() override { InitMemory(); }
    ScratchContent content;
};

TEST_F(PcxInteropTest, OurFilesReadBackAsWritten) {
    for (const WriterCase& c : kWriterCases) {
        SCOPED_TRACE(c.name);
        RgbImage image = WriteCase(content, c);
        ExpectProgramReads(std::string(c.name) + ".pcx", image, c.depth == 8 ? 8 : 16);
    }
}

struct Decoder {
    const char* tool;
    const char* command; // {in} and {out} stand for the files
};

std::string Fill(std::string command, const std::string& in, const std::string& out) {
    command.replace(command.find("{in}"), 4, "'" + in + "'");
    command.replace(command.find("{out}"), 5, "'" + out + "'");
    return command;
}

void PrintTo(const Decoder& d, std::ostream* os) {
    *os << d.tool;
}

const Decoder kNetpbm = {"pcxtoppm", "pcxtoppm {in} > {out} 2>/dev/null"};
const Decoder kImageMagick = {"convert", "convert {in} -depth 8 ppm:{out} 2>/dev/null"};

class PcxDecoderTest : public PcxInteropTest, public testing::WithParamInterface<Decoder> {};

TEST_P(PcxDecoderTest, OurFilesDecodeToTheColoursWritten) {
    if (!ToolAvailable(GetParam().tool))
        GTEST_SKIP() << GetParam().tool << " is not installed";
    for (const WriterCase& c : kWriterCases) {
        SCOPED_TRACE(c.name);
        RgbImage image = WriteCase(content, c);
        const std::string pcx = content.HostPath(std::string(c.name) + ".pcx");
        const std::string ppm = content.HostPath("decoded.ppm");
        ASSERT_TRUE(RunCommand(Fill(GetParam().command, pcx, ppm)));
        RgbImage decoded;
        ASSERT_TRUE(ReadPpm(ppm, &decoded));
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
        EXPECT_EQ(decoded.rgb, image.rgb);
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, PcxDecoderTest, testing::Values(kNetpbm, kImageMagick),
                         [](const testing::TestParamInfo<Decoder>& info) {
                             return std::string(info.param.tool);
                         });

struct EncoderCase {
    const char* name;
    const char* tool;
    const char* command;
    const Decoder* decoder; // the writing tool's own reader gives the reference
    int depth;
    int xmin;
    int ymin;
};

const EncoderCase kEncoderCases[] = {
    {"ppmtopcx_8bit", "ppmtopcx", "ppmtopcx -8bit {in} > {out}", &kNetpbm, 8, 0, 0},
    {"ppmtopcx_24bit", "ppmtopcx", "ppmtopcx -24bit {in} > {out}", &kNetpbm, 16, 0, 0},
    {"ppmtopcx_8bit_placed", "ppmtopcx", "ppmtopcx -8bit -xpos 5 -ypos 3 {in} > {out}", &kNetpbm, 8,
     5, 3},
    {"ppmtopcx_24bit_placed", "ppmtopcx", "ppmtopcx -24bit -xpos 2 -ypos 4 {in} > {out}", &kNetpbm,
     16, 2, 4},
    // A negative origin: the window fields are signed.
    {"ppmtopcx_8bit_origin_negative", "ppmtopcx", "ppmtopcx -8bit -xpos=-3 -ypos=-2 {in} > {out}",
     &kNetpbm, 8, -3, -2},
    {"ppmtopcx_24bit_origin_negative", "ppmtopcx", "ppmtopcx -24bit -xpos=-3 -ypos=-2 {in} > {out}",
     &kNetpbm, 16, -3, -2},
    {"convert_palette", "convert", "convert {in} -type palette PCX:{out}", &kImageMagick, 8, 0, 0},
    {"convert_truecolor", "convert", "convert {in} -type truecolor PCX:{out}", &kImageMagick, 16, 0,
     0},
};

void PrintTo(const EncoderCase& c, std::ostream* os) {
    *os << c.name;
}

class PcxEncoderTest : public PcxInteropTest, public testing::WithParamInterface<EncoderCase> {};

TEST_P(PcxEncoderTest, ToolFilesReadAsTheToolDecodesThem) {
    const EncoderCase& c = GetParam();
    if (!ToolAvailable(c.tool) || !ToolAvailable(c.decoder->tool))
        GTEST_SKIP() << c.tool << " or " << c.decoder->tool << " is not installed";
    for (int width : {13, 16}) {
        SCOPED_TRACE(width);
        const std::string input = content.HostPath("input.ppm");
        const std::string pcx = content.HostPath("tool.pcx");
        const std::string ppm = content.HostPath("reference.ppm");
        ASSERT_TRUE(WritePpm(input, PatternImage(width, 7, c.depth == 8 ? 40 : 1000)));
        ASSERT_TRUE(RunCommand(Fill(c.command, input, pcx) + " 2>/dev/null"));
        ASSERT_TRUE(RunCommand(Fill(c.decoder->command, pcx, ppm)));
        RgbImage reference;
        ASSERT_TRUE(ReadPpm(ppm, &reference));

        // The file is of the kind the case is about.
        std::ifstream in(pcx, std::ios::binary);
        std::vector<uint8_t> header((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
        ASSERT_GE(header.size(), 128u);
        EXPECT_EQ(header[3], 8);
        EXPECT_EQ(header[65], c.depth == 8 ? 1 : 3);
        EXPECT_EQ(int16_t(header[4] | header[5] << 8), c.xmin);
        EXPECT_EQ(int16_t(header[6] | header[7] << 8), c.ymin);

        ExpectProgramReads("tool.pcx", reference, c.depth);
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, PcxEncoderTest, testing::ValuesIn(kEncoderCases),
                         [](const testing::TestParamInfo<EncoderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PcxInteropTest, MissingFilesGiveNull) {
    EXPECT_EQ(ReadPcxImage(ScratchContent::ProgramPath("Absent.PCX").c_str()), nullptr);
    EXPECT_EQ(ReadPcxPalette(ScratchContent::ProgramPath("Absent.PCX").c_str()), nullptr);
}

TEST_F(PcxInteropTest, LargeFilesReadThroughManyBufferRefills) {
    // 301 x 97 of scattered values: far more data than one read of the file holds.
    RgbImage image = PatternImage(301, 97, 200);
    std::vector<uint8_t> indices;
    std::vector<uint8_t> palette;
    ToIndices(image, &indices, &palette);
    ASSERT_TRUE(WritePcxFile(content.HostPath("large.pcx"),
                             EncodePcx8(301, 97, indices.data(), palette.data())));
    ExpectProgramReads("large.pcx", image, 8);
}

} // namespace
