// The sheet is read by the program's own PCX reader, after the level has run, so the text
// shows the codes the program sees; the legend's names come from the level's statements.
#include "layout_command.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "findings/diagnostics.h"
#include "shell/headless_level.h"
#include "image_convert.h"
#include "layout_text.h"
#include "pcx/pcx_writer.h"
#include "platform/content_files.h"
#include "resource_files/pcx_reader.h"
#include "resource_files/resource_path.h"
#include "resources/image_loading.h"
#include "shell/engine_context.h"
#include "world/world_state.h"

namespace {

std::string Meaning(const CodeMeaning& meaning) {
    switch (meaning.kind) {
    case CodeMeaning::Kind::Empty:
        return "empty";
    case CodeMeaning::Kind::CubeType:
        return "cube type " + (meaning.name.empty()
                                   ? std::to_string(meaning.number) + " (" + meaning.where + ")"
                                   : meaning.name);
    case CodeMeaning::Kind::ActorType:
        return "actor type " + (meaning.name.empty()
                                    ? std::to_string(meaning.number) + " (" + meaning.where + ")"
                                    : meaning.name);
    case CodeMeaning::Kind::None:
        break;
    }
    return meaning.code >= 128 ? "no actor type answers it" : "no cube type answers it";
}

// The codes the cells hold and the codes the level's types answer, each once.
std::vector<CodeToShow> CodesToShow(const LayoutCensus& census, const LayoutText& layout) {
    std::vector<bool> used(256, false);
    for (const uint8_t code : layout.cells)
        used[code] = true;
    std::vector<CodeToShow> codes;
    std::vector<CodeMeaning> meanings = DefinedCodeMeanings(census);
    for (int code = 0; code < 256; ++code) {
        if (!used[size_t(code)])
            continue;
        bool defined = false;
        for (const CodeMeaning& meaning : meanings)
            defined = defined || meaning.code == code;
        if (!defined) {
            CodeMeaning none;
            none.code = code;
            meanings.push_back(none);
        }
    }
    for (const CodeMeaning& meaning : meanings)
        codes.push_back(CodeToShow{meaning.code, meaning.name, Meaning(meaning),
                                   meaning.code >= 128, used[size_t(meaning.code)]});
    std::sort(codes.begin(), codes.end(),
              [](const CodeToShow& a, const CodeToShow& b) { return a.code < b.code; });
    return codes;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.flush();
    return bool(file);
}

} // namespace

int RunLayoutExport(const LayoutExportRequest& request, FILE* out, FILE* err) {
    LevelFindings findings;
    LayoutCensus census;
    LoadLevelHeadless(request.contentDirectory, request.contentName, request.level, &findings,
                      &census);
    const LayoutSource& source = World().CurrentLayoutSource;
    char standIn[kResourcePathBytes];
    BuildResourcePath("PCX", kStandInImageName, standIn);
    const std::string check = "quarvelin-level check " + request.contentName;
    if (census.builtIn || !source.fromSheet)
        return Fail(err, "the level " + request.level +
                             " reads no layout sheet, so there is no layout to write ('" + check +
                             "' says why)");
    if (source.sheet == standIn)
        return Fail(err, "the level " + request.level +
                             " reads the stand-in image as its layout, since its sheet could not "
                             "be read ('" +
                             check + "' says why)");
    const std::string shown = ShownProgramPath(source.sheet.c_str());
    std::string host;
    std::vector<uint8_t> bytes;
    if (!ResolveContentPath(source.sheet.c_str(), &host) || !ReadWholeFile(host, &bytes))
        return Fail(err, "cannot read " + shown);
    std::array<uint8_t, kFilePaletteBytes> colours{};
    Bitmap* bitmap = PcxRefusal(bytes).empty() && FilePalette(bytes, &colours)
                         ? ReadPcxImageBytes(bytes.data(), bytes.size())
                         : nullptr;
    if (bitmap == nullptr || bitmap->depth != 8)
        return Fail(err, shown + " is no 8-bit PCX file with a palette, as a layout sheet is");
    SheetPixels sheet;
    sheet.width = BitmapWidth(bitmap);
    sheet.height = BitmapHeight(bitmap);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            sheet.values.push_back(BitmapPixels(bitmap)[size_t(y) * bitmap->rowBytes + x]);
    LayoutText layout;
    std::string why;
    if (!LayoutFromSheet(sheet, colours, &layout, &why))
        return Fail(err, shown + " is refused as a layout sheet: " + why);
    if (!AssignLegend(CodesToShow(census, layout), &layout, &why))
        return Fail(err, shown + ": " + why);
    if (findings.errors != 0)
        std::fprintf(err,
                     "quarvelin-level: warning: the level has %d error%s ('%s' lists them): the "
                     "legend names only the types it made\n",
                     findings.errors, findings.errors == 1 ? "" : "s", check.c_str());
    layout.heading = "# The layout of " + request.level + ", from " + shown + "\n";
    const std::string text = WriteLayoutText(layout);
    // What import will write from this text, held against the file itself.
    const std::string lost = FirstPixelNotCarried(sheet, layout);
    if (!lost.empty())
        std::fprintf(err,
                     "quarvelin-level: warning: %s has pixels outside its cells that the text "
                     "does not keep (the first at %s): import writes its frame anew\n",
                     shown.c_str(), lost.c_str());
    else if (LayoutSheetFile(layout) != bytes)
        std::fprintf(err,
                     "quarvelin-level: warning: import writes %s with the same pixels and "
                     "colours but not byte for byte (another program encoded it)\n",
                     shown.c_str());
    if (request.out.empty()) {
        std::fputs(text.c_str(), out);
        return 0;
    }
    if (!WriteText(request.out, text))
        return Fail(err, "cannot write " + request.out);
    std::fprintf(err,
                 "quarvelin-level: wrote %s: %d slices of %d x %d cells, %zu codes in the "
                 "legend\n",
                 request.out.c_str(), layout.sizeY, layout.sizeX, layout.sizeZ,
                 layout.legend.size());
    return 0;
}

int RunLayoutImport(const std::string& textPath, const std::string& sheetPath, FILE* err) {
    std::ifstream file(textPath, std::ios::binary);
    if (!file)
        return Fail(err, "cannot read " + textPath);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    LayoutText layout;
    std::vector<std::string> errors;
    if (!ReadLayoutText(text, textPath, &layout, &errors)) {
        for (const std::string& error : errors)
            std::fprintf(err, "%s\n", error.c_str());
        std::fprintf(err, "quarvelin-level: %s is not written\n", sheetPath.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = LayoutSheetFile(layout);
    if (bytes.empty())
        return Fail(err, "a sheet of " + std::to_string(layout.sizeY) + " tiles of " +
                             std::to_string(layout.sizeX) + " x " + std::to_string(layout.sizeZ) +
                             " cells, " + std::to_string(layout.tilesPerRow) +
                             " a row, is too large for a PCX file (at most 65,535 pixels across "
                             "and down)");
    if (!WritePcxFile(sheetPath, bytes))
        return Fail(err, "cannot write " + sheetPath);
    const int perRow = layout.tilesPerRow;
    const int read = (layout.sizeY + perRow - 1) / perRow * perRow;
    std::fprintf(err, "quarvelin-level: wrote %s: %d slice%s of %d x %d cells, %d tile%s a row\n",
                 sheetPath.c_str(), layout.sizeY, layout.sizeY == 1 ? "" : "s", layout.sizeX,
                 layout.sizeZ, perRow, perRow == 1 ? "" : "s");
    if (read != layout.sizeY)
        std::fprintf(err,
                     "quarvelin-level: warning: the program reads %d slices from it: the last "
                     "row of tiles has room for %d more, and each is read as an empty slice\n",
                     read, read - layout.sizeY);
    return 0;
}
