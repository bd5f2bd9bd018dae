// The About box: its fields filled from the version block, a missing key or a missing block
// leaving the key names in the system font, and its own centring with clamping.
#include <array>
#include <string>

#include "app/about_box.h"
#include "app/resources/module_resources.h"
#include "app/resources/resource_ids.h"
#include "app/win_main.h"
#include "app_fixture.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"
#include "shell/app_state.h"
#include "shell/version.h"

namespace {

// Opens the About box through the main window's command and compares what its controls hold with
// the version strings registered for the module. A test may swap the version tables before the box
// opens; a hook then copies texts, fonts and position into this record while the dialog is up. A
// second fixture calls the centring routine directly, with owners inside and beyond the screen's
// edges.
struct AboutFields {
    std::array<std::string, 5> text;
    std::array<bool, 5> ownFont{};
    RECT dialogRect;
    bool shown = false;
};

class AboutBoxTest : public ShellTest {
  protected:
    void SetUp() override {
        // The base set-up resets the platform, so it has to come before the main window is made.
        ShellTest::SetUp();
        window = MakeMainWindow();
        // With the owner away from (0, 0), its left and top count in the centring test; at the
        // origin, leaving them out would go unnoticed.
        SetWindowPos(window, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    void TearDown() override {
        ShellTest::TearDown();
        // A test may have registered other version tables under the same instance; without this
        // they would stay registered after it.
        RegisterModuleResources(TestInstance, QuarvelinModuleResources());
    }

    // Opens the box as the About command does and reads it once it is up.
    AboutFields OpenAbout() {
        AboutFields fields;
        SetDialogShownHook([&](HWND dialog) {
            fields.shown = true;
            for (int i = 0; i < 5; ++i) {
                char text[256] = {};
                GetDlgItemTextA(dialog, kFirstVersionControl + i, text, sizeof text);
                fields.text[i] = text;
                // WM_GETFONT answers null for a control that draws in the system font, so nonzero
                // means a font was set on it.
                fields.ownFont[i] =
                    SendDlgItemMessageA(dialog, kFirstVersionControl + i, WM_GETFONT, 0, 0) != 0;
            }
            GetWindowRect(dialog, &fields.dialogRect);
            // Posted, not sent: the box gets its OK only after the hook has returned, when every
            // field has been read.
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        SendMessageA(window, WM_COMMAND, kCommandAbout, 0);
        return fields;
    }

    // The program's own tables with another version block.
    void UseVersionTables(std::span<const VersionStringTableResource> tables) {
        // Starting from the full set keeps the program's other resources. The span owns nothing,
        // so callers keep their tables alive while the box is open, and an empty span stands for
        // no version block.
        resources = QuarvelinModuleResources();
        resources.versionStrings = tables;
        RegisterModuleResources(TestInstance, resources);
    }

    HWND window = nullptr;
    ModuleResources resources;
};

TEST_F(AboutBoxTest, FieldsShowTheVersionBlockInTheBoxFont) {
    const AboutFields fields = OpenAbout();
    ASSERT_TRUE(fields.shown);
    EXPECT_EQ(fields.text[0], "The Quarvelin developers");
    EXPECT_EQ(fields.text[1], "Quarvelin cube world");
    EXPECT_EQ(fields.text[2], kProductVersion);
    EXPECT_NE(fields.text[3].find("Copyright"), std::string::npos);
    EXPECT_NE(fields.text[4].find("No trademarks"), std::string::npos);
    for (bool own : fields.ownFont)
        EXPECT_TRUE(own);
}

TEST_F(AboutBoxTest, AMissingKeyKeepsItsNameAndTheSystemFont) {
    static const VersionStringResource strings[] = {
        {"CompanyName", "Somebody"},
        {"FileDescription", "Something"},
        {"ProductVersion", "9.9"},
        {"LegalCopyright", "(C) Somebody"},
    };
    static const VersionStringTableResource tables[] = {{"040904E4", strings}};
    UseVersionTables(tables);
    const AboutFields fields = OpenAbout();
    ASSERT_TRUE(fields.shown);
    EXPECT_EQ(fields.text[0], "Somebody");
    EXPECT_EQ(fields.text[2], "9.9");
    EXPECT_TRUE(fields.ownFont[0]);
    // The fifth string is the one left out of the table, so its control keeps the key name and no
    // font is set on it.
    EXPECT_EQ(fields.text[4], "LegalTrademarks");
    EXPECT_FALSE(fields.ownFont[4]);
}

TEST_F(AboutBoxTest, OtherLanguagesAreNotRead) {
    static const VersionStringResource strings[] = {{"CompanyName", "Quelqu'un"}};
    // Only the language half differs from 040904E4: 0409 is US English and 040C French, both with
    // code page 04E4 (1252). The company name is there but must be passed over.
    static const VersionStringTableResource tables[] = {{"040C04E4", strings}};
    UseVersionTables(tables);
    const AboutFields fields = OpenAbout();
    EXPECT_EQ(fields.text[0], "CompanyName");
}

TEST_F(AboutBoxTest, WithoutAVersionBlockEveryFieldKeepsItsKeyName) {
    UseVersionTables({});
    const AboutFields fields = OpenAbout();
    ASSERT_TRUE(fields.shown);
    const char* keys[] = {"CompanyName", "FileDescription", "ProductVersion", "LegalCopyright",
                          "LegalTrademarks"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(fields.text[i], keys[i]);
        EXPECT_FALSE(fields.ownFont[i]);
    }
}

TEST_F(AboutBoxTest, TheBoxCentresItselfOverItsOwner) {
    const AboutFields fields = OpenAbout();
    RECT owner;
    GetWindowRect(window, &owner);
    const int width = fields.dialogRect.right - fields.dialogRect.left;
    const int height = fields.dialogRect.bottom - fields.dialogRect.top;
    // No clamping is expected here, so the box must land wholly on the screen. An owner 600 wide
    // at 40 with a box 300 wide would give 40 + 150 = 190.
    EXPECT_EQ(fields.dialogRect.left, owner.left + (owner.right - owner.left - width) / 2);
    EXPECT_EQ(fields.dialogRect.top, owner.top + (owner.bottom - owner.top - height) / 2);
}

class CentreWindowTest : public ShellTest {};

TEST_F(CentreWindowTest, CentredWindowsStayOnTheScreen) {
    // Comes first because it also registers the window class that the next call uses.
    HWND owner = MakeMainWindow();
    HWND window = CreateWindowA(kMainClassName, "centred", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                nullptr, nullptr, TestInstance, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    HDC dc = GetDC(window);
    const int screenWidth = GetDeviceCaps(dc, HORZRES);
    const int screenHeight = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(window, dc);
    // Room for the "inside" case: at the requested sizes the window spans 200 to 400 across and
    // 180 to 280 down, so it needs no clamping.
    ASSERT_GT(screenWidth, 400);
    ASSERT_GT(screenHeight, 300);

    RECT own;
    GetWindowRect(window, &own);
    const int w = own.right - own.left;
    const int h = own.bottom - own.top;
    SetWindowPos(owner, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT ownerRect;
    GetWindowRect(owner, &ownerRect);
    const int ow = ownerRect.right - ownerRect.left;
    const int oh = ownerRect.bottom - ownerRect.top;

    // Each axis is held on its own. With a 400 by 300 owner and a 200 by 100 window, an owner at x
    // = -400 would put the window at -300, which becomes 0, while y = 80 still gives 80 + 100 =
    // 180.
    struct Case {
        const char* name;
        int ownerX, ownerY;
        int expectedX, expectedY;
    } cases[] = {
        {"inside", 100, 80, 100 + (ow - w) / 2, 80 + (oh - h) / 2},
        {"past the left and top", -ow, -oh, 0, 0},
        {"past the right and bottom", screenWidth - 10, screenHeight - 10, screenWidth - w,
         screenHeight - h},
        {"left edge only", -ow, 80, 0, 80 + (oh - h) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowPos(owner, nullptr, c.ownerX, c.ownerY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        CentreWindowOnOwner(window, owner);
        RECT moved;
        GetWindowRect(window, &moved);
        EXPECT_EQ(moved.left, c.expectedX);
        EXPECT_EQ(moved.top, c.expectedY);
        EXPECT_EQ(moved.right - moved.left, w) << "the size stays";
        EXPECT_EQ(moved.bottom - moved.top, h);
    }
}

} // namespace
