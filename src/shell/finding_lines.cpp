// A definition file is named in findings by its path below the drive "C:"; on disk its
// folders may be spelt in other letter cases, which an editor needs to open it.
#include "shell/finding_lines.h"

#include <cstdio>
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

const char* SeverityName(DiagnosticSeverity severity) {
    return severity == DiagnosticSeverity::Error ? "error" : "warning";
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Content names may hold any byte; each is written as a code point of its own.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string JsonNumberOrNull(int32_t value) {
    return value > 0 ? std::to_string(value) : "null";
}

std::string JsonStringOrNull(const std::string& text) {
    return text.empty() ? "null" : JsonString(text);
}

void Collect(const Diagnostic& finding, void* context) {
    auto* findings = static_cast<LevelFindings*>(context);
    if (finding.severity == DiagnosticSeverity::Error)
        ++findings->errors;
    else
        ++findings->warnings;
    findings->list.push_back(ShownFinding(finding));
    if (findings->onLine != nullptr)
        findings->onLine(FindingLine(findings->list.back(), "quarvelin-level"));
}

} // namespace

LevelFinding ShownFinding(const Diagnostic& finding) {
    LevelFinding shown;
    shown.severity = finding.severity;
    if (finding.file != nullptr && finding.file[0] != 0) {
        shown.file = ShownContentPath(OnDiskName(finding.file));
        shown.line = finding.line;
        shown.column = finding.column;
    }
    shown.message = finding.message != nullptr ? finding.message : "";
    shown.suggestion = finding.suggestion != nullptr ? finding.suggestion : "";
    return shown;
}

std::string FindingLine(const LevelFinding& finding, const char* fallback) {
    std::string line = finding.file.empty() ? std::string(fallback)
                                            : finding.file + ":" + std::to_string(finding.line);
    line += std::string(": ") + SeverityName(finding.severity) + ": " + finding.message;
    if (!finding.suggestion.empty())
        line += "; did you mean \"" + finding.suggestion + "\"?";
    return line;
}

std::string FindingLine(const Diagnostic& finding, const char* fallback) {
    return FindingLine(ShownFinding(finding), fallback);
}

std::string FindingFile(const Diagnostic& finding) {
    return ShownFinding(finding).file;
}

std::string FindingsJson(const LevelFindings& findings) {
    std::string json = "[";
    for (size_t i = 0; i < findings.list.size(); ++i) {
        const LevelFinding& finding = findings.list[i];
        json += i == 0 ? "\n" : ",\n";
        json += "{\"file\": " + JsonStringOrNull(finding.file) +
                ", \"line\": " + JsonNumberOrNull(finding.line) +
                ", \"column\": " + JsonNumberOrNull(finding.column) + ", \"severity\": \"" +
                SeverityName(finding.severity) + "\", \"message\": " + JsonString(finding.message) +
                ", \"suggestion\": " + JsonStringOrNull(finding.suggestion) + "}";
    }
    return json + (findings.list.empty() ? "]\n" : "\n]\n");
}

void CollectFindings(LevelFindings* findings) {
    if (findings != nullptr)
        SetDiagnosticSink(Collect, findings);
    else
        SetDiagnosticSink(nullptr, nullptr);
}
