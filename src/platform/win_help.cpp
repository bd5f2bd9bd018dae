// WinHelpA over the help documents the program registers: the contents, a keyword (one
// match shows its page, anything else the index with the key typed in), the page on using
// help, and closing the viewer. A document whose pages cannot be read opens nothing.
#include "platform/desktop_backend.h"
#include "platform/help_documents.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"

#include <functional>

#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::function<void(const HelpRequest&)>& ShownHook() {
    static std::function<void(const HelpRequest&)> hook;
    return hook;
}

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

void Report(LPCSTR fileName, UINT command, const std::string* page) {
    if (const auto& hook = ShownHook()) {
        hook(HelpRequest{fileName, command, page != nullptr ? page->c_str() : nullptr});
    }
}

BOOL ShowPage(const DesktopBackend& backend, const HelpDocument& document, HWND asking,
              LPCSTR fileName, UINT command, const std::string& page) {
    if (!PageReadable(document, page)) {
        return FALSE;
    }
    backend.showHelpPage(document, page, asking);
    Report(fileName, command, &page);
    return TRUE;
}

// A key that names one keyword shows its page; anything else opens the index with the key
// typed into its search field, so the reader can pick.
BOOL ShowKey(const DesktopBackend& backend, const HelpDocument& document, HWND asking,
             LPCSTR fileName, UINT command, const char* key, bool partial) {
    if (!PageReadable(document, document.contentsPage)) {
        return FALSE;
    }
    int matches = 0;
    const HelpKeyword* keyword =
        key[0] != '\0' ? FindKeyword(document, key, partial, &matches) : nullptr;
    if (keyword != nullptr && matches == 1 && PageReadable(document, keyword->page)) {
        return ShowPage(backend, document, asking, fileName, command, keyword->page);
    }
    backend.showHelpIndex(document, key, asking);
    Report(fileName, command, nullptr);
    return TRUE;
}

} // namespace

std::string PageFile(const std::string& page) {
    return page.substr(0, page.find('#'));
}

std::string PagePath(const HelpDocument& document, const std::string& page) {
    return document.directory + '/' + PageFile(page);
}

bool PageReadable(const HelpDocument& document, const std::string& page) {
    if (PageFile(page).empty()) {
        return false;
    }
    const std::string path = PagePath(document, page);
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), R_OK) == 0;
}

} // namespace platform

void RegisterHelpDocument(const HelpDocumentResource& resource) {
    if (resource.fileName == nullptr) {
        return;
    }
    const auto text = [](const char* value) { return std::string(value != nullptr ? value : ""); };
    platform::HelpDocument document{text(resource.fileName),       text(resource.directory),
                                    text(resource.title),          text(resource.contentsPage),
                                    text(resource.helpOnHelpPage), {}};
    for (const HelpKeywordResource& keyword : resource.keywords) {
        if (keyword.keyword != nullptr && keyword.page != nullptr) {
            document.keywords.push_back({keyword.keyword, keyword.page});
        }
    }
    auto& documents = platform::Documents();
    std::erase_if(documents, [&](const platform::HelpDocument& d) {
        return strcasecmp(d.fileName.c_str(), document.fileName.c_str()) == 0;
    });
    documents.push_back(std::move(document));
}

BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data) {
    const platform::DesktopBackend* backend = platform::CurrentDesktopBackend();
    if (backend == nullptr) {
        return FALSE;
    }
    if (command == HELP_QUIT) {
        backend->closeHelp();
        return TRUE;
    }
    HWND asking = IsWindow(window) ? window : nullptr;
    if (command == HELP_HELPONHELP) {
        const platform::HelpDocument* document = platform::HelpOnHelpDocument(helpFile);
        return document != nullptr ? platform::ShowPage(*backend, *document, asking, helpFile,
                                                        command, document->helpOnHelpPage)
                                   : FALSE;
    }
    const platform::HelpDocument* document = platform::FindDocument(helpFile);
    if (document == nullptr) {
        return FALSE;
    }
    const char* key = reinterpret_cast<const char*>(data);
    switch (command) {
    case HELP_CONTENTS:
        return platform::ShowPage(*backend, *document, asking, helpFile, command,
                                  document->contentsPage);
    case HELP_KEY:
    case HELP_PARTIALKEY:
        return platform::ShowKey(*backend, *document, asking, helpFile, command,
                                 key != nullptr ? key : "", command == HELP_PARTIALKEY);
    default:
        return FALSE;
    }
}

void SetHelpShownHook(std::function<void(const HelpRequest& request)> hook) {
    platform::ShownHook() = std::move(hook);
}
