// The screen buffer and its presentation: the DIB behind the screen bitmap, the picture the
// right way up, stretched over a client area of any size, and the rows left as drawn.
#include <cmath>
#include <cstdlib>

#include "app/windowed_shell.h"
#include "app_fixture.h"
#include "platform/platform_setup.h"
#include "shell/app_state.h"
#include "shell/screen.h"
#include "shell/screen_state.h"

namespace {

uint16_t* ScreenRow(int y) {
    return reinterpret_cast<uint16_t*>(BitmapPixels(&Screen().ScreenBitmap) +
                                       y * Screen().ScreenBitmap.rowBytes);
}

// The 15-bit colour a presented pixel came from (the widening keeps the top five bits).
uint16_t Colour15(uint32_t argb) {
    return static_cast<uint16_t>((((argb >> 19) & 31) << 10) | (((argb >> 11) & 31) << 5) |
                                 ((argb >> 3) & 31));
}

class ScreenTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        window = MakeMainWindow();
        InitScreen();
        ASSERT_NE(Screen().ScreenDib, nullptr);
    }
    PresentedFrame Present() {
        PresentedFrame frame;
        EXPECT_GT(PresentScreen(), 0);
        EXPECT_TRUE(ReadPresentedFrame(window, &frame));
        return frame;
    }
    HWND window = nullptr;
};

TEST_F(ScreenTest, TheScreenBitmapLivesInABottomUpDib) {
    EXPECT_EQ(Screen().ScreenDib->biSize, 40u);
    EXPECT_EQ(Screen().ScreenDib->biWidth, 320);
    EXPECT_EQ(Screen().ScreenDib->biHeight, 224);
    EXPECT_EQ(Screen().ScreenDib->biBitCount, 16);
    EXPECT_EQ(Screen().ScreenDib->biCompression, BI_RGB);
    EXPECT_EQ(Screen().ScreenDib->biSizeImage, 143360u);
    EXPECT_EQ(BitmapPixels(&Screen().ScreenBitmap),
              reinterpret_cast<uint8_t*>(Screen().ScreenDib) + 40);
    EXPECT_EQ(Screen().ScreenBitmap.rowBytes, 640);
    EXPECT_EQ(Screen().ScreenBitmap.depth, 16);
    EXPECT_EQ(BitmapWidth(&Screen().ScreenBitmap), 320);
    EXPECT_EQ(BitmapHeight(&Screen().ScreenBitmap), 224);
    EXPECT_EQ(Screen().ScreenBitmap.clipRect.right, IntToFixed(320));
    EXPECT_EQ(Screen().ScreenBitmap.clipRect.bottom, IntToFixed(224));
}

TEST_F(ScreenTest, PresentationShowsRowZeroAtTheTopAndKeepsTheRows) {
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            ScreenRow(y)[x] = y < 10 ? 0x7C00 : (y >= kScreenHeight - 10 ? 0x001F : 0x7FFF);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const PresentedFrame frame = Present();
        ASSERT_GT(frame.height, 40);
        const int middle = frame.width / 2;
        EXPECT_EQ(Colour15(frame.pixels[middle]), 0x7C00) << "red on top";
        EXPECT_EQ(Colour15(frame.pixels[(frame.height - 1) * frame.width + middle]), 0x001F);
        // What was drawn stays the right way up for the next presentation.
        EXPECT_EQ(ScreenRow(0)[5], 0x7C00);
        EXPECT_EQ(ScreenRow(kScreenHeight - 1)[5], 0x001F);
    }
}

TEST_F(ScreenTest, WindowRectFollowsTheClientAreaAtEachPresentation) {
    ResizeClient(window, 500, 300);
    EXPECT_NE(Screen().WindowRect.right, IntToFixed(500)) << "not before the next presentation";
    Present();
    EXPECT_EQ(Screen().WindowRect.left, 0);
    EXPECT_EQ(Screen().WindowRect.top, 0);
    EXPECT_EQ(Screen().WindowRect.right, IntToFixed(500));
    EXPECT_EQ(Screen().WindowRect.bottom, IntToFixed(300));
}

// Each presented pixel must come from the nearest source pixel along each axis on its own.
void ExpectStretchedAxis(const PresentedFrame& frame, bool alongX) {
    const int destSize = alongX ? frame.width : frame.height;
    const int sourceSize = alongX ? kScreenWidth : kScreenHeight;
    const int probes[] = {0, frame.height / 3, frame.height - 1};
    int previous = -1;
    for (int d = 0; d < destSize; ++d) {
        for (int probe : probes) {
            const int x = alongX ? d : (probe * frame.width) / frame.height;
            const int y = alongX ? probe : d;
            const int source = Colour15(frame.pixels[y * frame.width + x]);
            const double ideal = (d + 0.5) * sourceSize / destSize;
            ASSERT_LT(std::abs(source + 0.5 - ideal), 1.0) << "at " << d;
            if (probe == 0) {
                ASSERT_GE(source, previous) << "at " << d;
                previous = source;
            }
        }
    }
    EXPECT_EQ(previous, sourceSize - 1) << "the last source row or column is shown";
}

// The window opens with room for the picture at exactly twice its size: every screen pixel
// becomes a 2 x 2 block, so no row of a glyph comes out thinner than the others.
TEST_F(ScreenTest, TheWindowOpensWithAClientAreaOfTwiceThePicture) {
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 448);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            ScreenRow(y)[x] = static_cast<uint16_t>(((x * 7 + y * 13) & 0x3FF) | (y & 31) << 10);
    const PresentedFrame frame = Present();
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 448);
    for (int y = 0; y < 448; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(Colour15(frame.pixels[size_t(y) * 640 + size_t(x)]), ScreenRow(y / 2)[x / 2])
                << "at " << x << ", " << y;
}

TEST_F(ScreenTest, ThePictureFillsAClientAreaOfAnySize) {
    struct Size {
        int width, height;
    } sizes[] = {{640, 448}, {640, 400}, {320, 224}, {333, 171}, {1000, 230}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
        ResizeClient(window, size.width, size.height);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                ScreenRow(y)[x] = static_cast<uint16_t>(x);
        PresentedFrame frame = Present();
        ASSERT_EQ(frame.width, size.width);
        ASSERT_EQ(frame.height, size.height);
        ExpectStretchedAxis(frame, true);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                ScreenRow(y)[x] = static_cast<uint16_t>(y);
        frame = Present();
        ExpectStretchedAxis(frame, false);
    }
}

TEST_F(ScreenTest, AfterTheWindowIsDestroyedPresentingDoesNothing) {
    // The ticks that follow the menu's Exit still present.
    DestroyWindow(window);
    EXPECT_EQ(PresentScreen(), 0);
}

TEST_F(ScreenTest, WithoutADibNothingIsDrawn) {
    EXPECT_EQ(StretchToWindow(Application.windowDc, 0, 0, 640, 448, nullptr, 0, 0, 320, 224,
                              SRCCOPY, DIB_RGB_COLORS),
              0);
    EXPECT_EQ(MakeDibHeader(16, 0, 224), nullptr);
    EXPECT_EQ(MakeDibHeader(16, 320, -1), nullptr);
}

} // namespace
