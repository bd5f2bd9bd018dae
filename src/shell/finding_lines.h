// Findings written the way compilers write theirs, so that an editor jumps to them:
// "FILE:LINE: error: message", FILE relative to the content directory and spelt as on disk.
#pragma once

#include <string>

#include "findings/diagnostics.h"

// A finding made while no definition file was being read starts with the fallback
// ("quarvelin: warning: ...").
std::string FindingLine(const Diagnostic& finding, const char* fallback);
// The finding's file as FindingLine names it, or "" when it has none.
std::string FindingFile(const Diagnostic& finding);
