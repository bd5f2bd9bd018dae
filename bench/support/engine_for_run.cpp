// The benchmarks run in one engine context, made before main and released at exit; a
// benchmark that needs a fresh engine makes its own.
#include "shell/engine_context.h"

namespace {

const ScopedEngineContext kEngineForRun;

} // namespace
