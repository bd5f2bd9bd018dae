// The one diagnostics sink and the stack of definition files being read.
#include "findings/diagnostics.h"
#include "findings/findings_state.h"

#include "platform/content_files.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace {

DiagnosticSink gSink = nullptr;
void* gSinkContext = nullptr;
FindingsState* gBound = nullptr;
std::string gContentName;
// What an unbound sink reads as: nobody listens and nothing was read.
const LoadTally kNoTally;

bool IsLineBreak(const char* p) {
    return *p == '\n' || (*p == '\r' && p[1] != '\n');
}

// The start of the line that holds position, and that line's number, counted on from what
// the frame counted last (or from the text's start when position lies before it).
const char* LineStartIn(DiagnosticFrame* frame, const char* position, int32_t* line) {
    if (frame->lineStart == nullptr || position < frame->lineStart) {
        frame->lineStart = frame->text;
        frame->countedLine = 1;
    }
    for (const char* p = frame->lineStart; p < position && *p != 0; ++p) {
        if (IsLineBreak(p)) {
            frame->lineStart = p + 1;
            ++frame->countedLine;
        }
    }
    *line = frame->countedLine;
    return frame->lineStart;
}

// The 1-based column of name on the line that starts at lineStart, at its opening quote
// when it is quoted; 0 when the line does not hold it as written.
int32_t ColumnOfName(const char* lineStart, const char* name) {
    const char* lineEnd = lineStart;
    while (*lineEnd != 0 && *lineEnd != '\r' && *lineEnd != '\n')
        ++lineEnd;
    const std::string_view line(lineStart, size_t(lineEnd - lineStart));
    const size_t at = line.find(name);
    if (at == std::string_view::npos)
        return 0;
    const size_t start = at > 0 && line[at - 1] == '"' ? at - 1 : at;
    return static_cast<int32_t>(start) + 1;
}

DiagnosticFrame* Innermost() {
    return gBound != nullptr ? gBound->innermost : nullptr;
}

void Report(DiagnosticSeverity severity, const FindingDetail& detail, const char* format,
            va_list arguments) {
    if (gSink == nullptr || (gBound != nullptr && gBound->muted > 0))
        return;
    char message[512];
    std::vsnprintf(message, sizeof message, format, arguments);
    Diagnostic diagnostic;
    diagnostic.severity = severity;
    diagnostic.message = message;
    diagnostic.suggestion = detail.suggestion != nullptr ? detail.suggestion : "";
    DiagnosticFrame* innermost = Innermost();
    if (detail.file != nullptr) {
        diagnostic.file = detail.file;
        diagnostic.line = detail.line;
    } else if (innermost != nullptr) {
        diagnostic.file = innermost->file;
        const char* position = detail.at;
        if (position == nullptr && innermost->cursor != nullptr)
            position = *innermost->cursor;
        if (innermost->text != nullptr && position != nullptr) {
            const char* lineStart = LineStartIn(innermost, position, &diagnostic.line);
            if (detail.at != nullptr)
                diagnostic.column = static_cast<int32_t>(position - lineStart) + 1;
            else if (detail.named != nullptr && detail.named[0] != 0)
                diagnostic.column = ColumnOfName(lineStart, detail.named);
        }
    }
    if (gBound != nullptr && severity == DiagnosticSeverity::Error)
        ++gBound->errors;
    gSink(diagnostic, gSinkContext);
}

// Two files whose names differ only in letter case work here (the first in name order
// wins) but not on a system that ignores case, so the author hears of it.
void ReportAmbiguousName(const char* directory, const char* asked, const char* chosen, int count) {
    ReportWarning("ambiguous name \"%s\" in \"%s\": %d entries differ from it only in letter "
                  "case; \"%s\" is used",
                  asked, ShownContentPath(directory).c_str(), count, chosen);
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
    return gSink != nullptr && (gBound == nullptr || gBound->muted == 0);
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

void TallyStatement(int32_t keywordId, bool madeObject, const char* name,
                    const char* statementStart) {
    if (gBound == nullptr || keywordId < 0 || keywordId >= kTalliedKeywords)
        return;
    ++gBound->tally.statements[keywordId];
    if (madeObject)
        ++gBound->tally.objectsMade[keywordId];
    // Names and places serve only the findings' reader.
    if (!DiagnosticsWanted())
        return;
    TalliedStatement statement;
    statement.keywordId = keywordId;
    statement.name = name != nullptr ? name : "";
    DiagnosticFrame* innermost = Innermost();
    if (innermost != nullptr) {
        statement.file = innermost->file;
        if (statementStart != nullptr && innermost->text != nullptr)
            LineStartIn(innermost, statementStart, &statement.line);
    }
    gBound->tally.run.push_back(std::move(statement));
}

void SetFindingsContentName(const std::string& name) {
    gContentName = name;
}

const std::string& FindingsContentName() {
    return gContentName;
}

std::string ShownContentPath(const std::string& contentRelative) {
    if (gContentName.empty())
        return contentRelative;
    if (contentRelative.empty())
        return gContentName;
    return gContentName + (gContentName.back() == '/' ? "" : "/") + contentRelative;
}

const char* ProgramPathForFindings(const char* programPath) {
    if (programPath[0] != 0 && programPath[1] == ':' && programPath[2] == '/')
        return programPath + 3;
    return programPath;
}

std::string ShownProgramPath(const char* programPath) {
    return ShownContentPath(ProgramPathForFindings(programPath));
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
    Report(DiagnosticSeverity::Warning, FindingDetail{}, format, arguments);
    va_end(arguments);
}

void ReportError(const char* format, ...) {
    if (!DiagnosticsWanted())
        return;
    va_list arguments;
    va_start(arguments, format);
    Report(DiagnosticSeverity::Error, FindingDetail{}, format, arguments);
    va_end(arguments);
}

void ReportWarningAt(const FindingDetail& detail, const char* format, ...) {
    if (!DiagnosticsWanted())
        return;
    va_list arguments;
    va_start(arguments, format);
    Report(DiagnosticSeverity::Warning, detail, format, arguments);
    va_end(arguments);
}

void ReportErrorAt(const FindingDetail& detail, const char* format, ...) {
    if (!DiagnosticsWanted())
        return;
    va_list arguments;
    va_start(arguments, format);
    Report(DiagnosticSeverity::Error, detail, format, arguments);
    va_end(arguments);
}

int32_t ErrorsReported() {
    return gBound != nullptr ? gBound->errors : 0;
}

FindingPlace CurrentFindingPlace() {
    FindingPlace place;
    DiagnosticFrame* innermost = Innermost();
    if (innermost == nullptr)
        return place;
    place.file = innermost->file;
    if (innermost->text != nullptr && innermost->cursor != nullptr)
        LineStartIn(innermost, *innermost->cursor, &place.line);
    return place;
}

FindingsMute::FindingsMute() {
    if (gBound != nullptr)
        ++gBound->muted;
}

FindingsMute::~FindingsMute() {
    if (gBound != nullptr && gBound->muted > 0)
        --gBound->muted;
}

int32_t LineInCurrentFile(const char* position) {
    DiagnosticFrame* innermost = Innermost();
    if (innermost == nullptr || innermost->text == nullptr)
        return 0;
    int32_t line = 0;
    LineStartIn(innermost, position, &line);
    return line;
}

int32_t LineOfPosition(const char* text, const char* position) {
    int32_t line = 1;
    for (const char* p = text; p < position && *p != 0; ++p) {
        if (IsLineBreak(p))
            ++line;
    }
    return line;
}

int32_t ColumnOfPosition(const char* text, const char* position) {
    const char* lineStart = text;
    for (const char* p = text; p < position && *p != 0; ++p) {
        if (IsLineBreak(p))
            lineStart = p + 1;
    }
    return static_cast<int32_t>(position - lineStart) + 1;
}
