// quarvelin-level web: a folder that any static web server can serve, holding the page, the
// engine's browser module and the level's content packed for it.
#pragma once

#include <cstdio>
#include <string>

struct WebPageRequest {
    std::string contentDirectory;
    std::string level;
    std::string outDirectory;
};

// The folder of the module `make web` built into the build tree, or the installed one: in
// either tree share/quarvelin/web beside the tool's bin/.
std::string WebModuleDirectory();
// The module's files, as the page loads them.
bool HasWebModule(const std::string& directory);
// 0 when the folder was written, with one line on out saying so; 1, with the reason on err,
// when it could not be (no module among them).
int RunWebPage(const WebPageRequest& request, const std::string& moduleDirectory, FILE* out,
               FILE* err);
