// The summary reads the tallies the engine keeps while it loads; nothing here changes them.
#include "level_check.h"
#include "world/world_state.h"

#include "deflang/keyword_table.h"
#include "findings/diagnostics.h"
#include "memory/memory.h"
#include "shell/layout_census.h"
#include "shell/headless_level.h"
#include "world/actors.h"
#include "world/cube_types.h"
#include "world/texture.h"

#include <algorithm>
#include <string>

namespace {

constexpr int32_t kNamesNoObject = -1;

// The commands that fill a table are counted by the table: the first actor type's number is
// 0, which the statement loop cannot tell from nothing made. PRINT, DEFINE, NEWPALETTE and
// NEWWORLDLAYOUT never give their statement an object, even when they do their work (the
// layout line tells what the layout became). The others made an object when their handler
// returned its reference.
int32_t ObjectsMade(const char* command, const LoadTally& tally, KeywordId id) {
    const std::string name = command;
    if (name == "PRINT" || name == "DEFINE" || name == "NEWPALETTE" || name == "NEWWORLDLAYOUT")
        return kNamesNoObject;
    if (name == "NEWTEXTURE")
        return World().TextureCount;
    if (name == "NEWCUBETYPE")
        return std::max(0, std::min(World().NextCubeTypeNumber, int32_t{kCubeTypeCapacity}) - 1);
    if (name == "NEWACTORTYPE")
        return World().ActorTypeCount;
    return tally.objectsMade[id];
}

void PrintObjectsMade(const LoadTally& tally, FILE* out) {
    for (KeywordId id = 0; id < kTalliedKeywords; ++id) {
        if (tally.statements[id] == 0)
            continue;
        const Keyword* keyword = KeywordEntry(id);
        const char* name = keyword != nullptr ? keyword->name : "?";
        const int32_t made = ObjectsMade(name, tally, id);
        const int32_t statements = tally.statements[id];
        if (made == kNamesNoObject)
            std::fprintf(out, "  %-16s %d statement%s\n", name, statements,
                         statements == 1 ? "" : "s");
        else
            std::fprintf(out, "  %-16s %d statement%s, %d object%s made\n", name, statements,
                         statements == 1 ? "" : "s", made, made == 1 ? "" : "s");
    }
}

const char* CellWord(int32_t cells) {
    return cells == 1 ? "cell" : "cells";
}

// What answers each code the layout uses: its type and the name the level gave it.
void PrintCodeLegend(const LayoutCensus& census, FILE* out) {
    for (const CodeMeaning& meaning : LayoutCodeMeanings(census)) {
        std::string what;
        switch (meaning.kind) {
        case CodeMeaning::Kind::Empty:
            what = "empty";
            break;
        case CodeMeaning::Kind::CubeType:
            what = "cube type " +
                   (meaning.name.empty() ? std::to_string(meaning.number) : meaning.name);
            break;
        case CodeMeaning::Kind::ActorType:
            what = "actor type " +
                   (meaning.name.empty() ? std::to_string(meaning.number) : meaning.name);
            break;
        case CodeMeaning::Kind::None:
            what = meaning.code >= 128 ? "no actor type" : "no cube type";
            break;
        }
        // A type without a name is found by where it was made.
        if (meaning.name.empty() && !meaning.where.empty())
            what += " (" + meaning.where + ")";
        std::fprintf(out, "  code %3d  %6d %-5s  %s\n", meaning.code, meaning.cells,
                     CellWord(meaning.cells), what.c_str());
    }
}

void PrintSummary(const LevelFindings& findings, const LayoutCensus& census, FILE* out) {
    const LoadTally& tally = CurrentLoadTally();
    std::fprintf(out, "%d error%s, %d warning%s\n", findings.errors,
                 findings.errors == 1 ? "" : "s", findings.warnings,
                 findings.warnings == 1 ? "" : "s");
    std::fprintf(out, "files read: %d definition, %d image\n", tally.definitionFiles, tally.images);
    std::fprintf(out, "objects made:\n");
    PrintObjectsMade(tally, out);
    std::fprintf(out, "arena: %d of %d bytes used\n", ArenaBytesUsed(), kManagedBytes);
    std::fprintf(out, "keyword table: %d of %d entries\n", KeywordCount(), kKeywordCapacity);
    std::fprintf(out, "string pool: %d of %d bytes\n", StringPoolBytesUsed(), kStringPoolBytes);
    std::fprintf(out, "layout: %d x %d x %d cells, %d cube%s, %d actor%s\n", census.sizeX,
                 census.sizeY, census.sizeZ, census.cubes, census.cubes == 1 ? "" : "s",
                 census.actorCells, census.actorCells == 1 ? "" : "s");
    if (census.builtIn)
        std::fprintf(out, "  the built-in world: the level reads no layout sheet\n");
    else
        std::fprintf(out, "  read from %s\n",
                     ShownProgramPath(World().CurrentLayoutSource.sheet.c_str()).c_str());
    PrintCodeLegend(census, out);
    if (census.hasStart)
        std::fprintf(out, "start cell: %d, %d, %d\n", census.startX, census.startY, census.startZ);
    else
        std::fprintf(out, "start cell: none (no cell of code 1)\n");
}

} // namespace

int RunCheck(const CheckRequest& request, FILE* out) {
    LevelFindings findings;
    LayoutCensus census;
    LoadLevelHeadless(request.contentDirectory, request.contentName, request.level, &findings,
                      &census);
    if (request.json) {
        std::fputs(FindingsJson(findings).c_str(), out);
    } else {
        for (const LevelFinding& finding : findings.list)
            std::fprintf(out, "%s\n", FindingLine(finding, "quarvelin-level").c_str());
        PrintSummary(findings, census, out);
    }
    const bool failed = findings.errors != 0 || (request.strict && findings.warnings != 0);
    return failed ? 1 : 0;
}
