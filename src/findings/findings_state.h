// What the findings sink keeps of a load: the definition files being read and the tally of
// what was read and made. A member of the engine context. Where findings go (the sink) is
// the host's choice and outlives any one context.
#pragma once

#include "findings/diagnostics.h"

struct FindingsState {
    DiagnosticFrame* innermost = nullptr;
    LoadTally tally;
};

// The record findings are placed and tallied with from now on (null: none, and findings
// carry no file or line).
void BindFindingsState(FindingsState* state);
