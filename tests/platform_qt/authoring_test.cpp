// The author's calls of the backend: the watch on a folder tree, the findings window, check
// marks and menus of recent entries, the overlay over the picture, where the cursor and the
// focus are, and the window's geometry as text.
#include "test_window.h"

#include <QApplication>
#include <QMenuBar>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/authoring_api.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT kChanged = WM_USER + 7;

// Processes the desktop's events until the condition holds; false after a generous while,
// so that a change never reported fails instead of hanging the run.
template <typename Condition> bool PumpUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

int TakeChanged(HWND window) {
    int count = 0;
    MSG msg;
    while (PeekMessageA(&msg, window, kChanged, kChanged, PM_REMOVE))
        ++count;
    return count;
}

class FolderWatchTest : public TestWindowFixture {
  protected:
    void SetUp() override {
        TestWindowFixture::SetUp();
        window = MakeTestWindow("FolderWatchTest");
        root = fs::temp_directory_path() / ("quarvelin_watch_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "DEF");
        std::ofstream(root / "DEF" / "Level01.DEF") << "PRINT {\n}\n";
        ASSERT_TRUE(WatchFolderTree(window, root.string(), kChanged, 50));
    }
    void TearDown() override {
        TestWindowFixture::TearDown();
        EXPECT_FALSE(IsWatchingFolderTree()) << "a reset stops the watch";
        fs::remove_all(root);
    }
    // One message for the change, and no second one once the tree has been quiet again.
    void ExpectOneMessageFor(const char* what) {
        SCOPED_TRACE(what);
        int seen = 0;
        ASSERT_TRUE(PumpUntil([&] { return (seen += TakeChanged(window)) > 0; }));
        const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        PumpUntil([&] { return std::chrono::steady_clock::now() > settle; });
        seen += TakeChanged(window);
        EXPECT_EQ(seen, 1);
    }
    HWND window = nullptr;
    fs::path root;
};

TEST_F(FolderWatchTest, ABurstOfWritesIsOneMessage) {
    for (int i = 0; i < 20; ++i)
        std::ofstream(root / "DEF" / "Level01.DEF", std::ios::app) << "PRINT {\n}\n";
    ExpectOneMessageFor("writes");
}

TEST_F(FolderWatchTest, SaveByRenameNewAndDeletedFilesAreSeen) {
    // An editor's save: a new file renamed over the old one. The file stays watched after.
    std::ofstream(root / "DEF" / "Level01.DEF.tmp") << "DEFINE {\n}\n";
    fs::rename(root / "DEF" / "Level01.DEF.tmp", root / "DEF" / "Level01.DEF");
    ExpectOneMessageFor("a save by rename");
    std::ofstream(root / "DEF" / "Level01.DEF", std::ios::app) << "\n";
    ExpectOneMessageFor("a write to the renamed file");

    fs::create_directories(root / "PCX" / "Room");
    ExpectOneMessageFor("a new folder");
    std::ofstream(root / "PCX" / "Room" / "Stone.PCX") << "x";
    ExpectOneMessageFor("a new file in the new folder");
    fs::remove(root / "PCX" / "Room" / "Stone.PCX");
    ExpectOneMessageFor("a deleted file");
}

TEST_F(FolderWatchTest, AnEmptyDirectoryOrAMissingOneStopsTheWatch) {
    EXPECT_TRUE(IsWatchingFolderTree());
    EXPECT_FALSE(WatchFolderTree(window, (root / "nowhere").string(), kChanged, 50));
    EXPECT_FALSE(IsWatchingFolderTree());
    ASSERT_TRUE(WatchFolderTree(window, root.string(), kChanged, 50));
    EXPECT_FALSE(WatchFolderTree(window, "", kChanged, 50));
    std::ofstream(root / "DEF" / "Level01.DEF", std::ios::app) << "\n";
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    PumpUntil([&] { return std::chrono::steady_clock::now() > settle; });
    EXPECT_EQ(TakeChanged(window), 0);
}

class FindingsWindowTest : public TestWindowFixture {
  protected:
    void SetUp() override {
        TestWindowFixture::SetUp();
        window = MakeTestWindow("FindingsWindowTest");
    }
    void TearDown() override {
        TestWindowFixture::TearDown();
        EXPECT_FALSE(ReadFindingsWindow(nullptr, nullptr)) << "it goes with its owner";
    }
    HWND window = nullptr;
};

TEST_F(FindingsWindowTest, RowsAreReplacedAndADoubleClickOpensTheFile) {
    EXPECT_FALSE(ReadFindingsWindow(nullptr, nullptr));
    const std::vector<FindingsRow> rows = {
        {"error", "QUARVLIN/RSRC/DEF/Level01.DEF", 3, "image \"Room:Nowhere\" not found",
         "/levels/QUARVLIN/RSRC/DEF/Level01.DEF"},
        {"warning", "", 0, "no layout cell holds code 1", ""},
    };
    SetFindingsWindow(window, "Findings: 1 error, 1 warning", rows);
    EXPECT_FALSE(IsFindingsWindowShown()) << "made hidden";
    ShowFindingsWindow(true);
    EXPECT_TRUE(IsFindingsWindowShown());
    std::string title;
    std::vector<FindingsRow> shown;
    ASSERT_TRUE(ReadFindingsWindow(&title, &shown));
    EXPECT_EQ(title, "Findings: 1 error, 1 warning");
    ASSERT_EQ(shown.size(), 2u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].severity, rows[i].severity);
        EXPECT_EQ(shown[i].file, rows[i].file);
        EXPECT_EQ(shown[i].line, rows[i].line);
        EXPECT_EQ(shown[i].message, rows[i].message);
        EXPECT_EQ(shown[i].path, rows[i].path);
    }

    std::vector<std::string> opened;
    SetOpenWithDesktopHook([&](const std::string& path) { opened.push_back(path); });
    ActivateFindingsRow(0);
    ActivateFindingsRow(1); // no file: nothing opens
    ActivateFindingsRow(7);
    EXPECT_EQ(opened, std::vector<std::string>{"/levels/QUARVLIN/RSRC/DEF/Level01.DEF"});

    SetFindingsWindow(window, "Findings: 0 errors, 0 warnings", {});
    ASSERT_TRUE(ReadFindingsWindow(&title, &shown));
    EXPECT_EQ(title, "Findings: 0 errors, 0 warnings");
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(IsFindingsWindowShown()) << "replacing the list leaves it open";
    ShowFindingsWindow(false);
    EXPECT_FALSE(IsFindingsWindowShown());
}

constexpr MenuItemResource kFileItems[] = {
    {101, "&Open...", false},
    {0, nullptr, false},
    {106, "E&xit\tCtrl+Q", false},
};
constexpr MenuItemResource kViewItems[] = {{607, "&Hold", false}};
constexpr MenuPopupResource kPopups[] = {{"&File", kFileItems}, {"&View", kViewItems}};
constexpr MenuResource kMenus[] = {{"AUTHORMENU", kPopups}};

class AuthorMenuTest : public TestWindowFixture {
  protected:
    void SetUp() override {
        TestWindowFixture::SetUp();
        RegisterModuleResources(GetModuleHandleA(nullptr), ModuleResources{kMenus, {}, {}, {}, {}});
        window = MakeTestWindow("AuthorMenuTest", CS_HREDRAW | CS_VREDRAW, "AUTHORMENU");
    }
    QStringList FileTexts() {
        QStringList texts;
        for (QAction* action : MenuBarOf(window)->actions()[0]->menu()->actions())
            texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    HWND window = nullptr;
};

TEST_F(AuthorMenuTest, CheckMarksComeAndGo) {
    EXPECT_FALSE(IsMenuItemChecked(window, 607));
    EXPECT_EQ(CheckMenuItemById(window, 607, MF_CHECKED), int(MF_UNCHECKED));
    EXPECT_TRUE(IsMenuItemChecked(window, 607));
    EXPECT_EQ(CheckMenuItemById(window, 607, MF_UNCHECKED), int(MF_CHECKED));
    EXPECT_FALSE(IsMenuItemChecked(window, 607));
    EXPECT_EQ(CheckMenuItemById(window, 999, MF_CHECKED), -1);
}

TEST_F(AuthorMenuTest, ItemsAfterAnAnchorAreReplacedAndPostTheirIds) {
    ASSERT_TRUE(SetMenuItemsAfter(window, 101, 110, {"&1 /a", "&2 /b"}));
    EXPECT_EQ(FileTexts(), (QStringList{"&Open...", "&1 /a", "&2 /b", "-", "E&xit\tCtrl+Q"}));
    ASSERT_TRUE(SetMenuItemsAfter(window, 101, 110, {"&1 /c"}));
    EXPECT_EQ(FileTexts(), (QStringList{"&Open...", "&1 /c", "-", "E&xit\tCtrl+Q"}));
    EXPECT_EQ(MenuItemsAfter(window, 101, 110), std::vector<std::string>{"&1 /c"});
    MenuBarOf(window)->actions()[0]->menu()->actions()[1]->trigger();
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), 110);
    EXPECT_FALSE(SetMenuItemsAfter(window, 555, 110, {"x"}));
}

class OverlayTest : public TestWindowFixture {};

TEST_F(OverlayTest, TheOverlayIsDrawnOverThePictureButNeverIntoIt) {
    HWND window = MakeTestWindow("OverlayTest", CS_HREDRAW | CS_VREDRAW, nullptr, 320, 240);
    struct {
        BITMAPINFOHEADER header;
        uint16_t pixels[4] = {0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF};
    } white;
    white.header.biSize = sizeof(BITMAPINFOHEADER);
    white.header.biWidth = 2;
    white.header.biHeight = 2;
    white.header.biPlanes = 1;
    white.header.biBitCount = 16;
    RECT client;
    GetClientRect(window, &client);
    ASSERT_GT(StretchDIBits(GetDC(window), 0, 0, client.right, client.bottom, 0, 0, 2, 2,
                            white.pixels, reinterpret_cast<const BITMAPINFO*>(&white.header),
                            DIB_RGB_COLORS, SRCCOPY),
              0);
    PresentedFrame before;
    ASSERT_TRUE(ReadPresentedFrame(window, &before));
    const QImage plain = ClientWidgetOf(window)->grab().toImage();

    SetPictureOverlay(window, "camera 1.00, 2.00, 3.00");
    EXPECT_EQ(PictureOverlay(window), "camera 1.00, 2.00, 3.00");
    PresentedFrame after;
    ASSERT_TRUE(ReadPresentedFrame(window, &after));
    EXPECT_EQ(after.pixels, before.pixels) << "the picture presented is untouched";
    const QImage covered = ClientWidgetOf(window)->grab().toImage();
    EXPECT_NE(covered, plain) << "the overlay shows over the picture";
    EXPECT_EQ(covered.pixel(covered.width() - 2, covered.height() - 2), 0xFFFFFFFFu)
        << "only its corner is covered";
    SetPictureOverlay(window, "");
    EXPECT_EQ(ClientWidgetOf(window)->grab().toImage(), plain);
}

class InputPlaceTest : public TestWindowFixture {};

TEST_F(InputPlaceTest, TheCursorOverTheClientAreaAndTheWindowTakingInput) {
    HWND window = MakeTestWindow("InputPlaceTest");
    QWidget* client = ClientWidgetOf(window);
    QApplication::setActiveWindow(TopLevelWidgetOf(window));
    client->setFocus();
    const QPoint inside = client->mapToGlobal(QPoint(10, 20));
    ASSERT_TRUE(SetCursorPos(inside.x(), inside.y()));
    POINT at;
    ASSERT_TRUE(GetCursorPos(&at));
    ASSERT_TRUE(ScreenToClient(window, &at));
    EXPECT_EQ(at.x, 10);
    EXPECT_EQ(at.y, 20);
    EXPECT_TRUE(IsCursorOverClient(window));
    EXPECT_TRUE(PumpUntil([&] { return IsWindowTakingInput(window); }));

    const QPoint outside = client->mapToGlobal(QPoint(-5, 20));
    SetCursorPos(outside.x(), outside.y());
    EXPECT_FALSE(IsCursorOverClient(window));

    // Another window with the focus: the program's window is not taking input.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowTakingInput(window); }));
}

TEST_F(InputPlaceTest, TheWindowsGeometryComesBackFromItsText) {
    HWND window = MakeTestWindow("InputPlaceTest");
    SetWindowPos(window, nullptr, 40, 30, 500, 300, SWP_NOZORDER);
    RECT placed;
    GetWindowRect(window, &placed);
    const std::string saved = SaveWindowGeometry(window);
    ASSERT_FALSE(saved.empty());
    SetWindowPos(window, nullptr, 0, 0, 200, 200, SWP_NOZORDER);
    ASSERT_TRUE(RestoreWindowGeometry(window, saved));
    RECT restored;
    GetWindowRect(window, &restored);
    EXPECT_EQ(restored.right - restored.left, placed.right - placed.left);
    EXPECT_EQ(restored.bottom - restored.top, placed.bottom - placed.top);
    EXPECT_FALSE(RestoreWindowGeometry(window, ""));
    EXPECT_FALSE(RestoreWindowGeometry(window, "not a geometry"));
}

} // namespace
