// Runs arbitrary bytes as a definition file named "Fuzz" in a scratch content tree, so that
// a file may insert itself. A stand-in command NEWITEMS reads its block with every reading
// operation, and the PRINT hooks read every text they are given to its zero.
#include "deflang/definition_state.h"
#include "deflang/expression.h"
#include "deflang/keyword_table.h"
#include "deflang/print_statement.h"
#include "deflang/statements.h"
#include "memory/memory.h"
#include "platform/content_files.h"
#include "shell/engine_context.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string gDefinitionPath;
bool gButtonDown = false;
volatile size_t gSink = 0;

int32_t NewItemsHandler(TextCursor& cursor) {
    char text[256];
    int32_t value = 0;
    for (;;) {
        switch (NextKeyword(cursor)) {
        case kKeywordValue:
        case kKeywordScaleZ:
            // Sums wrap, as the language's own arithmetic does.
            value = static_cast<int32_t>(static_cast<uint32_t>(value) +
                                         static_cast<uint32_t>(EvaluateExpression(cursor)));
            break;
        case kKeywordString:
            ReadString(cursor, text, 255);
            gSink = gSink + std::strlen(text);
            break;
        case kKeywordFileName: {
            int32_t extra = 0;
            ReadStringAndValue(cursor, text, 31, &extra);
            gSink = gSink + std::strlen(text) + static_cast<size_t>(extra);
            break;
        }
        default:
            return value;
        }
    }
}

void RecordText(const char* text, Point2* pen) {
    gSink = gSink + std::strlen(text);
    pen->x += kFixedOne;
}
void RecordNumber(int32_t value, Point2* pen) {
    pen->x += value & 0xFFFF;
}
bool ToggleButton() {
    return gButtonDown = !gButtonDown;
}
bool Pump() {
    return true;
}

void PrepareContentTree() {
    char pattern[] = "/tmp/quarvelin_fuzz_XXXXXX";
    const char* directory = mkdtemp(pattern);
    if (directory == nullptr) {
        std::abort();
    }
    // The scratch tree goes with the process, however the run ends normally.
    static std::string scratch;
    scratch = directory;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    });
    std::filesystem::create_directories(std::string(directory) + "/QUARVLIN/RSRC/DEF");
    gDefinitionPath = std::string(directory) + "/QUARVLIN/RSRC/DEF/Fuzz.DEF";
    SetContentDirectory(directory);
}

// Every input runs in an engine of its own: a fresh arena and keyword table.
void StartEngine() {
    CreateEngineContext();
    InitMemory();
    InitKeywordTable();
    PrintHooks hooks;
    hooks.drawText = RecordText;
    hooks.drawNumber = RecordNumber;
    hooks.isLeftButtonDown = ToggleButton;
    hooks.pumpMessages = Pump;
    SetPrintHooks(hooks);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool prepared = (PrepareContentTree(), true);
    (void)prepared;
    FILE* file = std::fopen(gDefinitionPath.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    StartEngine();
    RegisterKeyword("NEWITEMS", 0, 0, NewItemsHandler);
    RunDefinitionFile("Fuzz");
    if (CheckArena() != nullptr) {
        std::abort();
    }
    return 0;
}
