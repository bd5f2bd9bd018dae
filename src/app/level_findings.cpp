// Counting findings costs nothing a player notices; printing them is the author's choice.
#include "app/level_findings.h"

#include <cstdio>

#include "findings/diagnostics.h"
#include "platform/content_files.h"
#include "shell/findings_list.h"
#include "shell/start_up.h"

namespace {

struct Listener {
    bool printed = false;
    int errors = 0;
};

Listener gListener;

// The command is meant to be pasted into a shell: each argument in single quotes, a quote
// inside one closed, escaped and opened again.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void Hear(const Diagnostic& finding, void* context) {
    auto* listener = static_cast<Listener*>(context);
    if (finding.severity == DiagnosticSeverity::Error)
        ++listener->errors;
}

} // namespace

void PrintLevelFindings(const std::string& contentName) {
    LevelToLoad load;
    load.contentDirectory = ContentDirectory();
    load.contentName = contentName;
    load.level = StartLevel();
    const LevelFindings findings = LoadLevelFindings(load);
    TearDownEngine();
    for (const LevelFinding& finding : findings.list)
        std::fprintf(stderr, "%s\n", FindingLine(finding, "quarvelin").c_str());
}

void ListenToLevelFindings(bool printed) {
    gListener = Listener{};
    gListener.printed = printed;
    SetDiagnosticSink(Hear, &gListener);
}

void AnnounceLevelErrors() {
    if (gListener.errors == 0 || gListener.printed)
        return;
    std::fprintf(stderr,
                 "quarvelin: the level \"%s\" reported %d error%s; "
                 "quarvelin-level check %s --level %s lists them\n",
                 StartLevel(), gListener.errors, gListener.errors == 1 ? "" : "s",
                 ShellQuoted(ContentDirectory()).c_str(), ShellQuoted(StartLevel()).c_str());
}
