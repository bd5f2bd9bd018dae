# Shared by the test scripts: the check that the tools they need are installed and the
# failure line. Sourced, not run.

# Exits 77 (skipped) unless every named tool is installed.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" > /dev/null; then
            echo "SKIPPED: $tool is not installed (.ci/packages.txt lists its package)"
            exit 77
        fi
    done
}

fail() {
    echo "FAILED: $*"
    exit 1
}
