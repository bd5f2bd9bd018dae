// What the world tests share: a fresh engine (arena, keyword table, math tables) for every
// test, definition text run from a string, and small 8-bit bitmaps made in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct Bitmap;

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override;
};

// Runs the statements of a definition text; '\n' stands for the carriage return that ends
// definition lines.
void RunDefinitionText(const std::string& text);
// The value bound to a name by the statements run so far, 0 when the name is unknown.
int32_t NameValue(const char* name);

// A content tree in a new temporary directory that the content file layer reads from.
class ContentTree {
  public:
    ContentTree();
    ~ContentTree();
    // An 8-bit PCX image "File:Name" whose bitmap holds the given stored values (the file
    // keeps 255 - value as its index, as the reader expects).
    void WriteImage(const char* resourceName, int width, int height,
                    const std::vector<uint8_t>& values);

  private:
    std::string root_;
};

// The 320 x 224 16-bit screen the camera draws into, as start-up makes it.
Bitmap* MakeScreen16();
// An 8-bit bitmap of width x height holding the given rows of pixel values, OPEQUE.
Bitmap* MakeBitmap8(int16_t width, int16_t height, const std::vector<uint8_t>& pixels);
