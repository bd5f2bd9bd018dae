// Findings as their reader sees them: the file named as the author named the content
// directory and spelt as on disk, the line, the column where known, the message and the word
// the author may have meant. Written the way compilers write theirs, so that an editor jumps
// to them ("FILE:LINE: error: message"), or as JSON for tools.
#pragma once

#include <string>
#include <vector>

#include "findings/diagnostics.h"

struct LevelFinding {
    DiagnosticSeverity severity = DiagnosticSeverity::Warning;
    std::string file;   // "" when the finding belongs to no file
    int32_t line = 0;   // 0 when not known
    int32_t column = 0; // 0 when not known
    std::string message;
    std::string suggestion; // "" when none
};

struct LevelFindings {
    std::vector<LevelFinding> list;
    int errors = 0;
    int warnings = 0;
    // Hears each finding's line as it is found: a level's greeting may wait for a click long
    // before loading ends.
    void (*onLine)(const std::string& line) = nullptr;
};

// The finding as shown: its file found on disk and named behind the findings' content name.
LevelFinding ShownFinding(const Diagnostic& finding);

// "FILE:LINE: error: message; did you mean "WORD"?". A finding of no file starts with the
// fallback ("quarvelin: warning: ...").
std::string FindingLine(const LevelFinding& finding, const char* fallback);
// The same for a finding as the sink hears it.
std::string FindingLine(const Diagnostic& finding, const char* fallback);
// The finding's file as FindingLine names it, or "" when it has none.
std::string FindingFile(const Diagnostic& finding);

// The list as one JSON array, one object per finding on a line of its own:
//   {"file": "mylevel/QUARVLIN/RSRC/DEF/Level01.DEF", "line": 3, "column": 5,
//    "severity": "error", "message": "...", "suggestion": "FILENAME"}
// file, line, column and suggestion are null where not known; severity is "error" or
// "warning".
std::string FindingsJson(const LevelFindings& findings);

// Installs a sink that adds every finding to *findings; null silences the engine again.
void CollectFindings(LevelFindings* findings);
