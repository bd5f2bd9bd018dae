// The one diagnostics sink and the stack of definition files being read.
#include "findings/diagnostics.h"

#include "platform/content_files.h"

#include <cstdarg>
#include <cstdio>

namespace {

DiagnosticSink gSink = nullptr;
void* gContext = nullptr;
DiagnosticFrame* gInnermost = nullptr;
LoadTally gTally;

void Report(DiagnosticSeverity severity, const char* format, va_list arguments) {
    char message[512];
    std::vsnprintf(message, sizeof message, format, arguments);
    Diagnostic diagnostic;
    diagnostic.severity = severity;
    diagnostic.message = message;
    if (gInnermost != nullptr) {
        diagnostic.file = gInnermost->file;
        if (gInnermost->text != nullptr && gInnermost->cursor != nullptr)
            diagnostic.line = LineOfPosition(gInnermost->text, *gInnermost->cursor);
    }
    gSink(diagnostic, gContext);
}

// Two files whose names differ only in letter case work here (the first in name order
// wins) but not on a system that ignores case, so the author hears of it.
void ReportAmbiguousName(const char* directory, const char* asked, const char* chosen, int count) {
    ReportWarning("ambiguous name \"%s\" in \"%s\": %d entries differ from it only in letter "
                  "case; \"%s\" is used",
                  asked, directory, count, chosen);
}

} // namespace

void SetDiagnosticSink(DiagnosticSink sink, void* context) {
    gSink = sink;
    gContext = context;
    SetAmbiguousNameHook(sink != nullptr ? ReportAmbiguousName : nullptr);
}

bool DiagnosticsWanted() {
    return gSink != nullptr;
}

void ResetLoadTally() {
    gTally = LoadTally{};
}

const LoadTally& CurrentLoadTally() {
    return gTally;
}

void TallyImageRead() {
    ++gTally.images;
}

void TallyStatement(int32_t keywordId, bool madeObject) {
    if (keywordId < 0 || keywordId >= kTalliedKeywords)
        return;
    ++gTally.statements[keywordId];
    if (madeObject)
        ++gTally.objectsMade[keywordId];
}

const char* ProgramPathForFindings(const char* programPath) {
    if (programPath[0] != 0 && programPath[1] == ':' && programPath[2] == '/')
        return programPath + 3;
    return programPath;
}

void PushDiagnosticFrame(DiagnosticFrame* frame) {
    ++gTally.definitionFiles;
    frame->outer = gInnermost;
    gInnermost = frame;
}

void PopDiagnosticFrame() {
    if (gInnermost != nullptr)
        gInnermost = gInnermost->outer;
}

void ReportWarning(const char* format, ...) {
    if (gSink == nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    Report(DiagnosticSeverity::Warning, format, arguments);
    va_end(arguments);
}

void ReportError(const char* format, ...) {
    if (gSink == nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    Report(DiagnosticSeverity::Error, format, arguments);
    va_end(arguments);
}

int32_t LineInCurrentFile(const char* position) {
    if (gInnermost == nullptr || gInnermost->text == nullptr)
        return 0;
    return LineOfPosition(gInnermost->text, position);
}

int32_t LineOfPosition(const char* text, const char* position) {
    int32_t line = 1;
    for (const char* p = text; p < position && *p != 0; ++p) {
        if (*p == '\n' || (*p == '\r' && p[1] != '\n'))
            ++line;
    }
    return line;
}
