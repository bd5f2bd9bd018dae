// A fresh engine per test. The tables that survive a new arena (math tables, the world
// layout record, the camera reference) are dropped first, so that each test starts from
// start-up whatever ran before it in the same process.
#include "world_test_support.h"
#include "geometry/math_state.h"
#include "world/world_state.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "deflang/keyword_table.h"
#include "deflang/statements.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "pcx/pcx_writer.h"
#include "platform/content_files.h"
#include "resource_files/bitmap.h"
#include "world/world_layout.h"

void WorldTest::SetUp() {
    InitMemory();
    InitKeywordTable();
    InitMathTables();
}

void RunDefinitionText(const std::string& text) {
    std::string lines = text;
    for (char& c : lines)
        if (c == '\n')
            c = '\r';
    // The cursor points into the local copy, which therefore has to live until RunStatements
    // returns.
    TextCursor cursor = lines.c_str();
    RunStatements(cursor);
}

int32_t NameValue(const char* name) {
    // The added space gives the name a separator to end at, as it would have inside a definition
    // text.
    std::string text = std::string(name) + " ";
    TextCursor cursor = text.c_str();
    if (LookupKeyword(cursor) == 0)
        return 0;
    // The value belongs to the most recent lookup, so it is read straight after it. A name bound
    // to 0 gives the same result as an unknown one.
    return LastKeywordValue();
}

Bitmap* MakeScreen16() {
    Rect bounds;
    RectSet(&bounds, 0, 0, 320, 224);
    return CreateBitmap(&bounds, 16);
}

// The pixels go over as one block of width * height bytes, so a non-empty vector must hold at
// least that many, row after row without gaps. An empty vector skips the copy.
Bitmap* MakeBitmap8(int16_t width, int16_t height, const std::vector<uint8_t>& pixels) {
    Rect bounds;
    RectSet(&bounds, 0, 0, width, height);
    Bitmap* bitmap = CreateBitmap(&bounds, 8);
    if (bitmap != nullptr && !pixels.empty())
        std::memcpy(BitmapPixels(bitmap), pixels.data(), size_t(width) * size_t(height));
    return bitmap;
}

ContentTree::ContentTree() {
    // mkdtemp replaces the X characters in place, which is why this is a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/world-content-XXXXXX";
    const char* made = mkdtemp(pattern);
    root_ = made != nullptr ? made : "";
    SetContentDirectory(root_);
}

ContentTree::~ContentTree() {
    // With an error code remove_all reports failure without throwing, so a failed clean-up cannot
    // throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void ContentTree::WriteImage(const char* resourceName, int width, int height,
                             const std::vector<uint8_t>& values) {
    // The part before the colon becomes a folder: "World:Brick" ends up as World/Brick.PCX under
    // the PCX folder.
    std::string relative = resourceName;
    for (char& c : relative)
        if (c == ':')
            c = '/';
    std::filesystem::path path =
        std::filesystem::path(root_) / "QUARVLIN/RSRC/PCX" / (relative + ".PCX");
    std::filesystem::create_directories(path.parent_path());
    std::vector<uint8_t> indices(values.size());
    // Stored value 7, for example, goes into the file as index 248.
    for (size_t i = 0; i < values.size(); ++i)
        indices[i] = uint8_t(255 - values[i]);
    // A grey ramp in which entry i is the colour (i, i, i).
    std::vector<uint8_t> palette(256 * 3);
    for (int i = 0; i < 256; ++i)
        palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = uint8_t(i);
    ASSERT_TRUE(
        WritePcxFile(path.string(), EncodePcx8(width, height, indices.data(), palette.data())))
        << path;
}
