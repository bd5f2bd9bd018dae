// The statement loop, file insertion and DEFINE. Each file's text lives in its own handle
// from reading to the end of its statements; an inserted file runs while the inserting
// file's text waits, so insertion is bounded in depth to keep a file that inserts itself
// from exhausting memory and the stack, and in the number of files read to keep it from
// taking forever.
#include "deflang/statements.h"

#include "deflang/expression.h"
#include "deflang/keyword_table.h"
#include "memory/memory.h"
#include "resources/diagnostics.h"
#include "resources/resource_path.h"

namespace {

constexpr int16_t kStatementNameLimit = 31;
constexpr int16_t kDefineLimit = 255;

int gInsertionDepth = 0;
int gFilesThisRun = 0;

void ReportUnreadFile(const char* name) {
    char path[kResourcePathBytes];
    BuildResourcePath("DEF", name, path);
    if (!ResourceExists("DEF", name))
        ReportError("definition file \"%s\" not found (tried %s)", name,
                    ProgramPathForFindings(path));
    else
        ReportError("definition file \"%s\" (%s) cannot be read or is larger than %d bytes", name,
                    ProgramPathForFindings(path), kMaxDefinitionTextBytes);
}

} // namespace

void RunDefinitionFile(const char* name) {
    if (gInsertionDepth == 0) {
        gFilesThisRun = 0;
    }
    if (gInsertionDepth >= kMaxInsertionDepth) {
        ReportError("\"%s\" not inserted: files are inserted at most %d deep", name,
                    kMaxInsertionDepth);
        return;
    }
    if (gFilesThisRun >= kMaxFilesPerRun) {
        ReportError("\"%s\" not inserted: one level reads at most %d definition files", name,
                    kMaxFilesPerRun);
        return;
    }
    ++gFilesThisRun;
    Handle text = LoadDefinitionText(name);
    if (text == nullptr) {
        ReportUnreadFile(name);
        return;
    }
    ++gInsertionDepth;
    TextCursor cursor = static_cast<const char*>(text->data);
    // Findings are placed in this file while it runs; the path is named from the content
    // directory, as an author's editor would open it.
    char path[kResourcePathBytes];
    BuildResourcePath("DEF", name, path);
    DiagnosticFrame frame;
    frame.file = path[0] != 0 ? path + 3 : path;
    frame.text = cursor;
    frame.cursor = &cursor;
    PushDiagnosticFrame(&frame);
    RunStatements(cursor);
    PopDiagnosticFrame();
    --gInsertionDepth;
    FreeHandle(text);
}

void RunStatements(TextCursor& cursor) {
    for (;;) {
        KeywordId statement = NextKeyword(cursor);
        if (statement == kKeywordBreak) {
            statement = NextKeyword(cursor);
        }
        const TextCursor nameStart = cursor;
        char name[kStatementNameLimit + 1];
        ReadString(cursor, name, kStatementNameLimit);
        if (statement == kKeywordInsertDefinitionFile) {
            RunDefinitionFile(name);
            continue;
        }
        if (name[0] == 0) {
            cursor = nameStart;
        }
        CommandHandler handler = KeywordHandler(statement);
        if (NextKeyword(cursor) != kKeywordOpenBrace || handler == nullptr) {
            return;
        }
        int32_t result = handler(cursor);
        TallyStatement(statement, result != 0);
        if (result != 0 && name[0] != 0) {
            RegisterKeyword(name, 0, result, nullptr);
        }
    }
}

int32_t DefineHandler(TextCursor& cursor) {
    char name[kDefineLimit + 1];
    char text[kDefineLimit + 1];
    for (;;) {
        switch (NextKeyword(cursor)) {
        case kKeywordValue: {
            ReadString(cursor, name, kDefineLimit);
            int32_t value = EvaluateExpression(cursor);
            RegisterValueName(name, value);
            break;
        }
        case kKeywordString:
            ReadString(cursor, name, kDefineLimit);
            ReadString(cursor, text, kDefineLimit);
            RegisterStringName(name, text);
            break;
        case kKeywordCloseBrace:
            return 0;
        default:
            SkipToBlockEnd(cursor);
            return 0;
        }
    }
}
