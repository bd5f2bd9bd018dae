// Help documents as the program registers them. A page names a file in the document's folder
// and may end in "#anchor", the place on the page that an index keyword leads to.
#pragma once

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

// The page's file without its anchor, and its path in the document's folder.
std::string PageFile(const std::string& page);
std::string PagePath(const HelpDocument& document, const std::string& page);
// A page opens only when its file is a readable regular file.
bool PageReadable(const HelpDocument& document, const std::string& page);

} // namespace platform
