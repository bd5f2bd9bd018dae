// The start level's file looked at before start-up: present, a plain file, not empty, and
// readable.
#include "shell/start_level_check.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/content_files.h"
#include "resource_files/resource_path.h"
#include "shell/start_up.h"

namespace {

std::string StartLevelPath() {
    char path[kResourcePathBytes];
    BuildResourcePath("DEF", StartLevel(), path);
    return path;
}

} // namespace

StartLevelProblem CheckStartLevel() {
    std::string hostPath;
    switch (ContentEntryKindOf(StartLevelPath().c_str())) {
    case ContentEntryKind::Missing:
        return StartLevelProblem::Missing;
    case ContentEntryKind::Outside:
        return StartLevelProblem::Outside;
    case ContentEntryKind::Directory:
        return StartLevelProblem::Directory;
    case ContentEntryKind::Special:
        return StartLevelProblem::Special;
    case ContentEntryKind::File:
        break;
    }
    if (!ResolveContentEntry(StartLevelPath().c_str(), &hostPath))
        return StartLevelProblem::Missing;
    FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (file == nullptr)
        return StartLevelProblem::Unreadable;
    const int first = std::fgetc(file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return StartLevelProblem::Unreadable;
    return first == EOF ? StartLevelProblem::Empty : StartLevelProblem::None;
}

std::string DescribeStartLevelProblem(StartLevelProblem problem) {
    const char* what = "cannot be read";
    switch (problem) {
    case StartLevelProblem::None:
        return "";
    case StartLevelProblem::Missing:
        what = "is missing";
        break;
    case StartLevelProblem::Directory:
        what = "is a directory, not a file";
        break;
    case StartLevelProblem::Empty:
        what = "is empty";
        break;
    case StartLevelProblem::Outside:
        what = "leads out of the content directory";
        break;
    case StartLevelProblem::Special:
        what = "is no plain file (a FIFO, a device or a socket)";
        break;
    case StartLevelProblem::Unreadable:
        break;
    }
    std::string path = StartLevelPath();
    if (path.rfind("C:/", 0) == 0)
        path.erase(0, 3); // named from the content directory, as an author's editor opens it
    const std::string& directory = ContentDirectory();
    return std::string("The level \"") + StartLevel() + "\" cannot be started: its file \"" + path +
           "\" " + what +
           (directory.empty() ? std::string(" (no content directory was found).")
                              : " (content directory \"" + directory + "\").");
}
