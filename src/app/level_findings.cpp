// Counting findings costs nothing a player notices; printing them is the author's choice.
#include "app/level_findings.h"

#include <cstdio>

#include "findings/diagnostics.h"
#include "platform/content_files.h"
#include "shell/finding_lines.h"
#include "shell/start_up.h"

namespace {

struct Listener {
    bool print = false;
    int errors = 0;
    int warnings = 0;
    std::vector<ListedFinding> findings;
};

Listener gListener;
void (*gHeard)() = nullptr;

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
    const bool error = finding.severity == DiagnosticSeverity::Error;
    ++(error ? listener->errors : listener->warnings);
    const LevelFinding shown = ShownFinding(finding);
    const std::string said =
        shown.message +
        (shown.suggestion.empty() ? "" : "; did you mean \"" + shown.suggestion + "\"?");
    // The window opens files from the content directory: its rows name them from there.
    std::string file = shown.file;
    const std::string typed = FindingsContentName();
    if (!typed.empty() && file.rfind(typed + "/", 0) == 0)
        file.erase(0, typed.size() + 1);
    listener->findings.push_back(ListedFinding{error, file, shown.line, said});
    if (listener->print)
        std::fprintf(stderr, "%s\n", FindingLine(shown, "quarvelin").c_str());
    if (gHeard != nullptr)
        gHeard();
}

} // namespace

void ListenToLevelFindings(bool print) {
    gListener = Listener{};
    gListener.print = print;
    SetDiagnosticSink(Hear, &gListener);
}

void SetFindingHeardHook(void (*heard)()) {
    gHeard = heard;
}

void AnnounceLevelErrors() {
    if (gListener.errors == 0 || gListener.print)
        return;
    std::fprintf(stderr,
                 "quarvelin: the level \"%s\" reported %d error%s; "
                 "quarvelin-level check %s --level %s lists them\n",
                 StartLevel(), gListener.errors, gListener.errors == 1 ? "" : "s",
                 ShellQuoted(ContentDirectory()).c_str(), ShellQuoted(StartLevel()).c_str());
}

void BeginLevelFindings() {
    gListener.errors = 0;
    gListener.warnings = 0;
    gListener.findings.clear();
}

const std::vector<ListedFinding>& CurrentLevelFindings() {
    return gListener.findings;
}

int LevelErrorCount() {
    return gListener.errors;
}

int LevelWarningCount() {
    return gListener.warnings;
}
