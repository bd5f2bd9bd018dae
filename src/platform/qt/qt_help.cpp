// The help viewer: a window of its own showing a help document's HTML pages, with the
// document's keyword index beside them. Typing in the index's search field narrows the
// list to the keywords that start with the text; choosing one shows its page. Like a
// desktop's help program it lives apart from the program's windows and its events never
// become the program's messages.
#include "platform/qt/qt_backend.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cstring>
#include <strings.h>

namespace platform {
namespace {

struct HelpKeyword {
    std::string keyword;
    std::string page;
};

struct HelpDocument {
    std::string fileName;
    std::string directory;
    std::string title;
    std::string contentsPage;
    std::string helpOnHelpPage;
    std::vector<HelpKeyword> keywords;
};

// Answers WinHelpA from a process-wide list of documents. RegisterHelpDocument fills the list;
// WinHelpA finds a document by file name, ignoring case, and passes it to ShowPage or ShowKey,
// which check that pages can be read, drive the viewer and then report to helpShownHook. The
// lookups return pointers into the vector, so these hold just until the next registration.
std::vector<HelpDocument>& Documents() {
    static std::vector<HelpDocument> documents;
    return documents;
}

const HelpDocument* FindDocument(LPCSTR fileName) {
    for (const HelpDocument& document : Documents()) {
        if (fileName != nullptr && strcasecmp(document.fileName.c_str(), fileName) == 0) {
            return &document;
        }
    }
    return nullptr;
}

// A known document without a page on using help yields null rather than another document's page.
// An unknown or null name falls back to the first document that has one.
const HelpDocument* HelpOnHelpDocument(LPCSTR fileName) {
    if (const HelpDocument* named = FindDocument(fileName); named != nullptr) {
        return named->helpOnHelpPage.empty() ? nullptr : named;
    }
    for (const HelpDocument& document : Documents()) {
        if (!document.helpOnHelpPage.empty()) {
            return &document;
        }
    }
    return nullptr;
}

QString PagePath(const HelpDocument& document, const std::string& page) {
    return QString::fromUtf8(document.directory) + QLatin1Char('/') + QString::fromUtf8(page);
}

bool PageReadable(const HelpDocument& document, const std::string& page) {
    if (page.empty()) {
        return false;
    }
    const QFileInfo info(PagePath(document, page));
    return info.isFile() && info.isReadable();
}

class HelpViewer : public QWidget {
  public:
    HelpViewer() {
        resize(760, 520);
        search_ = new QLineEdit;
        search_->setPlaceholderText(QStringLiteral("Type a word to find it"));
        keywords_ = new QListWidget;
        browser_ = new QTextBrowser;
        browser_->setOpenLinks(true);

        auto* indexPanel = new QWidget;
        auto* indexLayout = new QVBoxLayout(indexPanel);
        indexLayout->setContentsMargins(0, 0, 0, 0);
        // The label's mnemonic takes the reader to the search field; without a buddy the
        // label would show its ampersand.
        auto* indexLabel = new QLabel(QStringLiteral("&Index"));
        indexLabel->setBuddy(search_);
        indexLayout->addWidget(indexLabel);
        indexLayout->addWidget(search_);
        indexLayout->addWidget(keywords_);
        auto* splitter = new QSplitter;
        splitter->addWidget(indexPanel);
        splitter->addWidget(browser_);
        splitter->setStretchFactor(1, 3);
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(splitter);

        QObject::connect(search_, &QLineEdit::textChanged, this,
                         [this](const QString& text) { Narrow(text); });
        QObject::connect(search_, &QLineEdit::returnPressed, this, [this] { ShowChosen(); });
        QObject::connect(keywords_, &QListWidget::itemActivated, this,
                         [this](QListWidgetItem*) { ShowChosen(); });
    }

    void Load(const HelpDocument& document) {
        document_ = document;
        setWindowTitle(
            QString::fromUtf8(document.title.empty() ? document.fileName : document.title));
        browser_->setSearchPaths({QString::fromUtf8(document.directory)});
        keywords_->clear();
        for (const HelpKeyword& keyword : document.keywords) {
            keywords_->addItem(QString::fromUtf8(keyword.keyword));
        }
    }

    void ShowPage(const std::string& page) {
        browser_->setSource(QUrl::fromLocalFile(PagePath(document_, page)));
        Present();
    }

    void ShowIndex(const QString& typed) {
        search_->setText(typed);
        Narrow(typed);
        if (browser_->source().isEmpty() && PageReadable(document_, document_.contentsPage)) {
            browser_->setSource(QUrl::fromLocalFile(PagePath(document_, document_.contentsPage)));
        }
        Present();
        search_->setFocus();
    }

  private:
    void Present() {
        show();
        raise();
        activateWindow();
    }

    void Narrow(const QString& text) {
        QListWidgetItem* first = nullptr;
        for (int i = 0; i < keywords_->count(); ++i) {
            QListWidgetItem* item = keywords_->item(i);
            const bool shown = item->text().startsWith(text, Qt::CaseInsensitive);
            item->setHidden(!shown);
            if (shown && first == nullptr) {
                first = item;
            }
        }
        keywords_->setCurrentItem(first);
    }

    void ShowChosen() {
        const QListWidgetItem* item = keywords_->currentItem();
        if (item == nullptr || item->isHidden()) {
            return;
        }
        const int row = keywords_->row(item);
        if (row >= 0 && size_t(row) < document_.keywords.size() &&
            PageReadable(document_, document_.keywords[size_t(row)].page)) {
            browser_->setSource(
                QUrl::fromLocalFile(PagePath(document_, document_.keywords[size_t(row)].page)));
        }
    }

    HelpDocument document_;
    QLineEdit* search_ = nullptr;
    QListWidget* keywords_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

QPointer<HelpViewer>& Viewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}

HelpViewer& OpenViewer(const HelpDocument& document) {
    if (Viewer() == nullptr) {
        Viewer() = new HelpViewer;
    }
    Viewer()->Load(document);
    return *Viewer();
}

// Returns the first match but counts them all, so the caller can tell a unique hit from an
// ambiguous one. With keywords "Camera" and "Camping", a partial "cam" returns "Camera" with a
// count of 2, while an exact "cam" finds nothing.
const HelpKeyword* FindKeyword(const HelpDocument& document, const char* key, bool partial,
                               int* matches) {
    const HelpKeyword* found = nullptr;
    *matches = 0;
    const size_t keyLength = std::strlen(key);
    for (const HelpKeyword& keyword : document.keywords) {
        const bool match = partial ? strncasecmp(keyword.keyword.c_str(), key, keyLength) == 0
                                   : strcasecmp(keyword.keyword.c_str(), key) == 0;
        if (match) {
            ++*matches;
            found = found != nullptr ? found : &keyword;
        }
    }
    return found;
}

// A null page tells the hook that the index was shown. The strings in the request are borrowed
// from the caller, so a hook that keeps them must copy them.
void Report(LPCSTR fileName, UINT command, const std::string* page) {
    if (const auto& hook = Backend().helpShownHook) {
        hook(HelpRequest{fileName, command, page != nullptr ? page->c_str() : nullptr});
    }
}

BOOL ShowPage(const HelpDocument& document, LPCSTR fileName, UINT command,
              const std::string& page) {
    if (!PageReadable(document, page)) {
        return FALSE;
    }
    OpenViewer(document).ShowPage(page);
    Report(fileName, command, &page);
    return TRUE;
}

// A key that names one keyword shows its page; anything else opens the index with the key
// typed into its search field, so the reader can pick.
BOOL ShowKey(const HelpDocument& document, LPCSTR fileName, UINT command, const char* key,
             bool partial) {
    if (!PageReadable(document, document.contentsPage)) {
        return FALSE;
    }
    int matches = 0;
    const HelpKeyword* keyword =
        key[0] != '\0' ? FindKeyword(document, key, partial, &matches) : nullptr;
    if (keyword != nullptr && matches == 1 && PageReadable(document, keyword->page)) {
        return ShowPage(document, fileName, command, keyword->page);
    }
    OpenViewer(document).ShowIndex(QString::fromUtf8(key));
    Report(fileName, command, nullptr);
    return TRUE;
}

} // namespace

void CloseHelpViewer() {
    delete Viewer().data();
}

} // namespace platform

void RegisterHelpDocument(const HelpDocumentResource& resource) {
    if (resource.fileName == nullptr) {
        return;
    }
    // Building a std::string from a null pointer is undefined, so null fields become empty
    // strings.
    const auto text = [](const char* value) { return std::string(value != nullptr ? value : ""); };
    platform::HelpDocument document{text(resource.fileName),       text(resource.directory),
                                    text(resource.title),          text(resource.contentsPage),
                                    text(resource.helpOnHelpPage), {}};
    for (const HelpKeywordResource& keyword : resource.keywords) {
        // Entries lacking a keyword or a page are dropped.
        if (keyword.keyword != nullptr && keyword.page != nullptr) {
            document.keywords.push_back({keyword.keyword, keyword.page});
        }
    }
    auto& documents = platform::Documents();
    // Registering a name again replaces the earlier document, with case ignored. The new one goes
    // to the end of the list, which can change which document HelpOnHelpDocument finds first.
    std::erase_if(documents, [&](const platform::HelpDocument& d) {
        return strcasecmp(d.fileName.c_str(), document.fileName.c_str()) == 0;
    });
    documents.push_back(std::move(document));
}

BOOL WinHelpA(HWND, LPCSTR helpFile, UINT command, ULONG_PTR data) {
    if (!platform::PlatformStarted()) {
        return FALSE;
    }
    if (command == HELP_QUIT) {
        platform::CloseHelpViewer();
        return TRUE;
    }
    if (command == HELP_HELPONHELP) {
        const platform::HelpDocument* document = platform::HelpOnHelpDocument(helpFile);
        return document != nullptr
                   ? platform::ShowPage(*document, helpFile, command, document->helpOnHelpPage)
                   : FALSE;
    }
    const platform::HelpDocument* document = platform::FindDocument(helpFile);
    if (document == nullptr) {
        return FALSE;
    }
    const char* key = reinterpret_cast<const char*>(data);
    switch (command) {
    case HELP_CONTENTS:
        return platform::ShowPage(*document, helpFile, command, document->contentsPage);
    case HELP_KEY:
    case HELP_PARTIALKEY:
        return platform::ShowKey(*document, helpFile, command, key != nullptr ? key : "",
                                 command == HELP_PARTIALKEY);
    default:
        return FALSE;
    }
}
