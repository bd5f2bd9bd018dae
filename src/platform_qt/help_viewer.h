// Help documents as the backend keeps them, and the viewer window that shows their pages.
// A page names a file in the document's folder and may end in "#anchor", the place on the
// page that an index keyword leads to.
#pragma once

#include "platform_qt/qt_backend.h"

#include <QString>
#include <QUrl>

#include <string>
#include <vector>

namespace platform {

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

// The page's file, without its anchor, and the address that opens it at its anchor.
QString PagePath(const HelpDocument& document, const std::string& page);
QUrl PageUrl(const HelpDocument& document, const std::string& page);
bool PageReadable(const HelpDocument& document, const std::string& page);

// Both bring the viewer up with the document loaded and its search field cleared, carrying
// the icon of the window that asked (null: the toolkit's). ShowHelpIndex then types the
// text into the search field.
void ShowHelpPage(const HelpDocument& document, const std::string& page, Window* asking);
void ShowHelpIndex(const HelpDocument& document, const QString& typed, Window* asking);

} // namespace platform
