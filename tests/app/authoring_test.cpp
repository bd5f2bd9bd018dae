// The author's workbench on a copy of the bundled level: reloads in place (the camera kept,
// or at the start cell when its cell is gone; the greeting only with Shift+F5), whatever the
// files now hold; the findings window with the words of quarvelin-level check; the camera
// held while the cursor is away; the cursor read again when the window changes; another
// content directory opened; the window's place remembered.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/authoring.h"
#include "app/level_findings.h"
#include "app/resources/resource_ids.h"
#include "app/window_proc.h"
#include "app_fixture.h"
#include "findings/diagnostics.h"
#include "memory/memory.h"
#include "platform/authoring_api.h"
#include "platform/content_files.h"
#include "platform/platform_setup.h"
#include "shell/app_state.h"
#include "shell/frame_tick.h"
#include "shell/input_state.h"
#include "shell/layout_census.h"
#include "shell/screen.h"
#include "shell/screen_state.h"
#include "shell/start_up.h"
#include "world/world_layout.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

bool SamePosition(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

Vector3 At(double x, double y, double z) {
    return Vector3{Fixed(x * kFixedOne), Fixed(y * kFixedOne), Fixed(z * kFixedOne)};
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<uint8_t> ScreenPixels() {
    const uint8_t* pixels = BitmapPixels(&Screen().ScreenBitmap);
    return std::vector<uint8_t>(pixels, pixels + kScreenPixelBytes);
}

class AuthoringTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        window = MakeMainWindow();
        root = fs::temp_directory_path() / ("quarvelin_authoring_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::copy(QUARVELIN_CONTENT_DIRECTORY, root, fs::copy_options::recursive);
        defs = root / "QUARVLIN" / "RSRC" / "DEF";
        SetContentDirectory(root.string());
        SetStartLevel(kStartLevel);
        ListenToLevelFindings(false);
        SetOpenWithDesktopHook([this](const std::string& path) { opened.push_back(path); });
        // The mouse at rest in the centre: nothing moves the camera.
        MainInput.mouseX = kMainWindowWidth / 2;
        MainInput.mouseY = kMainWindowHeight / 2;
    }
    void TearDown() override {
        SetHoldCamera(window, false);
        SetDiagnosticSink(nullptr, nullptr);
        SetContentDirectory("");
        ShellTest::TearDown();
        fs::remove_all(root);
    }
    void Click() {
        PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        PostMessageA(window, WM_LBUTTONUP, 0, 0);
    }
    // The program's own first start.
    void Start() {
        Click();
        BeginLevelFindings();
        StartUp(ReportLayoutFindings);
        PublishLevelFindings();
    }
    void Command(int id) { MainWindowProc(window, WM_COMMAND, WPARAM(id), 0); }
    Vector3& CameraPosition() { return World().MainCamera->position; }
    Vector3 StartPosition() {
        Vector3 start;
        LayoutStartPosition(World().CurrentLayout, &start);
        return start;
    }
    bool ClickPending() { return PeekPending(window, WM_LBUTTONDOWN); }

    HWND window = nullptr;
    fs::path root;
    fs::path defs;
    std::vector<std::string> opened;
};

TEST_F(AuthoringTest, F5KeepsTheCameraAndShowsNoGreetingShiftF5StartsOver) {
    Start();
    const Vector3 somewhere = At(5.5, 3.25, 9.75);
    CameraPosition() = somewhere;
    const uint64_t presented = PresentationCount(window);
    Click();
    Command(kCommandReload);
    EXPECT_TRUE(SamePosition(CameraPosition(), somewhere));
    EXPECT_EQ(PresentationCount(window), presented) << "the greeting was not shown";
    EXPECT_TRUE(ClickPending()) << "no wait for a click";
    EXPECT_EQ(CheckArena(), nullptr);

    // Shift+F5: the greeting again, waiting for the click, and the start cell.
    Command(kCommandReloadAtStart);
    EXPECT_TRUE(SamePosition(CameraPosition(), StartPosition()));
    EXPECT_GT(PresentationCount(window), presented);
    EXPECT_FALSE(ClickPending()) << "the greeting's wait took the click";
    EXPECT_EQ(CheckArena(), nullptr);

    // The watch's message reloads as F5 does.
    CameraPosition() = somewhere;
    MainWindowProc(window, kContentChangedMessage, 0, 0);
    EXPECT_TRUE(SamePosition(CameraPosition(), somewhere));
}

// F5 pressed while Shift+F5's greeting waits for its click: the engine is not torn down under
// the level that is running; the second reload runs once the first is done.
TEST_F(AuthoringTest, AReloadAskedForDuringAReloadFollowsIt) {
    Start();
    PostMessageA(window, WM_COMMAND, kCommandReload, 0);
    Click();
    Command(kCommandReloadAtStart);
    EXPECT_FALSE(PeekPending(window, WM_COMMAND)) << "the wait handled the F5";
    EXPECT_FALSE(ClickPending());
    EXPECT_EQ(CheckArena(), nullptr);
    EXPECT_TRUE(SamePosition(CameraPosition(), StartPosition()));
    FrameTick();
}

TEST_F(AuthoringTest, ACameraWhoseCellIsGoneGoesToTheStartCell) {
    // Without its world file the level has the default 32 x 32 x 32 grid; the bundled
    // layout is 32 x 8 x 32.
    const std::string level = ReadText(defs / "Level01.DEF");
    const std::string insert = "INSERTDEFINITIONFILE \"Level01:World\"";
    std::string withoutWorld = level;
    withoutWorld.replace(withoutWorld.find(insert), insert.size(), "");
    struct Case {
        const char* name;
        Vector3 position;
        bool kept;
    };
    const Case cases[] = {
        {"a cell both layouts have", At(5.5, 3.5, 5.5), true},
        {"a cell only the old layout has", At(5.5, 20.5, 5.5), false},
        {"outside the old layout too", At(5.5, 40.5, 5.5), true},
        {"below the floor of both", At(5.5, -2.0, 5.5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(defs / "Level01.DEF", withoutWorld);
        Command(kCommandReload);
        ASSERT_EQ(WorldSizeY(World().CurrentLayout), 32);
        CameraPosition() = c.position;
        WriteText(defs / "Level01.DEF", level);
        Command(kCommandReload);
        ASSERT_EQ(WorldSizeY(World().CurrentLayout), 8);
        EXPECT_TRUE(SamePosition(CameraPosition(), c.kept ? c.position : StartPosition()));
    }
}

// A reload is a start like the first: the same frames follow it.
TEST_F(AuthoringTest, TheFramesAfterAReloadAreThoseOfAFreshStart) {
    Start();
    for (int tick = 0; tick < 5; ++tick)
        FrameTick();
    const std::vector<uint8_t> fresh = ScreenPixels();
    const int32_t arena = ArenaBytesUsed();
    for (int tick = 0; tick < 7; ++tick)
        FrameTick();
    Command(kCommandReload);
    EXPECT_EQ(ArenaBytesUsed(), arena);
    for (int tick = 0; tick < 5; ++tick)
        FrameTick();
    EXPECT_TRUE(ScreenPixels() == fresh);
}

// The lines quarvelin-level check prints for the content, before its summary.
std::vector<std::string> CheckLines(const fs::path& content) {
    const std::string command = std::string(QUARVELIN_PROGRAM_DIRECTORY) +
                                "/quarvelin-level check '" + content.string() + "'";
    std::vector<std::string> lines;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr)
        return lines;
    char line[1024];
    while (std::fgets(line, sizeof line, out) != nullptr) {
        std::string text = line;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        // check names paths behind the content directory as typed; the window names them
        // from the content directory, which it opens them in.
        const std::string typed = content.string() + "/";
        for (size_t at = text.find(typed); at != std::string::npos; at = text.find(typed))
            text.erase(at, typed.size());
        if (text.find(": error: ") == std::string::npos &&
            text.find(": warning: ") == std::string::npos)
            break;
        lines.push_back(text);
    }
    pclose(out);
    return lines;
}

std::vector<std::string> WindowLines() {
    std::vector<FindingsRow> rows;
    std::vector<std::string> lines;
    if (!ReadFindingsWindow(nullptr, &rows))
        return lines;
    for (const FindingsRow& row : rows)
        lines.push_back((row.file.empty() ? std::string("quarvelin-level")
                                          : row.file + ":" + std::to_string(row.line)) +
                        ": " + row.severity + ": " + row.message);
    return lines;
}

TEST_F(AuthoringTest, TheFindingsWindowListsWhatCheckFindsAndOpensOnErrors) {
    Start();
    std::string title;
    ASSERT_TRUE(ReadFindingsWindow(&title, nullptr));
    EXPECT_EQ(title, "Findings: 0 errors, 0 warnings");
    EXPECT_FALSE(IsFindingsWindowShown()) << "a level without errors keeps it closed";

    // An image that is not there, an item that is no item, and a layout without a start.
    const std::string textures = ReadText(defs / "Level01" / "Textures.DEF");
    std::string broken = textures;
    broken.replace(broken.find("\"Brick\""), 7, "\"Nowhere\"");
    WriteText(defs / "Level01" / "Textures.DEF",
              broken + "NEWTEXTURE Odd {\r\n    COLOUR 3\r\n}\r\n");
    fs::remove(defs / "Level01" / "CubeTypes.DEF");
    Command(kCommandReload);
    const std::vector<std::string> expected = CheckLines(root);
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(WindowLines(), expected);
    EXPECT_TRUE(IsFindingsWindowShown()) << "errors open it";
    ASSERT_TRUE(ReadFindingsWindow(&title, nullptr));
    EXPECT_EQ(title, FindingsTitle(LevelErrorCount(), LevelWarningCount()));
    EXPECT_GT(LevelErrorCount(), 0);
    EXPECT_NE(title.find(std::to_string(LevelErrorCount()) + " error"), std::string::npos);

    // A double-click opens the file of its row, as it is spelt on disk.
    std::vector<FindingsRow> rows;
    ReadFindingsWindow(nullptr, &rows);
    ActivateFindingsRow(0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (root / rows[0].file).string());
    EXPECT_TRUE(fs::exists(opened[0]));

    // Mended, the list is empty again after the reload; the window stays where it was.
    WriteText(defs / "Level01" / "Textures.DEF", textures);
    fs::copy_file(fs::path(QUARVELIN_CONTENT_DIRECTORY) / "QUARVLIN" / "RSRC" / "DEF" / "Level01" /
                      "CubeTypes.DEF",
                  defs / "Level01" / "CubeTypes.DEF");
    Command(kCommandReload);
    EXPECT_EQ(WindowLines(), std::vector<std::string>{});
    ASSERT_TRUE(ReadFindingsWindow(&title, nullptr));
    EXPECT_EQ(title, "Findings: 0 errors, 0 warnings");
}

TEST_F(AuthoringTest, AReloadSurvivesWhateverTheFilesNowHold) {
    Start();
    const fs::path layout = root / "QUARVLIN" / "RSRC" / "PCX" / "Level01" / "Layout.PCX";
    const std::string layoutBytes = ReadText(layout);
    const std::string level = ReadText(defs / "Level01.DEF");
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"bytes that are no text",
         [&] { WriteText(defs / "Level01.DEF", std::string("\0\xff{{\"\x01", 6)); }},
        {"an empty level", [&] { WriteText(defs / "Level01.DEF", ""); }},
        {"an open block",
         [&] { WriteText(defs / "Level01.DEF", "NEWTEXTURE A {\n FILENAME \"x"); }},
        {"the level deleted", [&] { fs::remove(defs / "Level01.DEF"); }},
        {"a layout cut short", [&] { WriteText(layout, layoutBytes.substr(0, 200)); }},
        {"a layout that is no image", [&] { WriteText(layout, "not a picture"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        Command(kCommandReload);
        EXPECT_EQ(CheckArena(), nullptr);
        FrameTick();
        EXPECT_FALSE(CurrentLevelFindings().empty()) << "what went wrong is listed";
        WriteText(defs / "Level01.DEF", level);
        WriteText(layout, layoutBytes);
    }
    Command(kCommandReload);
    EXPECT_TRUE(CurrentLevelFindings().empty());
}

TEST_F(AuthoringTest, TheHoldKeepsTheCameraStillWhileTheCursorIsAway) {
    Start();
    // A cursor far from the centre, as the last mouse message left it.
    MainInput.mouseX = 600;
    MainInput.mouseY = 20;
    const Vector3 before = CameraPosition();
    SetCursorPos(-1000, -1000); // away from the picture
    FrameTick();
    EXPECT_FALSE(SamePosition(CameraPosition(), before))
        << "without the hold the last position keeps driving the camera";

    SetHoldCamera(window, true);
    EXPECT_TRUE(IsMenuItemChecked(window, kCommandHoldCamera));
    const Vector3 held = CameraPosition();
    MainInput.leftButton = 1;
    FrameTick();
    EXPECT_TRUE(SamePosition(CameraPosition(), held));
    EXPECT_TRUE(CameraInputHeld());

    // Over the picture of the active window the user flies, hold or not.
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ScreenToClient(window, &origin);
    SetCursorPos(-origin.x + client.right / 2, -origin.y + client.bottom / 2);
    ASSERT_TRUE(IsWindowTakingInput(window)) << "the shown window is the active one";
    EXPECT_FALSE(CameraInputHeld());
    FrameTick();
    EXPECT_FALSE(SamePosition(CameraPosition(), held));

    // In full screen the black bands round the picture count as away from it.
    SetFullScreen(window, TRUE);
    GetClientRect(window, &client);
    ASSERT_GT(client.bottom, 2 * kScreenHeight) << "the screen leaves room for bands";
    origin = POINT{0, 0};
    ScreenToClient(window, &origin);
    SetCursorPos(-origin.x + client.right / 2, -origin.y + 2);
    EXPECT_TRUE(CameraInputHeld());
    SetCursorPos(-origin.x + client.right / 2, -origin.y + client.bottom / 2);
    EXPECT_FALSE(CameraInputHeld());
    SetFullScreen(window, FALSE);

    SetHoldCamera(window, false);
    EXPECT_FALSE(IsMenuItemChecked(window, kCommandHoldCamera));
    EXPECT_FALSE(CameraInputHeld());
}

TEST_F(AuthoringTest, AResizeUnderARestingCursorReadsItAgain) {
    Start();
    ResizeClient(window, 640, 448);
    PresentScreen();
    // The cursor rests over the client area, where no mouse message put it.
    RECT outer;
    GetWindowRect(window, &outer);
    POINT corner{0, 0};
    ScreenToClient(window, &corner); // the screen point at the client's origin, negated
    SetCursorPos(-corner.x + 300, -corner.y + 200);
    MainInput.mouseX = 0;
    MainInput.mouseY = 0;
    ResizeClient(window, 800, 500);
    PresentScreen();
    EXPECT_EQ(MainInput.mouseX, 300);
    EXPECT_EQ(MainInput.mouseY, 200);
}

// The View menu's watch: a save under the content directory comes back as a reload.
TEST_F(AuthoringTest, TheWatchReloadsWhenAFileChanges) {
    Start();
    Command(kCommandWatch);
    EXPECT_TRUE(IsWatching());
    EXPECT_TRUE(IsMenuItemChecked(window, kCommandWatch));
    const std::string level = ReadText(defs / "Level01.DEF");
    WriteText(defs / "Level01.DEF",
              level + "NEWTEXTURE Late {\n    FILENAME \"Level01:Nowhere\"\n}\n");
    MSG message;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool changed = false;
    while (!changed && std::chrono::steady_clock::now() < deadline)
        changed = PeekMessageA(&message, window, kContentChangedMessage, kContentChangedMessage,
                               PM_REMOVE) != 0;
    ASSERT_TRUE(changed) << "no word of the change";
    DispatchMessageA(&message);
    EXPECT_EQ(LevelErrorCount(), 1) << "the reload read the saved file";
    EXPECT_TRUE(IsFindingsWindowShown());

    Command(kCommandWatch);
    EXPECT_FALSE(IsWatching());
    EXPECT_FALSE(IsMenuItemChecked(window, kCommandWatch));
}

TEST_F(AuthoringTest, OpenChoosesADirectoryThenALevelAndRemembersIt) {
    Start();
    const fs::path other = root.string() + "_other";
    fs::remove_all(other);
    fs::copy(root, other, fs::copy_options::recursive);
    fs::create_directories(other / "QUARVLIN" / "RSRC" / "DEF" / "Test");
    WriteText(other / "QUARVLIN" / "RSRC" / "DEF" / "Test" / "Room.DEF",
              ReadText(defs / "Level01.DEF"));
    EXPECT_EQ(LevelsInContent(other.string()),
              (std::vector<std::string>{"Level01", "Level01:Actors", "Level01:CubeTypes",
                                        "Level01:Textures", "Level01:World", "Test:Room"}));

    std::vector<std::string> offered;
    int offeredCurrent = -1;
    SetChooseFolderHook([&](const std::string&, std::string* chosen) {
        *chosen = other.string();
        return true;
    });
    SetChooseFromListHook([&](const std::vector<std::string>& items, int current) {
        offered = items;
        offeredCurrent = current;
        return int(items.size()) - 1; // Test:Room
    });
    CameraPosition() = At(5.5, 3.5, 5.5);
    Click();
    Command(kCommandOpen);
    EXPECT_EQ(offered[size_t(offeredCurrent)], "Level01") << "offered first";
    EXPECT_EQ(ContentDirectory(), other.string());
    EXPECT_STREQ(StartLevel(), "Test:Room");
    EXPECT_TRUE(SamePosition(CameraPosition(), StartPosition()));
    const std::vector<std::string> recent =
        MenuItemsAfter(window, kCommandOpen, kCommandFirstRecent);
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent[0], "&1 " + other.string());

    // A directory with no levels is refused and changes nothing.
    const fs::path empty = root.string() + "_empty";
    fs::create_directories(empty);
    int boxes = 0;
    SetMessageBoxHook([&](HWND, const char*, const char*, UINT) {
        ++boxes;
        return IDOK;
    });
    SetChooseFolderHook([&](const std::string&, std::string* chosen) {
        *chosen = empty.string();
        return true;
    });
    Command(kCommandOpen);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(ContentDirectory(), other.string());
    EXPECT_FALSE(OpenContentDirectory(other.string(), "Nowhere"));
    EXPECT_EQ(boxes, 2);
    EXPECT_STREQ(StartLevel(), "Test:Room");
    fs::remove_all(other);
    fs::remove_all(empty);
}

TEST_F(AuthoringTest, TheOverlaySaysWhereTheCameraIsAndNeverTouchesTheScreen) {
    Start();
    CameraPosition() = At(16.5, 3.25, 2.5);
    Command(kCommandOverlay);
    const std::string text = OverlayText();
    EXPECT_NE(text.find("camera   16.50, 3.25, 2.50"), std::string::npos) << text;
    EXPECT_NE(text.find("cell     16, 3, 2: code "), std::string::npos) << text;
    EXPECT_NE(text.find("actors   "), std::string::npos) << text;
    EXPECT_NE(text.find("findings 0 errors, 0 warnings"), std::string::npos) << text;
    for (int tick = 0; tick < 3; ++tick)
        FrameTick();
    EXPECT_NE(PictureOverlay(window).find("faces    " + std::to_string(World().FacesDrawn)),
              std::string::npos);
    EXPECT_GT(World().FacesDrawn, 0);
    const std::vector<uint8_t> withOverlay = ScreenPixels();

    // The same start without it draws the same frames.
    Command(kCommandOverlay);
    EXPECT_EQ(OverlayText(), "");
    EXPECT_EQ(PictureOverlay(window), "");
    Command(kCommandReload);
    for (int tick = 0; tick < 3; ++tick)
        FrameTick();
    EXPECT_TRUE(ScreenPixels() == withOverlay);
}

} // namespace
