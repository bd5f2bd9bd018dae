// The help viewer: a window of its own with Back and Forward, and the document's keyword
// index and a search field beside its pages. What is typed narrows the index to the
// keywords that start with it and lists the pages whose text holds it; a line says when
// nothing does. Escape closes the window. Like a desktop's help program it lives apart from
// the program's windows and its events never become the program's messages.
#include "platform_qt/help_viewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {
namespace {

constexpr int kPageRole = Qt::UserRole;     // the page an entry opens
constexpr int kFindRole = Qt::UserRole + 1; // entries for pages: the text to select there

struct PageText {
    std::string page;
    QString title;
    QString text; // what a reader sees, without the markup
};

// Every page the document names, once each, in the order a reader meets them.
std::vector<std::string> DocumentPages(const HelpDocument& document) {
    std::vector<std::string> pages;
    const auto add = [&pages](const std::string& page) {
        const std::string file = PageFile(page);
        if (!file.empty() && std::find(pages.begin(), pages.end(), file) == pages.end()) {
            pages.push_back(file);
        }
    };
    add(document.contentsPage);
    for (const HelpKeyword& keyword : document.keywords) {
        add(keyword.page);
    }
    add(document.helpOnHelpPage);
    return pages;
}

std::vector<PageText> ReadPages(const HelpDocument& document) {
    std::vector<PageText> texts;
    for (const std::string& page : DocumentPages(document)) {
        QFile file(QString::fromUtf8(PagePath(document, page)));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        QTextDocument html;
        html.setHtml(QString::fromUtf8(file.readAll()));
        // "Quarvelin Help: Flying the camera" is listed as "Flying the camera".
        QString title = html.metaInformation(QTextDocument::DocumentTitle);
        const QString prefix = QString::fromUtf8(document.title) + QStringLiteral(": ");
        if (!document.title.empty() && title.startsWith(prefix)) {
            title.remove(0, prefix.size());
        }
        texts.push_back(
            {page, title.isEmpty() ? QString::fromUtf8(page) : title, html.toPlainText()});
    }
    return texts;
}

class HelpViewer : public QWidget {
  public:
    HelpViewer() {
        resize(760, 520);
        back_ = new QPushButton(QStringLiteral("&Back"));
        forward_ = new QPushButton(QStringLiteral("&Forward"));
        search_ = new QLineEdit;
        search_->setPlaceholderText(QStringLiteral("Type a word to find it"));
        topics_ = new QListWidget;
        nothingFound_ = new QLabel;
        nothingFound_->setWordWrap(true);
        nothingFound_->hide();
        browser_ = new QTextBrowser;
        browser_->setOpenLinks(true);
        back_->setObjectName(QStringLiteral("helpBack"));
        forward_->setObjectName(QStringLiteral("helpForward"));
        search_->setObjectName(QStringLiteral("helpSearch"));
        topics_->setObjectName(QStringLiteral("helpTopics"));
        nothingFound_->setObjectName(QStringLiteral("helpNothingFound"));
        browser_->setObjectName(QStringLiteral("helpPage"));
        back_->setEnabled(false);
        forward_->setEnabled(false);

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(back_);
        buttons->addWidget(forward_);
        buttons->addStretch();
        auto* indexPanel = new QWidget;
        auto* indexLayout = new QVBoxLayout(indexPanel);
        indexLayout->setContentsMargins(0, 0, 0, 0);
        // The label's mnemonic takes the reader to the search field; without a buddy the
        // label would show its ampersand.
        auto* indexLabel = new QLabel(QStringLiteral("&Index"));
        indexLabel->setBuddy(search_);
        indexLayout->addWidget(indexLabel);
        indexLayout->addWidget(search_);
        indexLayout->addWidget(nothingFound_);
        indexLayout->addWidget(topics_);
        auto* splitter = new QSplitter;
        splitter->addWidget(indexPanel);
        splitter->addWidget(browser_);
        splitter->setStretchFactor(1, 3);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttons);
        layout->addWidget(splitter);

        QObject::connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        QObject::connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        QObject::connect(browser_, &QTextBrowser::backwardAvailable, back_,
                         &QPushButton::setEnabled);
        QObject::connect(browser_, &QTextBrowser::forwardAvailable, forward_,
                         &QPushButton::setEnabled);
        QObject::connect(search_, &QLineEdit::textChanged, this,
                         [this](const QString& text) { Narrow(text); });
        QObject::connect(search_, &QLineEdit::returnPressed, this, [this] { OpenChosen(); });
        QObject::connect(topics_, &QListWidget::itemActivated, this,
                         [this](QListWidgetItem*) { OpenChosen(); });
    }

    // The pages visited stay in the history while the document stays the same.
    void Load(const HelpDocument& document, Window* asking) {
        if (document.fileName != document_.fileName || document.directory != document_.directory) {
            browser_->clearHistory();
        }
        document_ = document;
        pages_ = ReadPages(document);
        setWindowTitle(
            QString::fromUtf8(document.title.empty() ? document.fileName : document.title));
        browser_->setSearchPaths({QString::fromUtf8(document.directory)});
        if (QWidget* top = asking != nullptr ? TopLevelWidget(*asking) : nullptr) {
            setWindowIcon(top->windowIcon());
        }
        search_->clear();
        Narrow(QString());
    }

    void ShowPage(const std::string& page) {
        browser_->setSource(PageUrl(document_, page));
        Present();
    }

    void ShowIndex(const QString& typed) {
        search_->setText(typed);
        if (browser_->source().isEmpty() && PageReadable(document_, document_.contentsPage)) {
            browser_->setSource(PageUrl(document_, document_.contentsPage));
        }
        Present();
        search_->setFocus();
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

  private:
    void Present() {
        show();
        raise();
        activateWindow();
    }

    QListWidgetItem* AddEntry(const QString& text, const std::string& page, const QString& find) {
        auto* item = new QListWidgetItem(text, topics_);
        item->setData(kPageRole, QString::fromUtf8(page));
        item->setData(kFindRole, find);
        return item;
    }

    void Narrow(const QString& typed) {
        const QString text = typed.trimmed();
        topics_->clear();
        QListWidgetItem* first = nullptr;
        for (const HelpKeyword& keyword : document_.keywords) {
            const QString name = QString::fromUtf8(keyword.keyword);
            if (name.startsWith(text, Qt::CaseInsensitive)) {
                QListWidgetItem* item = AddEntry(name, keyword.page, QString());
                first = first != nullptr ? first : item;
            }
        }
        if (!text.isEmpty()) {
            bool headed = false;
            for (const PageText& page : pages_) {
                if (!page.text.contains(text, Qt::CaseInsensitive)) {
                    continue;
                }
                if (!headed) {
                    auto* heading = new QListWidgetItem(
                        QStringLiteral("Pages containing \u201C%1\u201D:").arg(text), topics_);
                    heading->setFlags(Qt::NoItemFlags);
                    headed = true;
                }
                QListWidgetItem* item =
                    AddEntry(QStringLiteral("    ") + page.title, page.page, text);
                first = first != nullptr ? first : item;
            }
        }
        nothingFound_->setText(
            QStringLiteral("No keyword or page contains \u201C%1\u201D.").arg(text));
        nothingFound_->setVisible(!text.isEmpty() && first == nullptr);
        topics_->setCurrentItem(first);
    }

    void OpenChosen() {
        const QListWidgetItem* item = topics_->currentItem();
        if (item == nullptr || !(item->flags() & Qt::ItemIsSelectable)) {
            return;
        }
        const std::string page = item->data(kPageRole).toString().toStdString();
        if (!PageReadable(document_, page)) {
            return;
        }
        browser_->setSource(PageUrl(document_, page));
        const QString find = item->data(kFindRole).toString();
        if (!find.isEmpty()) {
            // From the top of the page, so the first place the text appears is selected.
            QTextCursor cursor = browser_->textCursor();
            cursor.movePosition(QTextCursor::Start);
            browser_->setTextCursor(cursor);
            browser_->find(find);
        }
    }

    HelpDocument document_;
    std::vector<PageText> pages_;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* topics_ = nullptr;
    QLabel* nothingFound_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

QPointer<HelpViewer>& Viewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}

HelpViewer& OpenViewer(const HelpDocument& document, Window* asking) {
    if (Viewer() == nullptr) {
        Viewer() = new HelpViewer;
    }
    Viewer()->Load(document, asking);
    return *Viewer();
}

} // namespace

QUrl PageUrl(const HelpDocument& document, const std::string& page) {
    QUrl url = QUrl::fromLocalFile(QString::fromUtf8(PagePath(document, page)));
    if (const size_t mark = page.find('#'); mark != std::string::npos) {
        url.setFragment(QString::fromUtf8(page.substr(mark + 1)));
    }
    return url;
}

void ShowHelpPage(const HelpDocument& document, const std::string& page, HWND asking) {
    OpenViewer(document, LiveWindow(asking)).ShowPage(page);
}

void ShowHelpIndex(const HelpDocument& document, const std::string& typed, HWND asking) {
    OpenViewer(document, LiveWindow(asking)).ShowIndex(QString::fromUtf8(typed));
}

void CloseHelpViewer() {
    delete Viewer().data();
}

} // namespace platform
