// Presenting a 16-bit bitmap: right way up whichever way it is stored, stretched over any
// client size, each axis on its own, nearest-neighbour, in device pixels.
#include "test_window.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cmath>

#include "platform/dib_stretch.h"

namespace {

// A bitmap given top row first, stored bottom-up (positive height) or top-down.
struct TestDib {
    BITMAPINFO info{};
    std::vector<uint16_t> pixels;

    TestDib(int width, const std::vector<std::vector<uint16_t>>& rows, bool bottomUp = true) {
        const int height = int(rows.size());
        const int stride = (width + 1) & ~1; // rows pad to 4 bytes
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = bottomUp ? height : -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 16;
        info.bmiHeader.biCompression = BI_RGB;
        pixels.assign(size_t(stride * height), 0xFFFF);
        for (int y = 0; y < height; ++y) {
            const int stored = bottomUp ? height - 1 - y : y;
            for (int x = 0; x < width; ++x) {
                pixels[size_t(stored * stride + x)] = rows[size_t(y)][size_t(x)];
            }
        }
    }

    int Present(HWND window, int x, int y, int width, int height) const {
        return StretchDIBits(GetDC(window), x, y, width, height, 0, 0, info.bmiHeader.biWidth,
                             std::abs(info.bmiHeader.biHeight), pixels.data(), &info,
                             DIB_RGB_COLORS, SRCCOPY);
    }
};

constexpr uint16_t kRed = 0x7C00;
constexpr uint16_t kGreen = 0x03E0;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kWhite = 0x7FFF;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x4210;

uint32_t Shown(uint16_t colour) {
    return platform::Colour15Table()[colour & 0x7FFF];
}

class PresentationTest : public TestWindowFixture {
  protected:
    HWND MakeWindowWithClient(const char* className, int width, int height) {
        HWND window = MakeTestWindow(className);
        ResizeClient(window, width, height);
        return window;
    }
    static void ResizeClient(HWND window, int width, int height) {
        // Window sizes include the frame: add what lies around the client area.
        RECT outer;
        RECT client;
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        SetWindowPos(window, nullptr, 0, 0, width + (outer.right - outer.left) - client.right,
                     height + (outer.bottom - outer.top) - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER);
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, width);
        EXPECT_EQ(client.bottom, height);
    }

    static PresentedFrame Frame(HWND window) {
        PresentedFrame frame;
        EXPECT_TRUE(ReadPresentedFrame(window, &frame));
        return frame;
    }
};

TEST_F(PresentationTest, ColoursWidenFromFiveBitsPerChannel) {
    EXPECT_EQ(Shown(kWhite), 0xFFFFFFFFu);
    EXPECT_EQ(Shown(kRed), 0xFFFF0000u);
    EXPECT_EQ(Shown(kGreen), 0xFF00FF00u);
    EXPECT_EQ(Shown(0x0421), 0xFF080808u); // the darkest grey
    EXPECT_EQ(platform::Colour15Table()[0x0010], 0xFF000084u);
}

TEST_F(PresentationTest, ABottomUpBitmapShowsItsTopRowAtTheTop) {
    HWND window = MakeWindowWithClient("UprightClass", 6, 4);
    const TestDib dib(3, {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}});
    EXPECT_EQ(dib.Present(window, 0, 0, 6, 4), 2);
    const PresentedFrame frame = Frame(window);
    ASSERT_EQ(frame.width, 6);
    ASSERT_EQ(frame.height, 4);
    const uint16_t expected[2][3] = {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_EQ(frame.pixels[size_t(y * 6 + x)], Shown(expected[y / 2][x / 2]));
        }
    }
    EXPECT_EQ(PresentationCount(window), 1u);
}

TEST_F(PresentationTest, ATopDownBitmapShowsItsFirstStoredRowAtTheTop) {
    HWND window = MakeWindowWithClient("TopDownClass", 2, 2);
    const TestDib dib(1, {{kRed}, {kBlue}}, false);
    EXPECT_EQ(dib.Present(window, 0, 0, 2, 2), 2);
    const PresentedFrame frame = Frame(window);
    EXPECT_EQ(frame.pixels[0], Shown(kRed));
    EXPECT_EQ(frame.pixels[3], Shown(kBlue));
}

// Each source pixel's colour names its column and row, so the picture shows which source
// pixel every destination pixel took.
TEST_F(PresentationTest, StretchesEachAxisOnItsOwnToOddSizes) {
    struct Case {
        const char* name;
        int sourceWidth, sourceHeight, destWidth, destHeight;
        // Worked by hand: nearest source to the centre of each client column and row.
        std::vector<int> columns, rows;
        int destX = 0; // a destination starting left of the client area loses its first columns
    };
    const Case cases[] = {
        {"3x2 onto 7x5", 3, 2, 7, 5, {0, 0, 1, 1, 1, 2, 2}, {0, 0, 1, 1, 1}},
        {"4x3 onto 3x7", 4, 3, 3, 7, {0, 2, 3}, {0, 0, 1, 1, 1, 2, 2}},
        {"2x2 onto 5x2", 2, 2, 5, 2, {0, 0, 1, 1, 1}, {0, 1}},
        {"3x2 doubled", 3, 2, 6, 4, {0, 0, 1, 1, 2, 2}, {0, 0, 1, 1}},
        {"2x1 tripled", 2, 1, 6, 1, {0, 0, 0, 1, 1, 1}, {0}},
        {"3x1 doubled from one left", 3, 1, 6, 1, {0, 1, 1, 2, 2}, {0}, -1},
        {"2x1 tripled from two left", 2, 1, 6, 1, {0, 1, 1, 1}, {0}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int clientWidth = int(c.columns.size());
        HWND window = MakeWindowWithClient(c.name, clientWidth, c.destHeight);
        std::vector<std::vector<uint16_t>> rows;
        for (int y = 0; y < c.sourceHeight; ++y) {
            rows.emplace_back();
            for (int x = 0; x < c.sourceWidth; ++x) {
                rows.back().push_back(uint16_t((x << 5) | y));
            }
        }
        const TestDib dib(c.sourceWidth, rows);
        EXPECT_EQ(dib.Present(window, c.destX, 0, c.destWidth, c.destHeight), c.sourceHeight);
        const PresentedFrame frame = Frame(window);
        ASSERT_EQ(frame.width, clientWidth);
        ASSERT_EQ(frame.height, c.destHeight);
        for (int y = 0; y < c.destHeight; ++y) {
            for (int x = 0; x < clientWidth; ++x) {
                const uint16_t source = uint16_t((c.columns[size_t(x)] << 5) | c.rows[size_t(y)]);
                EXPECT_EQ(frame.pixels[size_t(y * clientWidth + x)], Shown(source))
                    << "pixel " << x << "," << y;
            }
        }
        DestroyWindow(window);
    }
}

TEST_F(PresentationTest, ADestinationPartlyOutsideTheClientAreaIsClipped) {
    HWND window = MakeWindowWithClient("ClipClass", 6, 4);
    const TestDib white(1, {{kWhite}});
    const TestDib red(1, {{kRed}});
    white.Present(window, 0, 0, 6, 4);
    EXPECT_EQ(red.Present(window, 4, 2, 4, 4), 1);
    red.Present(window, -3, -3, 4, 4); // leaves only the top-left pixel red
    const PresentedFrame frame = Frame(window);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool isRed = (x >= 4 && y >= 2) || (x == 0 && y == 0);
            EXPECT_EQ(frame.pixels[size_t(y * 6 + x)], Shown(isRed ? kRed : kWhite))
                << "pixel " << x << "," << y;
        }
    }
}

TEST_F(PresentationTest, BitmapsItCannotDrawAreRefused) {
    HWND window = MakeWindowWithClient("RefuseClass", 4, 4);
    const TestDib good(2, {{kRed, kRed}, {kRed, kRed}});
    struct Case {
        const char* name;
        void (*spoil)(BITMAPINFO&);
        int sourceX, sourceY, sourceWidth, sourceHeight, destWidth;
        DWORD rasterOperation;
    };
    const Case cases[] = {
        {"8-bit", [](BITMAPINFO& i) { i.bmiHeader.biBitCount = 8; }, 0, 0, 2, 2, 4, SRCCOPY},
        {"bit fields", [](BITMAPINFO& i) { i.bmiHeader.biCompression = BI_BITFIELDS; }, 0, 0, 2, 2,
         4, SRCCOPY},
        {"short header", [](BITMAPINFO& i) { i.bmiHeader.biSize = 12; }, 0, 0, 2, 2, 4, SRCCOPY},
        {"source past the right", [](BITMAPINFO&) {}, 1, 0, 2, 2, 4, SRCCOPY},
        {"source past the top", [](BITMAPINFO&) {}, 0, 1, 2, 2, 4, SRCCOPY},
        {"empty destination", [](BITMAPINFO&) {}, 0, 0, 2, 2, 0, SRCCOPY},
        {"other raster operation", [](BITMAPINFO&) {}, 0, 0, 2, 2, 4, 0x00EE0086},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BITMAPINFO info = good.info;
        c.spoil(info);
        EXPECT_EQ(StretchDIBits(GetDC(window), 0, 0, c.destWidth, 4, c.sourceX, c.sourceY,
                                c.sourceWidth, c.sourceHeight, good.pixels.data(), &info,
                                DIB_RGB_COLORS, c.rasterOperation),
                  0);
    }
    EXPECT_EQ(PresentationCount(window), 0u);
}

// The ctest run with QT_SCALE_FACTOR=2 checks the doubled case; plain runs have ratio 1.
TEST_F(PresentationTest, ThePictureIsStretchedInDevicePixels) {
    HWND window = MakeWindowWithClient("DevicePixelClass", 4, 2);
    const double ratio = ClientWidgetOf(window)->devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_DOUBLE_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    const TestDib dib(2, {{kRed, kBlue}});
    dib.Present(window, 0, 0, 4, 2);
    const PresentedFrame frame = Frame(window);
    ASSERT_EQ(frame.width, int(std::lround(4 * ratio)));
    ASSERT_EQ(frame.height, int(std::lround(2 * ratio)));
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            EXPECT_EQ(frame.pixels[size_t(y * frame.width + x)],
                      Shown(x < frame.width / 2 ? kRed : kBlue))
                << "pixel " << x << "," << y;
        }
    }
}

// While the program presents nothing (it waits for a click), a window that is resized, or
// minimised and restored, shows its last picture stretched over the whole client area as it
// now is: here four colours, each a quarter of the area by nearest sampling.
TEST_F(PresentationTest, TheLastPictureIsStretchedAgainWhenTheWindowChanges) {
    HWND window = MakeWindowWithClient("KeptPictureClass", 8, 4);
    const TestDib quarters(2, {{kRed, kBlue}, {kGreen, kWhite}});
    ASSERT_GT(quarters.Present(window, 0, 0, 8, 4), 0);
    struct Case {
        const char* name;
        int width, height;
        bool minimise;
    };
    const Case cases[] = {
        {"larger", 20, 10, false},
        {"smaller", 6, 2, false},
        {"odd sizes", 7, 5, false},
        {"restored after a minimise", 9, 3, true},
    };
    const TestDib grey(1, {{kGrey}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResizeClient(window, c.width, c.height);
        if (c.minimise) {
            ShowWindow(window, SW_MINIMIZE);
            EXPECT_EQ(grey.Present(window, 0, 0, c.width, c.height), 0) << "nothing to draw on";
            ShowWindow(window, SW_RESTORE);
        }
        QCoreApplication::processEvents();
        QWidget* client = ClientWidgetOf(window);
        const double ratio = client->devicePixelRatioF();
        const QImage shown = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int width = int(std::lround(c.width * ratio));
        const int height = int(std::lround(c.height * ratio));
        ASSERT_EQ(shown.width(), width);
        ASSERT_EQ(shown.height(), height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Sampling at pixel centres: the left column while 2x + 1 < width.
                const bool left = 2 * x + 1 < width;
                const bool upper = 2 * y + 1 < height;
                const uint16_t expected = upper ? (left ? kRed : kBlue) : (left ? kGreen : kWhite);
                ASSERT_EQ(shown.pixel(x, y), Shown(expected)) << "pixel " << x << "," << y;
            }
        }
    }
}

TEST_F(PresentationTest, AMinimisedWindowHasAnEmptyClientArea) {
    HWND window = MakeWindowWithClient("MinimisedClass", 4, 4);
    ShowWindow(window, SW_MINIMIZE);
    RECT client{1, 1, 1, 1};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)); // no paint while minimised
    ShowWindow(window, SW_RESTORE);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 4);
}

// A program may keep its window's device context past the window's end; every call on it
// then fails without touching what the window left behind.
TEST_F(PresentationTest, TheContextOfADestroyedWindowIsRefused) {
    HWND window = MakeWindowWithClient("DeadContextClass", 4, 4);
    HDC dc = GetDC(window);
    const TestDib dib(1, {{kRed}});
    ASSERT_EQ(dib.Present(window, 0, 0, 4, 4), 1);
    DestroyWindow(window);
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 1, 1, dib.pixels.data(), &dib.info,
                            DIB_RGB_COLORS, SRCCOPY),
              0);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);
    EXPECT_EQ(ReleaseDC(window, dc), 0);
}

TEST_F(PresentationTest, DeviceCapabilitiesGiveTheScreenSize) {
    HWND window = MakeTestWindow("CapsClass");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    HDC dc = GetDC(window);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), screen.width());
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), screen.height());
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(GetDeviceCaps(GetDC(nullptr), HORZRES), screen.width());
}

} // namespace
