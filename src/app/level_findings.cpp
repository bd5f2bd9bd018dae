// Counting findings costs nothing a player notices; printing them is the author's choice.
#include "app/level_findings.h"

#include <cstdio>

#include "app/finding_lines.h"
#include "app/start_up.h"
#include "platform/content_files.h"

namespace {

struct Listener {
    bool print = false;
    int errors = 0;
};

Listener gListener;

void Hear(const Diagnostic& finding, void* context) {
    auto* listener = static_cast<Listener*>(context);
    if (finding.severity == DiagnosticSeverity::Error)
        ++listener->errors;
    if (listener->print)
        std::fprintf(stderr, "%s\n", FindingLine(finding, "quarvelin").c_str());
}

} // namespace

void ListenToLevelFindings(bool print) {
    gListener = Listener{};
    gListener.print = print;
    SetDiagnosticSink(Hear, &gListener);
}

void AnnounceLevelErrors() {
    if (gListener.errors == 0 || gListener.print)
        return;
    std::fprintf(stderr,
                 "quarvelin: the level \"%s\" reported %d error%s; "
                 "quarvelin-level check '%s' --level '%s' lists them\n",
                 StartLevel(), gListener.errors, gListener.errors == 1 ? "" : "s",
                 ContentDirectory().c_str(), StartLevel());
}
