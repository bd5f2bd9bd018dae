// The viewer window that shows the pages of the help documents.
#pragma once

#include "platform/help_documents.h"
#include "platform_qt/qt_backend.h"

#include <QString>
#include <QUrl>

#include <string>

namespace platform {

// The address that opens the page's file at its anchor.
QUrl PageUrl(const HelpDocument& document, const std::string& page);

// Both bring the viewer up with the document loaded and its search field cleared, carrying
// the icon of the window that asked (null: the toolkit's). ShowHelpIndex then types the
// text into the search field.
void ShowHelpPage(const HelpDocument& document, const std::string& page, HWND asking);
void ShowHelpIndex(const HelpDocument& document, const std::string& typed, HWND asking);

} // namespace platform
