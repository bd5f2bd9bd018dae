// Diagnostics: what loading a level noticed that its author should hear about (a file not
// found, an image refused, a value that names nothing, a table that filled up). The engine
// stays silent unless a sink is installed: the shell's warnings option, the level-author tool
// and the tests choose where findings go. A finding is placed at the definition file and
// line being read when it was made; the definition reader keeps that position up to date.
#pragma once

#include <cstdint>

enum class DiagnosticSeverity : uint8_t { Warning, Error };

struct Diagnostic {
    DiagnosticSeverity severity = DiagnosticSeverity::Warning;
    const char* file = "";    // content-relative path of the definition file, "" when none
    int32_t line = 0;         // 1-based line in that file, 0 when no file is being read
    const char* message = ""; // one line, no trailing newline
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
};
void PushDiagnosticFrame(DiagnosticFrame* frame);
void PopDiagnosticFrame();

// What a load read and made, counted whether or not anybody listens, for the level-author
// tool's summary. Statements are tallied by their keyword's id.
constexpr int kTalliedKeywords = 2048;
struct LoadTally {
    int32_t definitionFiles = 0; // frames pushed: files read and run
    int32_t images = 0;          // PCX images read (every frame of a sequence)
    int32_t statements[kTalliedKeywords] = {};
    int32_t objectsMade[kTalliedKeywords] = {}; // statements whose handler returned a value
};
void ResetLoadTally();
const LoadTally& CurrentLoadTally();
void TallyImageRead();
void TallyStatement(int32_t keywordId, bool madeObject);

// printf-style; the text is cut at 511 bytes.
void ReportWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A program path ("C:/QUARVLIN/RSRC/PCX/Tex/Brick.PCX") as findings name it: from the
// content directory on ("QUARVLIN/RSRC/PCX/Tex/Brick.PCX").
const char* ProgramPathForFindings(const char* programPath);

// The line of position within the definition file being read; 0 when none is.
int32_t LineInCurrentFile(const char* position);

// The line of position within text (1 for the first line).
int32_t LineOfPosition(const char* text, const char* position);
