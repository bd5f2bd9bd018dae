// The help viewer as a reader uses it: Back and Forward, Escape, the search through index
// keywords and page text, keywords that lead to a place on a page, a search field that
// starts empty each time help is asked for, and the icon of the window that asked.
#include "test_window.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const HelpKeywordResource kKeywords[] = {
    {"Contents", "contents.html"},
    {"Flying the camera", "flying.html"},
    {"Flight speed", "speed.html"},
    {"Far section", "long.html#far"},
};

std::string Page(const char* title, const std::string& body) {
    return std::string("<html><head><title>") + title + "</title></head><body>" + body +
           "</body></html>";
}

// Enough paragraphs above the anchor that the page must scroll to show it.
std::string LongBody() {
    std::string body = "<h1>Near section</h1>";
    for (int i = 0; i < 120; ++i) {
        body += "<p>Filler line " + std::to_string(i) + "</p>";
    }
    return body + "<h2><a name=\"far\"></a>Far section</h2><p>Here at last.</p>";
}

class HelpViewerTest : public TestWindowFixture {
  protected:
    void SetUp() override {
        TestWindowFixture::SetUp();
        char pattern[] = "/tmp/quarvelin-viewer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        Write("contents.html", Page("Contents", "<p>Welcome to the test help.</p>"));
        Write("flying.html", Page("Flying", "<p>The mouse steers the camera.</p>"));
        Write("speed.html", Page("Speed", "<p>Faster the farther the cursor is.</p>"));
        Write("long.html", Page("Viewer test: Long page", LongBody()));
        RegisterHelpDocument({"VIEWER.HLP", directory_.c_str(), "Viewer test", "contents.html",
                              "contents.html", kKeywords});
        window_ = MakeTestWindow("HelpViewerClass");
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        TestWindowFixture::TearDown();
        fs::remove_all(directory_);
    }

    void Write(const char* name, const std::string& text) {
        std::ofstream(directory_ / name) << text;
    }
    BOOL Help(UINT command, const char* key = nullptr) {
        return WinHelpA(window_, "VIEWER.HLP", command, reinterpret_cast<ULONG_PTR>(key));
    }
    static QWidget* Viewer() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowTitle() == "Viewer test") {
                return widget;
            }
        }
        return nullptr;
    }
    template <typename Widget> static Widget* Part(const char* name) {
        QWidget* viewer = Viewer();
        return viewer != nullptr ? viewer->findChild<Widget*>(name) : nullptr;
    }
    static std::string ShownFile() {
        const auto* page = Part<QTextBrowser>("helpPage");
        return page != nullptr ? page->source().fileName().toStdString() : "(no viewer)";
    }
    static std::vector<std::string> Topics() {
        std::vector<std::string> texts;
        if (const auto* topics = Part<QListWidget>("helpTopics")) {
            for (int i = 0; i < topics->count(); ++i) {
                texts.push_back(topics->item(i)->text().toStdString());
            }
        }
        return texts;
    }
    static void Press(QWidget* widget, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }

    fs::path directory_;
    HWND window_ = nullptr;
};

TEST_F(HelpViewerTest, BackAndForwardWalkThePagesSeen) {
    ASSERT_TRUE(Help(HELP_CONTENTS));
    auto* back = Part<QPushButton>("helpBack");
    auto* forward = Part<QPushButton>("helpForward");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(forward, nullptr);
    EXPECT_FALSE(back->isEnabled());
    ASSERT_TRUE(Help(HELP_KEY, "Flying the camera"));
    EXPECT_EQ(ShownFile(), "flying.html");
    ASSERT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    back->click();
    EXPECT_EQ(ShownFile(), "contents.html");
    EXPECT_FALSE(back->isEnabled());
    ASSERT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(ShownFile(), "flying.html");
}

// Escape reaches the viewer from whichever of its parts has the keyboard.
TEST_F(HelpViewerTest, EscapeClosesTheViewer) {
    for (const char* part : {"helpSearch", "helpTopics", "helpPage"}) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(Help(HELP_PARTIALKEY, ""));
        ASSERT_TRUE(Viewer()->isVisible());
        Press(Viewer()->findChild<QWidget*>(part), Qt::Key_Escape);
        EXPECT_FALSE(Viewer()->isVisible());
    }
}

TEST_F(HelpViewerTest, TheSearchFindsKeywordsAndWordsInsidePages) {
    struct Case {
        const char* typed;
        std::vector<std::string> topics;
        bool nothingFound;
    };
    const Case cases[] = {
        {"", {"Contents", "Flying the camera", "Flight speed", "Far section"}, false},
        {"fl", {"Flying the camera", "Flight speed"}, false},
        {"steers", {"Pages containing \u201Csteers\u201D:", "    Flying"}, false},
        {"FAR",
         {"Far section",
          "Pages containing \u201C"
          "FAR"
          "\u201D:",
          "    Speed", "    Long page"},
         false},
        {"zebra", {}, true},
    };
    ASSERT_TRUE(Help(HELP_PARTIALKEY, ""));
    auto* search = Part<QLineEdit>("helpSearch");
    auto* nothingFound = Part<QLabel>("helpNothingFound");
    ASSERT_NE(search, nullptr);
    ASSERT_NE(nothingFound, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        search->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(Topics(), c.topics);
        EXPECT_EQ(nothingFound->isVisible(), c.nothingFound);
        if (c.nothingFound) {
            EXPECT_TRUE(nothingFound->text().contains(QString::fromUtf8(c.typed)));
        }
    }
}

// Choosing a page the search found opens it with the word selected.
TEST_F(HelpViewerTest, APageFoundBySearchOpensAtTheWord) {
    ASSERT_TRUE(Help(HELP_PARTIALKEY, ""));
    auto* search = Part<QLineEdit>("helpSearch");
    ASSERT_NE(search, nullptr);
    search->setText("steers");
    Press(search, Qt::Key_Return);
    EXPECT_EQ(ShownFile(), "flying.html");
    EXPECT_EQ(Part<QTextBrowser>("helpPage")->textCursor().selectedText(), "steers");
}

TEST_F(HelpViewerTest, AKeywordOpensItsPlaceOnThePage) {
    struct Case {
        const char* name;
        bool fromTheIndex; // chosen in the list rather than asked for by the program
    };
    for (const Case c : {Case{"asked by key", false}, Case{"chosen in the index", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Help(HELP_QUIT)); // a new viewer, with no page shown yet
        if (c.fromTheIndex) {
            ASSERT_TRUE(Help(HELP_PARTIALKEY, ""));
            Part<QLineEdit>("helpSearch")->setText("far s");
            Press(Part<QLineEdit>("helpSearch"), Qt::Key_Return);
        } else {
            ASSERT_TRUE(Help(HELP_KEY, "Far section"));
        }
        QApplication::processEvents();
        const auto* page = Part<QTextBrowser>("helpPage");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->source().fileName(), "long.html");
        EXPECT_EQ(page->source().fragment(), "far");
        EXPECT_GT(page->verticalScrollBar()->value(), 0);
    }
}

TEST_F(HelpViewerTest, TheSearchFieldStartsEmptyEachTimeHelpIsAsked) {
    ASSERT_TRUE(Help(HELP_PARTIALKEY, "fl"));
    auto* search = Part<QLineEdit>("helpSearch");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->text(), "fl");
    Viewer()->close();
    ASSERT_TRUE(Help(HELP_CONTENTS));
    EXPECT_EQ(search->text(), "");
    EXPECT_EQ(Topics().size(), std::size(kKeywords));
}

TEST_F(HelpViewerTest, TheViewerCarriesTheIconOfTheWindowThatAsked) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 40));
    TopLevelWidgetOf(window_)->setWindowIcon(QIcon(QPixmap::fromImage(image)));
    ASSERT_TRUE(Help(HELP_CONTENTS));
    const QImage shown = Viewer()->windowIcon().pixmap(16, 16).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), image);
}

} // namespace
