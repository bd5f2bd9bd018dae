// The one shell host; empty until the windowed shell installs its own.
#include "shell/shell_host.h"

namespace {

ShellHost gHost;

} // namespace

void SetShellHost(const ShellHost& host) {
    gHost = host;
}

const ShellHost& CurrentShellHost() {
    return gHost;
}
