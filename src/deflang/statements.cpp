// The statement loop, file insertion and DEFINE. Each file's text lives in its own handle
// from reading to the end of its statements; an inserted file runs while the inserting
// file's text waits. The chain of files being run is kept as links, each naming the real
// file it runs, so a file that would insert one of them again is found whatever spelling
// names it.
#include "deflang/statements.h"
#include "deflang/definition_state.h"

#include "deflang/block_items.h"
#include "deflang/expression.h"
#include "deflang/keyword_table.h"
#include "deflang/reading_findings.h"
#include "findings/diagnostics.h"
#include "memory/memory.h"
#include "platform/content_files.h"
#include "resource_files/resource_path.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int16_t kStatementNameLimit = 31;
constexpr int16_t kDefineLimit = 255;

} // namespace

struct InsertionLink {
    std::string file; // the host path of the file this link runs
    const InsertionLink* outer = nullptr;
};

namespace {

bool IsBeingRun(const std::string& file) {
    for (const InsertionLink* link = Definitions().innermostFile; link != nullptr;
         link = link->outer) {
        if (link->file == file) {
            return true;
        }
    }
    return false;
}

// Why the named file cannot be run: not there, or there but no plain file inside the content
// directory.
void ReportFileNotHad(const char* name, const char* path) {
    const char* shown = ProgramPathForFindings(path);
    switch (ContentEntryKindOf(path)) {
    case ContentEntryKind::Outside:
        ReportError("definition file \"%s\" (%s) leads out of the content directory: it is not "
                    "read",
                    name, shown);
        return;
    case ContentEntryKind::Directory:
        ReportError("definition file \"%s\" (%s) is a directory: it is not read", name, shown);
        return;
    case ContentEntryKind::Special:
        ReportError("definition file \"%s\" (%s) is no plain file (a FIFO, a device or a "
                    "socket): it is not read",
                    name, shown);
        return;
    default:
        ReportDefinitionFileNotFound(name, path);
    }
}

// The file's text, or none after telling the author which bound kept it from being read.
DefinitionText ReadWithinBounds(const char* name) {
    if (Definitions().filesThisRun >= kMaxFilesPerRun) {
        if (!Definitions().fileBoundTold) {
            Definitions().fileBoundTold = true;
            ReportError("more than %d definition files read in one run: \"%s\" and every file "
                        "after it are not read",
                        kMaxFilesPerRun, name);
        }
        return DefinitionText{};
    }
    ++Definitions().filesThisRun;
    DefinitionText text =
        ReadDefinitionText(name, kMaxHeldDefinitionBytes - Definitions().heldBytes);
    if (text.refusal == TextRefusal::OverBudget) {
        ReportError("\"%s\" (%lld bytes) is not read: the definition text held at once would "
                    "pass %d bytes",
                    name, static_cast<long long>(text.fileBytes), kMaxHeldDefinitionBytes);
    } else if (text.refusal == TextRefusal::ArenaFull) {
        ReportError("\"%s\" (%lld bytes) is not read: the memory arena cannot hold its text", name,
                    static_cast<long long>(text.fileBytes));
    } else if (text.refusal == TextRefusal::Unreadable) {
        ReportError("definition file \"%s\" cannot be read", name);
    }
    return text;
}

// The name as written, past the statement loop's limit, for what is said about it; said at
// the name, where the live cursor is set meanwhile since findings take their line from it.
void ReportStatementName(TextCursor& cursor, TextCursor nameStart, const char* name,
                         const char* command) {
    if (!DiagnosticsWanted()) {
        return;
    }
    char written[kDefineLimit + 1];
    TextCursor at = nameStart;
    ReadString(at, written, kDefineLimit);
    const TextCursor reached = cursor;
    cursor = nameStart;
    ReportNameProblems(std::strlen(written) > std::strlen(name) ? written : name, command);
    cursor = reached;
}

// VALUE name expression, or STRING name text.
bool ReadDefineItem(KeywordId item, TextCursor& cursor) {
    char name[kDefineLimit + 1];
    if (item == kKeywordValue) {
        ReadString(cursor, name, kDefineLimit);
        const int32_t value = EvaluateExpression(cursor);
        ReportNameProblems(name, "VALUE");
        RegisterValueName(name, value);
    } else if (item == kKeywordString) {
        char text[kDefineLimit + 1];
        ReadString(cursor, name, kDefineLimit);
        ReadString(cursor, text, kDefineLimit);
        ReportNameProblems(name, "STRING");
        RegisterStringName(name, text);
    } else {
        return false;
    }
    return true;
}

} // namespace

// One file of the chain from its reading to the end of its statements. Files are opened and
// closed in chain order, innermost last, and they live on the heap: a chain as deep as a run
// reads files needs no more stack than one file.
struct OpenFile {
    InsertionLink link;
    char path[kResourcePathBytes];
    Handle text = nullptr;
    int64_t held = 0;
    const char* outerTextEnd = nullptr;
    TextCursor cursor = nullptr;
    DiagnosticFrame frame;
};

namespace {

// The file read and entered into the chain, or none after saying why it is not run.
std::unique_ptr<OpenFile> OpenDefinitionFile(const char* name) {
    if (Definitions().innermostFile == nullptr) {
        Definitions().filesThisRun = 0;
        Definitions().heldBytes = 0;
        Definitions().fileBoundTold = false;
        Definitions().stoppedEarly = false;
    }
    auto file = std::make_unique<OpenFile>();
    BuildResourcePath("DEF", name, file->path);
    if (!ResolveContentPath(file->path, &file->link.file)) {
        Definitions().stoppedEarly = true;
        ReportFileNotHad(name, file->path);
        return nullptr;
    }
    if (IsBeingRun(file->link.file)) {
        ReportWarning("\"%s\" is not inserted again: it is already being run higher up the chain",
                      name);
        return nullptr;
    }
    const DefinitionText read = ReadWithinBounds(name);
    if (read.text == nullptr) {
        Definitions().stoppedEarly = true;
        return nullptr;
    }
    file->text = read.text;
    file->held = read.fileBytes + 1;
    Definitions().heldBytes += file->held;
    file->link.outer = Definitions().innermostFile;
    Definitions().innermostFile = &file->link;
    file->cursor = static_cast<const char*>(file->text->data);
    file->outerTextEnd = Definitions().textEnd;
    Definitions().textEnd = file->cursor + read.fileBytes;
    Definitions().nulTold = nullptr; // a new text may lie where an old one did
    // Findings are placed in this file while it runs; the path is named from the content
    // directory, as an author's editor would open it.
    file->frame.file = file->path[0] != 0 ? file->path + 3 : file->path;
    file->frame.text = file->cursor;
    file->frame.cursor = &file->cursor;
    PushDiagnosticFrame(&file->frame);
    return file;
}

void CloseDefinitionFile(OpenFile& file) {
    PopDiagnosticFrame();
    Definitions().textEnd = file.outerTextEnd;
    Definitions().innermostFile = file.link.outer;
    Definitions().heldBytes -= file.held;
    FreeHandle(file.text);
}

// Runs statements at the cursor up to an insertion, whose name it leaves in insertName
// (returning true), or to the end of the text's statements (returning false).
bool RunUpToInsertion(TextCursor& cursor, char (&insertName)[kStatementNameLimit + 1]) {
    while (!Definitions().runEnded) {
        const TextCursor statementStart = cursor;
        KeywordId statement = NextKeyword(cursor);
        if (statement == kKeywordBreak) {
            statement = NextKeyword(cursor);
        }
        const TextCursor nameStart = cursor;
        char name[kStatementNameLimit + 1];
        ReadString(cursor, name, kStatementNameLimit);
        if (statement == kKeywordInsertDefinitionFile) {
            std::memcpy(insertName, name, sizeof name);
            return true;
        }
        if (name[0] == 0) {
            cursor = nameStart;
        }
        CommandHandler handler = KeywordHandler(statement);
        if (NextKeyword(cursor) != kKeywordOpenBrace || handler == nullptr) {
            ReportNoStatement(cursor, statementStart);
            return false;
        }
        TextCursor opened = statementStart;
        SkipBlanks(opened);
        Definitions().openBlock = opened;
        Definitions().swallowedBrace = nullptr;
        const ArenaShortfalls arenaBefore = CurrentArenaShortfalls();
        int32_t result = handler(cursor);
        Definitions().openBlock = nullptr;
        Definitions().swallowedBrace = nullptr;
        const char* command = KeywordEntry(statement)->name;
        ReportArenaShortfalls(command, arenaBefore, cursor, statementStart);
        TallyStatement(statement, result != 0, name, opened);
        if (result != 0 && name[0] != 0) {
            ReportStatementName(cursor, nameStart, name, command);
            RegisterKeyword(name, 0, result, nullptr);
        }
    }
    return false;
}

} // namespace

void RunDefinitionFile(const char* name) {
    // The tree stands still while a level is read: each directory is listed once.
    ContentListingHold listings;
    std::unique_ptr<OpenFile> file = OpenDefinitionFile(name);
    if (file != nullptr) {
        RunStatements(file->cursor);
        CloseDefinitionFile(*file);
    }
}

void RunStatements(TextCursor& cursor) {
    ContentListingHold listings;
    // The files inserted below this text and not yet ended, innermost last.
    std::vector<std::unique_ptr<OpenFile>> inserted;
    char insertName[kStatementNameLimit + 1];
    for (;;) {
        TextCursor& current = inserted.empty() ? cursor : inserted.back()->cursor;
        if (RunUpToInsertion(current, insertName)) {
            if (std::unique_ptr<OpenFile> file = OpenDefinitionFile(insertName)) {
                inserted.push_back(std::move(file));
            }
            continue;
        }
        if (inserted.empty()) {
            return;
        }
        CloseDefinitionFile(*inserted.back());
        inserted.pop_back();
    }
}

int32_t DefineHandler(TextCursor& cursor) {
    // Any other item skips what is left of the block; its '}' then stands where the statement
    // loop reads, and the file ends there.
    if (ReadBlockItems(cursor, "DEFINE", ReadDefineItem) != kKeywordCloseBrace) {
        SkipToBlockEnd(cursor);
    }
    return 0;
}
