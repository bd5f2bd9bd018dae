#include "shell/layout_census.h"

#include <cstring>

#include "deflang/definition_state.h"
#include "deflang/keyword_table.h"
#include "findings/diagnostics.h"
#include "world/actors.h"
#include "world/cube_types.h"
#include "world/world_layout.h"
#include "world/world_state.h"

namespace {

constexpr int kShownCells = 3;
constexpr uint8_t kStartCode = 1;
constexpr int kFirstActorCode = 128;

// The keyword id a command was registered under; 0 when there is none.
KeywordId CommandId(const char* command) {
    for (KeywordId id = kFixedKeywordCount; id < KeywordCount(); ++id) {
        const Keyword* keyword = KeywordEntry(id);
        if (keyword != nullptr && keyword->handler != nullptr &&
            std::strcmp(keyword->name, command) == 0)
            return id;
    }
    return 0;
}

// The n-th statement of the command run (from 0), or null.
const TalliedStatement* NthStatement(KeywordId command, int n) {
    for (const TalliedStatement& statement : CurrentLoadTally().run) {
        if (statement.keywordId == command && n-- == 0)
            return &statement;
    }
    return nullptr;
}

CodeMeaning MeaningOf(int code, int32_t cells) {
    CodeMeaning meaning;
    meaning.code = code;
    meaning.cells = cells;
    const TalliedStatement* statement = nullptr;
    if (code == 0) {
        meaning.kind = CodeMeaning::Kind::Empty;
    } else if (code < kFirstActorCode) {
        if (code < World().NextCubeTypeNumber && code < kCubeTypeCapacity) {
            meaning.kind = CodeMeaning::Kind::CubeType;
            meaning.number = code;
            statement = NthStatement(CommandId("NEWCUBETYPE"), code - 1);
        }
    } else if (code - kFirstActorCode < World().ActorTypeCount) {
        meaning.kind = CodeMeaning::Kind::ActorType;
        meaning.number = code - kFirstActorCode;
        statement = NthStatement(CommandId("NEWACTORTYPE"), meaning.number);
    }
    if (statement != nullptr) {
        meaning.name = statement->name;
        if (!statement->file.empty())
            meaning.where =
                ShownContentPath(statement->file) + ":" + std::to_string(statement->line);
    }
    return meaning;
}

// The cells of the code, up to kShownCells of them, z outermost as the start cell is found,
// each with its pixel; and how many more there are.
std::string CellsOfCode(const LayoutCensus& census, uint8_t code, bool withPixels) {
    const WorldLayout* layout = World().CurrentLayout;
    std::string text;
    int shown = 0;
    for (int z = 0; z < census.sizeZ; ++z)
        for (int y = 0; y < census.sizeY; ++y)
            for (int x = 0; x < census.sizeX; ++x) {
                if (layout->cells[WorldCellIndex(layout, x, y, z)] != code || shown == kShownCells)
                    continue;
                text += (shown == 0 ? "" : ", ") + std::string("(") + std::to_string(x) + ", " +
                        std::to_string(y) + ", " + std::to_string(z) + ")";
                if (withPixels) {
                    const SheetPixel pixel = SheetPixelOfCell(x, y, z);
                    text += " at pixel (" + std::to_string(pixel.x) + ", " +
                            std::to_string(pixel.y) + ")";
                }
                ++shown;
            }
    const int32_t more = census.cellsOfCode[code] - shown;
    if (more > 0)
        text += " and " + std::to_string(more) + " more";
    return text;
}

std::string Plural(int32_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Where a layout finding is placed: the item that named the sheet.
FindingDetail SheetPlace(std::string* file) {
    const LayoutSource& source = World().CurrentLayoutSource;
    FindingDetail detail;
    *file = source.namedAt.file;
    detail.file = file->c_str();
    detail.line = source.namedAt.line;
    return detail;
}

void ReportCodesWithoutType(const LayoutCensus& census) {
    const LayoutSource& source = World().CurrentLayoutSource;
    const std::string sheet = census.builtIn ? "" : ShownProgramPath(source.sheet.c_str());
    std::string file;
    const FindingDetail place = census.builtIn ? FindingDetail{} : SheetPlace(&file);
    for (int code = 1; code < 256; ++code) {
        const int32_t cells = census.cellsOfCode[code];
        if (cells == 0 || MeaningOf(code, cells).kind != CodeMeaning::Kind::None)
            continue;
        const bool actor = code >= kFirstActorCode;
        const int made = actor ? World().ActorTypeCount : World().NextCubeTypeNumber - 1;
        if (census.builtIn) {
            ReportWarningAt(place,
                            "the level makes no layout, so the built-in world of %d x %d x %d "
                            "cells is shown: its cube code %d, in %s, names no cube type (%d "
                            "made) and nothing is drawn",
                            census.sizeX, census.sizeY, census.sizeZ, code,
                            Plural(cells, "cell").c_str(), made);
            continue;
        }
        const std::string cellList = CellsOfCode(census, uint8_t(code), true);
        if (actor)
            ReportWarningAt(place,
                            "actor code %d names no actor type (%d made; code %d is the first "
                            "type): the %s in %s %s of %s %s never drawn",
                            code, made, kFirstActorCode, cells == 1 ? "actor" : "actors",
                            cells == 1 ? "cell" : "cells", cellList.c_str(), sheet.c_str(),
                            cells == 1 ? "is" : "are");
        else
            ReportWarningAt(place,
                            "cube code %d names no cube type (%d made): nothing is drawn in %s "
                            "%s of %s",
                            code, made, cells == 1 ? "cell" : "cells", cellList.c_str(),
                            sheet.c_str());
    }
}

} // namespace

LayoutCensus TakeLayoutCensus() {
    LayoutCensus census;
    const WorldLayout* layout = World().CurrentLayout;
    census.builtIn = !World().CurrentLayoutSource.fromSheet;
    if (layout == nullptr || layout->cells == nullptr)
        return census;
    census.sizeX = WorldSizeX(layout);
    census.sizeY = WorldSizeY(layout);
    census.sizeZ = WorldSizeZ(layout);
    for (int z = 0; z < census.sizeZ; ++z) {
        for (int y = 0; y < census.sizeY; ++y) {
            for (int x = 0; x < census.sizeX; ++x) {
                const uint8_t code = layout->cells[WorldCellIndex(layout, x, y, z)];
                ++census.cellsOfCode[code];
                if (code >= kFirstActorCode)
                    ++census.actorCells;
                else if (code != 0)
                    ++census.cubes;
                if (code == kStartCode && !census.hasStart) {
                    census.hasStart = true;
                    census.startX = x;
                    census.startY = y;
                    census.startZ = z;
                }
            }
        }
    }
    return census;
}

void ReportLayoutFindings(const LayoutCensus& census) {
    if (!DiagnosticsWanted())
        return;
    // The built-in world after a stop or an error, or in place of a sheet that could not be
    // read, is no layout the author wrote.
    if (census.builtIn &&
        (Definitions().stoppedEarly || World().CurrentLayoutSource.asked || ErrorsReported() != 0))
        return;
    ReportCodesWithoutType(census);
    if (!census.hasStart && census.sizeX > 0) {
        std::string file;
        const FindingDetail place = census.builtIn ? FindingDetail{} : SheetPlace(&file);
        ReportWarningAt(place,
                        "no cell of %s holds code 1, the start code: the camera starts at the "
                        "default place (x 16, y 4, z 4)",
                        census.builtIn
                            ? "the layout"
                            : ShownProgramPath(World().CurrentLayoutSource.sheet.c_str()).c_str());
    }
}

std::vector<CodeMeaning> LayoutCodeMeanings(const LayoutCensus& census) {
    std::vector<CodeMeaning> meanings;
    for (int code = 0; code < 256; ++code) {
        if (census.cellsOfCode[code] != 0)
            meanings.push_back(MeaningOf(code, census.cellsOfCode[code]));
    }
    return meanings;
}

std::vector<CodeMeaning> DefinedCodeMeanings(const LayoutCensus& census) {
    std::vector<CodeMeaning> meanings;
    for (int code = 0; code < 256; ++code) {
        CodeMeaning meaning = MeaningOf(code, census.cellsOfCode[code]);
        if (meaning.kind != CodeMeaning::Kind::None)
            meanings.push_back(meaning);
    }
    return meanings;
}

SheetPixel SheetPixelOfCell(int x, int y, int z) {
    const LayoutSource& source = World().CurrentLayoutSource;
    SheetPixel pixel;
    if (source.tilesPerRow <= 0)
        return pixel;
    pixel.x = (y % source.tilesPerRow) * (source.innerWidth + 2) + 1 + x;
    pixel.y = (y / source.tilesPerRow) * (source.innerDepth + 2) + source.innerDepth - z;
    return pixel;
}

void ReportLayoutFindings() {
    ReportLayoutFindings(TakeLayoutCensus());
}

void TakeLayoutCensus(const WorldLayout* layout, LayoutCensus* census) {
    *census = layout == World().CurrentLayout ? TakeLayoutCensus() : LayoutCensus{};
    ReportLayoutFindings(*census);
}
