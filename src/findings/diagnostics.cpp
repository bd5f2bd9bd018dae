// The one diagnostics sink and the stack of definition files being read.
#include "findings/diagnostics.h"
#include "findings/findings_state.h"

#include "platform/content_files.h"

#include <cstdarg>
#include <cstdio>

namespace {

DiagnosticSink gSink = nullptr;
void* gSinkContext = nullptr;
FindingsState* gBound = nullptr;
// What an unbound sink reads as: nobody listens and nothing was read.
const LoadTally kNoTally;

void Report(DiagnosticSeverity severity, const char* format, va_list arguments) {
    char message[512];
    std::vsnprintf(message, sizeof message, format, arguments);
    Diagnostic diagnostic;
    diagnostic.severity = severity;
    diagnostic.message = message;
    const DiagnosticFrame* innermost = gBound != nullptr ? gBound->innermost : nullptr;
    if (innermost != nullptr) {
        diagnostic.file = innermost->file;
        if (innermost->text != nullptr && innermost->cursor != nullptr)
            diagnostic.line = LineOfPosition(innermost->text, *innermost->cursor);
    }
    gSink(diagnostic, gSinkContext);
}

// Two files whose names differ only in letter case work here (the first in name order
// wins) but not on a system that ignores case, so the author hears of it.
void ReportAmbiguousName(const char* directory, const char* asked, const char* chosen, int count) {
    ReportWarning("ambiguous name \"%s\" in \"%s\": %d entries differ from it only in letter "
                  "case; \"%s\" is used",
                  asked, directory, count, chosen);
}

} // namespace

void BindFindingsState(FindingsState* state) {
    gBound = state;
}

void SetDiagnosticSink(DiagnosticSink sink, void* context) {
    gSink = sink;
    gSinkContext = context;
    SetAmbiguousNameHook(sink != nullptr ? ReportAmbiguousName : nullptr);
}

bool DiagnosticsWanted() {
    return gSink != nullptr;
}

void ResetLoadTally() {
    if (gBound != nullptr)
        gBound->tally = LoadTally{};
}

const LoadTally& CurrentLoadTally() {
    return gBound != nullptr ? gBound->tally : kNoTally;
}

void TallyImageRead() {
    if (gBound != nullptr)
        ++gBound->tally.images;
}

void TallyStatement(int32_t keywordId, bool madeObject) {
    if (gBound == nullptr || keywordId < 0 || keywordId >= kTalliedKeywords)
        return;
    ++gBound->tally.statements[keywordId];
    if (madeObject)
        ++gBound->tally.objectsMade[keywordId];
}

const char* ProgramPathForFindings(const char* programPath) {
    if (programPath[0] != 0 && programPath[1] == ':' && programPath[2] == '/')
        return programPath + 3;
    return programPath;
}

void PushDiagnosticFrame(DiagnosticFrame* frame) {
    if (gBound == nullptr)
        return;
    ++gBound->tally.definitionFiles;
    frame->outer = gBound->innermost;
    gBound->innermost = frame;
}

void PopDiagnosticFrame() {
    if (gBound != nullptr && gBound->innermost != nullptr)
        gBound->innermost = gBound->innermost->outer;
}

void ReportWarning(const char* format, ...) {
    if (!DiagnosticsWanted())
        return;
    va_list arguments;
    va_start(arguments, format);
    Report(DiagnosticSeverity::Warning, format, arguments);
    va_end(arguments);
}

void ReportError(const char* format, ...) {
    if (!DiagnosticsWanted())
        return;
    va_list arguments;
    va_start(arguments, format);
    Report(DiagnosticSeverity::Error, format, arguments);
    va_end(arguments);
}

int32_t LineInCurrentFile(const char* position) {
    const DiagnosticFrame* innermost = gBound != nullptr ? gBound->innermost : nullptr;
    if (innermost == nullptr || innermost->text == nullptr)
        return 0;
    return LineOfPosition(innermost->text, position);
}

int32_t LineOfPosition(const char* text, const char* position) {
    int32_t line = 1;
    for (const char* p = text; p < position && *p != 0; ++p) {
        if (*p == '\n' || (*p == '\r' && p[1] != '\n'))
            ++line;
    }
    return line;
}
