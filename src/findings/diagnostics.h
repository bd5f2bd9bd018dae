// Diagnostics: what loading a level noticed that its author should hear about (a file not
// found, an image refused, a value that names nothing, a table that filled up). The engine
// stays silent unless a sink is installed: the shell's warnings option, the level-author tool
// and the tests choose where findings go. A finding is placed at the definition file and
// line being read when it was made; the definition reader keeps that position up to date.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class DiagnosticSeverity : uint8_t { Warning, Error };

struct Diagnostic {
    DiagnosticSeverity severity = DiagnosticSeverity::Warning;
    const char* file = "";       // content-relative path of the definition file, "" when none
    int32_t line = 0;            // 1-based line in that file, 0 when no file is being read
    int32_t column = 0;          // 1-based byte column of the word meant, 0 when not known
    const char* message = "";    // one line, no trailing newline
    const char* suggestion = ""; // a word the author may have meant, "" when none
};

using DiagnosticSink = void (*)(const Diagnostic& diagnostic, void* context);

// A null sink silences the engine again.
void SetDiagnosticSink(DiagnosticSink sink, void* context);
// False while nobody listens, so that callers can skip work done only for a message.
bool DiagnosticsWanted();

// One definition file being read. The reader pushes a frame when it starts a file and pops
// it when the file ends; cursor points at the reader's live cursor, so that the line is
// counted (CR, LF and CR LF each end a line) only when a finding is reported.
struct DiagnosticFrame {
    const char* file = "";
    const char* text = nullptr;
    const char* const* cursor = nullptr;
    DiagnosticFrame* outer = nullptr;
    // The lines counted so far: lineStart begins line countedLine. Positions are mostly asked
    // in reading order, so each is counted on from the last instead of from the text's start.
    const char* lineStart = nullptr;
    int32_t countedLine = 1;
};
void PushDiagnosticFrame(DiagnosticFrame* frame);
void PopDiagnosticFrame();

// What a load read and made, counted whether or not anybody listens, for the level-author
// tool's summary. Statements are tallied by their keyword's id.
constexpr int kTalliedKeywords = 2048;
// A command statement run, with the name written after its keyword (which the statement
// loop binds only to a value other than 0) and where it stands.
struct TalliedStatement {
    int32_t keywordId = 0;
    std::string name;
    std::string file; // as findings name it
    int32_t line = 0;
};
struct LoadTally {
    int32_t definitionFiles = 0; // frames pushed: files read and run
    int32_t images = 0;          // PCX images read (every frame of a sequence)
    int32_t statements[kTalliedKeywords] = {};
    int32_t objectsMade[kTalliedKeywords] = {}; // statements whose handler returned a value
    std::vector<TalliedStatement> run;          // every command statement, in order
};
void ResetLoadTally();
const LoadTally& CurrentLoadTally();
void TallyImageRead();
// statementStart: where the statement begins in the text being read.
void TallyStatement(int32_t keywordId, bool madeObject, const char* name = "",
                    const char* statementStart = nullptr);

// printf-style; the text is cut at 511 bytes. Placed at the live cursor's line.
void ReportWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where a finding is placed and what it suggests. at: a position in the text of the
// definition file being read (line and column are counted from it); otherwise file and line
// name the place outright (a finding made once the files have run); otherwise the live
// cursor's line. suggestion: the word the author may have meant. named: a name the finding
// is about, as written on the cursor's line: where it is found there (quoted or not), its
// column is the finding's.
struct FindingDetail {
    const char* at = nullptr;
    const char* file = nullptr;
    int32_t line = 0;
    const char* suggestion = nullptr;
    const char* named = nullptr;
};
void ReportWarningAt(const FindingDetail& detail, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
void ReportErrorAt(const FindingDetail& detail, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Errors told since the engine context was made.
int32_t ErrorsReported();

// Where the reading stands now: the definition file as findings name it and the live
// cursor's line; "" and 0 when no file is being read.
struct FindingPlace {
    std::string file;
    int32_t line = 0;
};
FindingPlace CurrentFindingPlace();

// While one of these lives, nothing is reported: for reading a stand-in whose every fault is
// a consequence of the one finding already made about it.
struct FindingsMute {
    FindingsMute();
    ~FindingsMute();
    FindingsMute(const FindingsMute&) = delete;
    FindingsMute& operator=(const FindingsMute&) = delete;
};

// How findings name the content directory: as the author typed it ("mylevel"), so that the
// paths in them open from where the author stands. Empty: paths start at the resource root.
void SetFindingsContentName(const std::string& name);
const std::string& FindingsContentName();
// A content-relative path ("QUARVLIN/RSRC/PCX/Tex/Brick.PCX") behind the content name.
std::string ShownContentPath(const std::string& contentRelative);

// A program path ("C:/QUARVLIN/RSRC/PCX/Tex/Brick.PCX") from the content directory on
// ("QUARVLIN/RSRC/PCX/Tex/Brick.PCX"), as a finding's file is named.
const char* ProgramPathForFindings(const char* programPath);
// The same path as a finding's text names it: behind the content name
// ("mylevel/QUARVLIN/RSRC/PCX/Tex/Brick.PCX").
std::string ShownProgramPath(const char* programPath);

// The line of position within the definition file being read; 0 when none is.
int32_t LineInCurrentFile(const char* position);

// The line of position within text (1 for the first line).
int32_t LineOfPosition(const char* text, const char* position);
// The 1-based byte column of position within its line of text.
int32_t ColumnOfPosition(const char* text, const char* position);
