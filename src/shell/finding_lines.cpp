// A definition file is named in findings by its path below the drive "C:"; on disk its
// folders may be spelt in other letter cases, which an editor needs to open it.
#include "shell/finding_lines.h"

#include <filesystem>

#include "platform/content_files.h"

namespace {

std::string OnDiskName(const char* file) {
    std::string host;
    if (!ResolveContentPath((std::string("C:/") + file).c_str(), &host))
        return file;
    std::error_code error;
    const std::filesystem::path relative =
        std::filesystem::relative(host, std::filesystem::path(ContentDirectory()), error);
    return error || relative.empty() ? std::string(file) : relative.generic_string();
}

} // namespace

std::string FindingLine(const Diagnostic& finding, const char* fallback) {
    const char* severity = finding.severity == DiagnosticSeverity::Error ? "error" : "warning";
    std::string line;
    if (const std::string file = FindingFile(finding); !file.empty()) {
        line = file + ":" + std::to_string(finding.line);
    } else {
        line = fallback;
    }
    return line + ": " + severity + ": " + finding.message;
}

std::string FindingFile(const Diagnostic& finding) {
    return finding.file != nullptr && finding.file[0] != 0 ? OnDiskName(finding.file)
                                                           : std::string();
}
