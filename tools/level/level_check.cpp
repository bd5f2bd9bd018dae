// The summary reads the tallies the engine keeps while it loads; nothing here changes them.
#include "level_check.h"
#include "world/world_state.h"

#include "deflang/keyword_table.h"
#include "findings/diagnostics.h"
#include "headless_level.h"
#include "memory/memory.h"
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
    if (census.hasStart)
        std::fprintf(out, "start cell: %d, %d, %d\n", census.startX, census.startY, census.startZ);
    else
        std::fprintf(out, "start cell: none (no cell of code 1)\n");
}

} // namespace

int RunCheck(const std::string& contentDirectory, const std::string& level, FILE* out) {
    LevelFindings findings;
    LayoutCensus census;
    LoadLevelHeadless(contentDirectory, level, &findings, &census);
    for (const std::string& line : findings.lines)
        std::fprintf(out, "%s\n", line.c_str());
    PrintSummary(findings, census, out);
    return findings.errors == 0 ? 0 : 1;
}
