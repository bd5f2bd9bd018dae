// Help documents opened at their contents, their keyword index and the page on using help,
// failing when the document cannot be opened; and message boxes.
#include "test_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

const HelpKeywordResource kKeywords[] = {
    {"CONTENTS", "contents.html"},
    {"Flying the camera", "flying.html"},
    {"Flight speed", "speed.html"},
};

class HelpTest : public TestWindowFixture {
  protected:
    void SetUp() override {
        TestWindowFixture::SetUp();
        char pattern[] = "/tmp/quarvelin-help-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        for (const char* page : {"contents.html", "flying.html", "speed.html", "using.html"}) {
            std::ofstream(directory_ / page) << "<html><body><h1>" << page << "</h1></body></html>";
        }
        RegisterHelpDocument({"TESSARY.HLP", directory_.c_str(), "Test help", "contents.html",
                              "using.html", kKeywords});
        RegisterHelpDocument({"EMPTY.HLP", (directory_ / "missing").c_str(), "Gone",
                              "contents.html", "using.html", kKeywords});
        SetHelpShownHook([this](const HelpRequest& request) {
            shown_ = request.page != nullptr ? std::optional<std::string>(request.page)
                                             : std::optional<std::string>("(index)");
        });
    }
    void TearDown() override {
        TestWindowFixture::TearDown();
        fs::remove_all(directory_);
    }

    fs::path directory_;
    std::optional<std::string> shown_;
};

TEST_F(HelpTest, RequestsOpenTheirPage) {
    struct Case {
        const char* name;
        const char* file;
        UINT command;
        const char* key;
        BOOL result;
        const char* shown; // null: nothing shown
    };
    const Case cases[] = {
        {"contents by keyword", "tessary.hlp", HELP_KEY, "CONTENTS", TRUE, "contents.html"},
        {"contents", "TESSARY.HLP", HELP_CONTENTS, nullptr, TRUE, "contents.html"},
        {"index", "TESSARY.HLP", HELP_PARTIALKEY, "", TRUE, "(index)"},
        {"one partial match", "TESSARY.HLP", HELP_PARTIALKEY, "fly", TRUE, "flying.html"},
        {"several partial matches", "TESSARY.HLP", HELP_PARTIALKEY, "fl", TRUE, "(index)"},
        {"unknown keyword", "TESSARY.HLP", HELP_KEY, "Sailing", TRUE, "(index)"},
        {"help on help", nullptr, HELP_HELPONHELP, nullptr, TRUE, "using.html"},
        {"unknown document", "OTHER.HLP", HELP_KEY, "CONTENTS", FALSE, nullptr},
        {"document without pages", "EMPTY.HLP", HELP_KEY, "CONTENTS", FALSE, nullptr},
        {"index without pages", "EMPTY.HLP", HELP_PARTIALKEY, "", FALSE, nullptr},
        {"no file", nullptr, HELP_KEY, "CONTENTS", FALSE, nullptr},
    };
    HWND window = MakeTestWindow("HelpClass");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown_.reset();
        EXPECT_EQ(WinHelpA(window, c.file, c.command, reinterpret_cast<ULONG_PTR>(c.key)),
                  c.result);
        if (c.shown == nullptr) {
            EXPECT_FALSE(shown_.has_value());
        } else {
            EXPECT_EQ(shown_.value_or("nothing"), c.shown);
        }
    }
}

TEST_F(HelpTest, TheViewerIsAWindowOfItsOwn) {
    HWND window = MakeTestWindow("ViewerClass");
    ASSERT_TRUE(WinHelpA(window, "TESSARY.HLP", HELP_CONTENTS, 0));
    QPointer<QWidget> viewer;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == "Test help") {
            viewer = widget;
        }
    }
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(viewer, TopLevelWidgetOf(window));
    EXPECT_TRUE(WinHelpA(window, nullptr, HELP_QUIT, 0));
    EXPECT_TRUE(viewer.isNull());
}

// The index's label carries a mnemonic: it reads "Index", and Alt+I reaches the search field.
TEST_F(HelpTest, TheIndexLabelShowsNoAmpersand) {
    HWND window = MakeTestWindow("IndexLabelClass");
    ASSERT_TRUE(WinHelpA(window, "TESSARY.HLP", HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>("")));
    const QLabel* label = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == "Test help") {
            for (const QLabel* child : widget->findChildren<QLabel*>()) {
                if (child->text().contains("Index")) {
                    label = child;
                }
            }
        }
    }
    ASSERT_NE(label, nullptr);
    QLabel plain(QStringLiteral("Index"));
    plain.setFont(label->font());
    EXPECT_EQ(label->sizeHint().width(), plain.sizeHint().width());
    EXPECT_NE(qobject_cast<QLineEdit*>(label->buddy()), nullptr);
}

class MessageBoxTest : public TestWindowFixture {};

TEST_F(MessageBoxTest, TheBoxIsShownAndAnswered) {
    HWND window = MakeTestWindow("BoxClass");
    std::string seenText;
    std::string seenCaption;
    UINT seenType = 0;
    SetMessageBoxHook([&](HWND owner, const char* text, const char* caption, UINT type) {
        EXPECT_EQ(owner, window);
        seenText = text;
        seenCaption = caption;
        seenType = type;
        const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        EXPECT_NE(box, nullptr);
        if (box != nullptr) {
            EXPECT_EQ(box->text(), "Unable to activate help");
            EXPECT_EQ(box->windowTitle(), "Quarvelin");
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_TRUE(box->isVisible());
        }
        return IDCANCEL;
    });
    EXPECT_EQ(
        MessageBoxA(window, "Unable to activate help", "Quarvelin", MB_SYSTEMMODAL | MB_ICONHAND),
        IDCANCEL);
    EXPECT_EQ(seenText, "Unable to activate help");
    EXPECT_EQ(seenCaption, "Quarvelin");
    EXPECT_EQ(seenType, MB_SYSTEMMODAL | MB_ICONHAND);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
