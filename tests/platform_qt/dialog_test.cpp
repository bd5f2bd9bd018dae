// Modal dialogs from templates in dialog units: layout from the dialog font's metrics, the
// dialog procedure's messages, control texts and fonts, placement, and the ways a box ends.
#include "test_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <cmath>

#include "platform/dialog_units.h"

namespace {

const uint32_t kIconPixels[32 * 32] = {};
const IconImageResource kIconImages[] = {{16, 16, {kIconPixels, 16 * 16}}, {32, 32, kIconPixels}};
const IconResource kIcons[] = {{"TESTICON", kIconImages}};

const DialogControlResource kControls[] = {
    {DialogControlKind::DefaultPushButton, IDOK, "OK", 132, 2, 32, 14},
    {DialogControlKind::Icon, -1, "TestIcon", 3, 2, 16, 16},
    {DialogControlKind::LeftText, 400, "CompanyName", 30, 2, 100, 8},
    {DialogControlKind::LeftText, 404, "LegalTrademarks", 30, 34, 136, 27},
    {DialogControlKind::BlackRect, 501, nullptr, 28, 31, 138, 1},
};
const DialogResource kDialogs[] = {
    {"TESTBOX", "About Test", WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 22, 17, 167, 64, kControls},
};

struct DialogRun {
    std::vector<UINT> messages; // what the dialog procedure saw, in order
    std::function<void(HWND)> whileOpen;
};

DialogRun* currentRun = nullptr;

INT_PTR RecordingDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    currentRun->messages.push_back(message);
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, 10 + LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

int Rounded(double value) {
    return int(std::lround(value));
}

class DialogTest : public TestWindowFixture {
  protected:
    void SetUp() override {
        TestWindowFixture::SetUp();
        ModuleResources resources;
        resources.icons = kIcons;
        resources.dialogs = kDialogs;
        RegisterModuleResources(GetModuleHandleA(nullptr), resources);
        owner_ = MakeTestWindow("DialogOwnerClass");
    }

    // Opens the box; whileOpen runs once it is shown and must end it.
    INT_PTR Run(DialogRun& run, const char* name = "TestBox") {
        currentRun = &run;
        SetDialogShownHook([&run](HWND dialog) { run.whileOpen(dialog); });
        const INT_PTR result =
            DialogBoxParamA(GetModuleHandleA(nullptr), name, owner_, RecordingDialogProcedure, 0);
        currentRun = nullptr;
        return result;
    }

    HWND owner_ = nullptr;
};

TEST(DialogUnitsTest, ConvertByTheFontsAverageWidthAndHeight) {
    const platform::DialogBaseUnits units{7, 15};
    struct Case {
        int units, x, y;
    };
    const Case cases[] = {
        {4, 7, 8},                     // 4 * 7 / 4 = 7;   4 * 15 / 8 = 7.5, rounded up
        {3, 5, 6},                     // 5.25 down;       5.625 up
        {2, 4, 4},                     // 3.5 up;          3.75 up
        {0, 0, 0},       {-2, -4, -4}, // halves round away from zero
        {167, 292, 313},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(platform::DialogXToPixels(units, c.units), c.x);
        EXPECT_EQ(platform::DialogYToPixels(units, c.units), c.y);
    }
    // The average over the 52 letters rounds to the nearest pixel.
    EXPECT_EQ(platform::AverageCharWidthFromExtent(364), 7);
    EXPECT_EQ(platform::AverageCharWidthFromExtent(377), 7);
    EXPECT_EQ(platform::AverageCharWidthFromExtent(390), 8);
}

TEST_F(DialogTest, TheBoxIsLaidOutFromItsFontsMetrics) {
    const QFontMetrics metrics(QApplication::font());
    const double width = std::lround(
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0);
    const double height = metrics.height();
    DialogRun run;
    run.whileOpen = [&](HWND dialog) {
        const QWidget* box = TopLevelWidgetOf(dialog);
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->isModal());
        EXPECT_EQ(box->windowTitle(), "About Test");
        EXPECT_EQ(box->width(), Rounded(167 * width / 4));
        EXPECT_EQ(box->height(), Rounded(64 * height / 8));
        const QRect text = ControlWidgetOf(GetDlgItem(dialog, 400))->geometry();
        EXPECT_EQ(text, QRect(Rounded(30 * width / 4), Rounded(2 * height / 8),
                              Rounded(100 * width / 4), Rounded(8 * height / 8)));
        RECT mapped{30, 34, 166, 61};
        ASSERT_TRUE(MapDialogRect(dialog, &mapped));
        const QRect trademarks = ControlWidgetOf(GetDlgItem(dialog, 404))->geometry();
        EXPECT_EQ(trademarks.left(), mapped.left);
        EXPECT_EQ(trademarks.top(), mapped.top);
        // A static icon takes its image's size.
        EXPECT_EQ(ControlWidgetOf(GetDlgItem(dialog, -1))->size(), QSize(32, 32));
        EXPECT_TRUE(
            static_cast<QPushButton*>(ControlWidgetOf(GetDlgItem(dialog, IDOK)))->isDefault());
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(Run(run), 10 + IDOK);
}

TEST_F(DialogTest, EveryWayOfClosingReachesTheProcedureAsACommand) {
    struct Case {
        const char* name;
        void (*close)(HWND dialog);
        INT_PTR result;
    };
    const Case cases[] = {
        {"OK button",
         [](HWND d) { static_cast<QPushButton*>(ControlWidgetOf(GetDlgItem(d, IDOK)))->click(); },
         10 + IDOK},
        {"Enter key",
         [](HWND d) { SendKey(TopLevelWidgetOf(d), QEvent::KeyPress, Qt::Key_Return); }, 10 + IDOK},
        {"Escape key",
         [](HWND d) { SendKey(TopLevelWidgetOf(d), QEvent::KeyPress, Qt::Key_Escape); },
         10 + IDCANCEL},
        {"close box", [](HWND d) { TopLevelWidgetOf(d)->close(); }, 10 + IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRun run;
        HWND opened = nullptr;
        run.whileOpen = [&](HWND dialog) {
            opened = dialog;
            c.close(dialog);
            // Nothing ends the box before its loop takes the command.
            EXPECT_TRUE(IsWindow(dialog));
        };
        EXPECT_EQ(Run(run), c.result);
        EXPECT_FALSE(IsWindow(opened));
        ASSERT_FALSE(run.messages.empty());
        EXPECT_EQ(run.messages.front(), UINT(WM_INITDIALOG));
        EXPECT_EQ(std::count(run.messages.begin(), run.messages.end(), UINT(WM_COMMAND)), 1);
        EXPECT_EQ(run.messages.back(), UINT(WM_DESTROY));
    }
}

TEST_F(DialogTest, ControlTextsAreSetAndReadById) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        char buffer[256];
        EXPECT_EQ(GetDlgItemTextA(dialog, 400, buffer, sizeof buffer), 11u);
        EXPECT_STREQ(buffer, "CompanyName");
        EXPECT_EQ(GetDlgItemTextA(dialog, 400, buffer, 5), 4u); // cut short, still ended
        EXPECT_STREQ(buffer, "Comp");
        EXPECT_TRUE(SetDlgItemTextA(dialog, 400, "Quarvelin Works \xC2\xA9"));
        EXPECT_EQ(static_cast<QLabel*>(ControlWidgetOf(GetDlgItem(dialog, 400)))->text(),
                  QString::fromUtf8("Quarvelin Works \xC2\xA9"));
        EXPECT_EQ(GetDlgItemTextA(dialog, 999, buffer, sizeof buffer), 0u);
        EXPECT_STREQ(buffer, "");
        EXPECT_FALSE(SetDlgItemTextA(dialog, 999, "x"));
        EndDialog(dialog, 3);
    };
    EXPECT_EQ(Run(run), 3);
}

TEST_F(DialogTest, ACreatedFontGoesToAControlAndIsDeletedOnce) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        HFONT font = CreateFontA(14, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 VARIABLE_PITCH | FF_SWISS, "");
        ASSERT_NE(font, nullptr);
        SendDlgItemMessageA(dialog, 400, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        const QWidget* label = ControlWidgetOf(GetDlgItem(dialog, 400));
        EXPECT_LE(QFontMetrics(label->font()).height(), 14);
        EXPECT_GE(QFontMetrics(label->font()).height(), 10);
        EXPECT_EQ(SendDlgItemMessageA(dialog, 400, WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(font));
        // The other controls keep the dialog's font.
        EXPECT_EQ(ControlWidgetOf(GetDlgItem(dialog, 404))->font(),
                  TopLevelWidgetOf(dialog)->font());
        EXPECT_TRUE(DeleteObject(font));
        EXPECT_FALSE(DeleteObject(font));
        EndDialog(dialog, 0);
    };
    Run(run);
}

TEST_F(DialogTest, TheBoxMovesWhereItsProcedurePutsIt) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        RECT before;
        ASSERT_TRUE(GetWindowRect(dialog, &before));
        EXPECT_TRUE(SetWindowPos(dialog, nullptr, 100, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
        RECT after;
        GetWindowRect(dialog, &after);
        EXPECT_EQ(after.left, 100);
        EXPECT_EQ(after.top, 60);
        EXPECT_EQ(after.right - after.left, before.right - before.left);
        EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
        EndDialog(dialog, 0);
    };
    Run(run);
}

TEST_F(DialogTest, ItsLoopDispatchesOtherWindowsMessagesButMakesUpNoPaint) {
    DialogRun run;
    HWND owner = owner_;
    run.whileOpen = [owner](HWND dialog) {
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
        PostMessageA(owner, WM_USER, 5, 0);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
    ReceivedMessages().clear();
    Run(run);
    std::vector<UINT> ownerMessages;
    for (const Received& r : ReceivedMessages()) {
        ownerMessages.push_back(r.message);
    }
    EXPECT_EQ(ownerMessages, std::vector<UINT>{WM_USER});
}

TEST_F(DialogTest, AMissingTemplateFails) {
    DialogRun run;
    run.whileOpen = [](HWND) { ADD_FAILURE() << "no box should open"; };
    EXPECT_EQ(Run(run, "NoSuchBox"), -1);
}

} // namespace
