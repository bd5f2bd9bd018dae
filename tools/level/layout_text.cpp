#include "layout_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "contentgen/canvas.h"
#include "contentgen/level_layout.h"
#include "contentgen/system_palette.h"
#include "memory/memory.h"
#include "pcx/pcx_writer.h"

namespace {

constexpr char kEmptyCharacter = '.';
constexpr char kComment = '#';
// Characters a legend may give after the names' letters; never '#', '.' or a blank.
constexpr char kSpareCharacters[] = "123456789+*=%&$!?~^<>/\\|()[]{}:;,'\"`_-@0"
                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kMaxCellsAcross = 65535 - 2; // a PCX side, less the frame

bool Printable(char c) {
    return c > ' ' && c < 127;
}

std::array<uint8_t, 768> ColoursOf(SheetColours kind, const std::array<uint8_t, 768>& listed) {
    if (kind == SheetColours::Listed)
        return listed;
    const FilePaletteBytes palette =
        kind == SheetColours::System ? SystemPalette() : LayoutLegendPalette();
    std::array<uint8_t, 768> colours{};
    std::copy(palette.begin(), palette.end(), colours.begin());
    return colours;
}

std::string Hex(uint8_t byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", byte);
    return text;
}

// Words of a line, split at blanks.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

bool WholeNumber(const std::string& word, int low, int high, int* value) {
    if (word.empty() || word.size() > 9 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    *value = std::stoi(word);
    return *value >= low && *value <= high;
}

// The text's lines without their line ends (LF, CR LF or CR).
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

bool Blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

std::string WriteLayoutText(const LayoutText& layout) {
    std::string text = layout.heading;
    text += "# One block per slice (height y), the lowest first. In a block the top row is the\n"
            "# cell row furthest back (z = " +
            std::to_string(layout.sizeZ - 1) +
            ") and the bottom row z = 0, x from left to right,\n"
            "# as on the sheet. One character a cell, as the legend says; a line that starts\n"
            "# with # is a comment. quarvelin-level layout import writes the sheet again.\n";
    text += "size: " + std::to_string(layout.sizeX) + " x " + std::to_string(layout.sizeY) + " x " +
            std::to_string(layout.sizeZ) + "\n";
    text += "tiles a row: " + std::to_string(layout.tilesPerRow) + "\n";
    text += "frame: " + std::to_string(layout.frameValue) +
            (layout.frameAllSides ? " all sides\n" : " top and left\n");
    text += std::string("colours: ") +
            (layout.colours == SheetColours::Legend   ? "legend"
             : layout.colours == SheetColours::System ? "system"
                                                      : "listed") +
            "\n";
    text += "legend:\n";
    for (const LegendEntry& entry : layout.legend) {
        char code[8];
        std::snprintf(code, sizeof code, "%3d", entry.code);
        text += std::string("  ") + entry.character + "  " + code + "  " + entry.meaning + "\n";
    }
    for (int y = 0; y < layout.sizeY; ++y) {
        text += "\nslice " + std::to_string(y) + "\n";
        for (int z = layout.sizeZ - 1; z >= 0; --z) {
            std::string row(size_t(layout.sizeX), kEmptyCharacter);
            for (int x = 0; x < layout.sizeX; ++x) {
                const uint8_t code = layout.At(x, y, z);
                for (const LegendEntry& entry : layout.legend) {
                    if (entry.code == code) {
                        row[size_t(x)] = entry.character;
                        break;
                    }
                }
            }
            text += row + "\n";
        }
    }
    if (layout.colours == SheetColours::Listed) {
        // By stored value, eight a line, each as the file's red, green and blue bytes.
        text += "\ncolour table:\n";
        for (int value = 0; value < 256; value += 8) {
            char start[8];
            std::snprintf(start, sizeof start, "%3d:", value);
            text += std::string("  ") + start;
            for (int v = value; v < value + 8; ++v) {
                const int at = 3 * FileIndexOf(uint8_t(v));
                text += " " + Hex(layout.listedColours[at]) + Hex(layout.listedColours[at + 1]) +
                        Hex(layout.listedColours[at + 2]);
            }
            text += "\n";
        }
    }
    return text;
}

namespace {

// The reader of the text, line by line, its mistakes placed at their lines.
class TextReader {
  public:
    TextReader(const std::string& text, const std::string& name, LayoutText* layout,
               std::vector<std::string>* errors)
        : lines_(TextLines(text)), name_(name), layout_(layout), errors_(errors) {}

    bool Read() {
        ReadHeader();
        if (errors_->empty())
            ReadSlices();
        if (errors_->empty())
            ReadColourTable();
        return errors_->empty();
    }

  private:
    void Error(size_t line, const std::string& message) {
        if (errors_->size() < kMostErrors)
            errors_->push_back(name_ + ":" + std::to_string(line + 1) + ": error: " + message);
    }

    // The next line that is neither blank nor a comment; false at the end of the text.
    bool NextLine() {
        while (at_ < lines_.size() && (Blank(lines_[at_]) || lines_[at_][0] == kComment))
            ++at_;
        return at_ < lines_.size();
    }

    void ReadHeader() {
        bool size = false;
        while (NextLine()) {
            const std::string& line = lines_[at_];
            const size_t colon = line.find(':');
            const std::string key = line.substr(0, colon);
            const std::vector<std::string> words =
                Words(colon == std::string::npos ? "" : line.substr(colon + 1));
            if (line.rfind("slice", 0) == 0)
                break;
            if (key == "size") {
                size = ReadSize(words);
                sizeLine_ = at_;
            } else if (key == "tiles a row") {
                tilesLine_ = at_;
                if (words.size() != 1 ||
                    !WholeNumber(words[0], 1, kMaxCellsAcross, &layout_->tilesPerRow))
                    Error(at_, "\"tiles a row:\" takes one whole number from 1 up");
            } else if (key == "frame") {
                ReadFrame(words);
            } else if (key == "colours") {
                ReadColours(words);
            } else if (key == "legend") {
                ++at_;
                ReadLegend();
                continue;
            } else {
                Error(at_, "\"" + key +
                               "\" is no line of a layout's text (size:, tiles a row:, "
                               "frame:, colours:, legend:, then the slices)");
            }
            ++at_;
        }
        if (!size) {
            Error(std::min(at_, lines_.size() - 1),
                  "no \"size:\" line before the slices (size: X x Y x Z: the cells across, the "
                  "slices, the cells down)");
            return;
        }
        if (layout_->tilesPerRow == 0)
            layout_->tilesPerRow = layout_->sizeY;
        if (!ShapeFits())
            return;
        layout_->cells.assign(size_t(layout_->sizeX) * layout_->sizeY * layout_->sizeZ, 0);
        if (layout_->legend.empty())
            Error(std::min(at_, lines_.size() - 1),
                  "no \"legend:\" before the slices: each character a cell uses needs a line "
                  "\"CHARACTER CODE\" under it");
    }

    bool ReadSize(const std::vector<std::string>& words) {
        if (words.size() == 5 && words[1] == "x" && words[3] == "x" &&
            WholeNumber(words[0], 1, kMaxCellsAcross, &layout_->sizeX) &&
            WholeNumber(words[2], 1, 32767, &layout_->sizeY) &&
            WholeNumber(words[4], 1, kMaxCellsAcross, &layout_->sizeZ))
            return true;
        Error(at_, "\"size:\" takes X x Y x Z, three whole numbers from 1 up (as size: 8 x 3 "
                   "x 8)");
        return false;
    }

    // The sheet must fit a PCX file, and its grid the program's arena (the cells and as many
    // markers).
    bool ShapeFits() {
        const LayoutText& l = *layout_;
        if (l.tilesPerRow > l.sizeY) {
            Error(tilesLine_, "\"tiles a row:\" is " + std::to_string(l.tilesPerRow) +
                                  ", more than the " + std::to_string(l.sizeY) +
                                  " slices the size says");
            return false;
        }
        const int64_t cells = int64_t(l.sizeX) * l.sizeY * l.sizeZ;
        if (2 * cells > kManagedBytes) {
            Error(sizeLine_, "a layout of " + std::to_string(cells) +
                                 " cells is more than the program's arena of " +
                                 std::to_string(kManagedBytes) + " bytes holds (two bytes a cell)");
            return false;
        }
        const int64_t width = int64_t(l.tilesPerRow) * (l.sizeX + 2);
        const int64_t height = int64_t(l.sizeY + l.tilesPerRow - 1) / l.tilesPerRow * (l.sizeZ + 2);
        if (width > 65535 || height > 65535) {
            Error(sizeLine_, "the sheet would be " + std::to_string(width) + " x " +
                                 std::to_string(height) +
                                 " pixels: more than a PCX file holds (65,535 across and down); "
                                 "change \"tiles a row:\"");
            return false;
        }
        return true;
    }

    void ReadFrame(const std::vector<std::string>& words) {
        const bool allSides = words.size() == 3 && words[1] == "all" && words[2] == "sides";
        const bool topLeft =
            words.size() == 4 && words[1] == "top" && words[2] == "and" && words[3] == "left";
        if ((!allSides && !topLeft) || !WholeNumber(words[0], 1, 255, &layout_->frameValue)) {
            Error(at_, "\"frame:\" takes a value from 1 to 255 and \"all sides\" or \"top and "
                       "left\" (as frame: 255 top and left); 0 would end the tile's measure");
            return;
        }
        layout_->frameAllSides = allSides;
    }

    void ReadColours(const std::vector<std::string>& words) {
        const std::string kind = words.size() == 1 ? words[0] : "";
        if (kind == "legend")
            layout_->colours = SheetColours::Legend;
        else if (kind == "system")
            layout_->colours = SheetColours::System;
        else if (kind == "listed")
            layout_->colours = SheetColours::Listed;
        else
            Error(at_, "\"colours:\" takes legend (a colour of its own for each code), system "
                       "(the system palette) or listed (the colour table at the end)");
    }

    // Lines that start with a blank: "CHARACTER CODE", then anything.
    void ReadLegend() {
        for (; at_ < lines_.size(); ++at_) {
            const std::string& line = lines_[at_];
            if (Blank(line) || line[0] == kComment)
                continue;
            if (line[0] != ' ' && line[0] != '\t')
                return;
            const std::vector<std::string> words = Words(line);
            int code = 0;
            if (words.size() < 2 || words[0].size() != 1 || !Printable(words[0][0]) ||
                words[0][0] == kComment || !WholeNumber(words[1], 0, 255, &code)) {
                Error(at_, "a legend line is one character (not #) and a code from 0 to 255 (as "
                           "\"  W  3  cube type Wall\")");
                continue;
            }
            const char character = words[0][0];
            const auto same = std::find_if(
                layout_->legend.begin(), layout_->legend.end(),
                [character](const LegendEntry& entry) { return entry.character == character; });
            if (same != layout_->legend.end()) {
                Error(at_, std::string("\"") + character + "\" is in the legend twice (code " +
                               std::to_string(same->code) + " above)");
                continue;
            }
            layout_->legend.push_back(LegendEntry{character, code, ""});
        }
    }

    void ReadSlices() {
        for (int y = 0; y < layout_->sizeY; ++y) {
            if (!NextLine() ||
                Words(lines_[at_]) != std::vector<std::string>{"slice", std::to_string(y)}) {
                Error(std::min(at_, lines_.size() - 1),
                      "\"slice " + std::to_string(y) + "\" was expected here: the size says " +
                          std::to_string(layout_->sizeY) + " slices, each headed by its number");
                return;
            }
            const size_t heading = at_++;
            for (int z = layout_->sizeZ - 1; z >= 0; --z, ++at_) {
                if (at_ >= lines_.size() || Blank(lines_[at_]) ||
                    lines_[at_].rfind("slice", 0) == 0) {
                    Error(std::min(at_, lines_.size() - 1),
                          "slice " + std::to_string(y) + " (line " + std::to_string(heading + 1) +
                              ") has " + std::to_string(layout_->sizeZ - 1 - z) +
                              " rows: the "
                              "size says " +
                              std::to_string(layout_->sizeZ));
                    return;
                }
                ReadRow(lines_[at_], y, z);
            }
        }
        if (NextLine() && lines_[at_].rfind("colour table:", 0) != 0)
            Error(at_, "the text goes on after the last slice (" +
                           std::to_string(layout_->sizeY - 1) + "): the size says " +
                           std::to_string(layout_->sizeY) + " slices");
    }

    void ReadRow(const std::string& row, int y, int z) {
        if (int(row.size()) != layout_->sizeX) {
            Error(at_, "this row has " + std::to_string(row.size()) +
                           " characters: the size says " + std::to_string(layout_->sizeX) +
                           " cells across");
            return;
        }
        for (int x = 0; x < layout_->sizeX; ++x) {
            const char character = row[size_t(x)];
            const auto entry = std::find_if(
                layout_->legend.begin(), layout_->legend.end(),
                [character](const LegendEntry& e) { return e.character == character; });
            if (entry == layout_->legend.end()) {
                Error(at_, std::string("\"") + character + "\" (cell " + std::to_string(x) + ", " +
                               std::to_string(y) + ", " + std::to_string(z) + ", column " +
                               std::to_string(x + 1) + ") is not in the legend: add a line \"  " +
                               character + "  CODE\" under legend:");
                continue;
            }
            layout_->At(x, y, z) = uint8_t(entry->code);
        }
    }

    void ReadColourTable() {
        if (layout_->colours != SheetColours::Listed) {
            if (NextLine())
                Error(at_, "a colour table is read only with \"colours: listed\"");
            return;
        }
        if (!NextLine() || lines_[at_] != "colour table:") {
            Error(std::min(at_, lines_.size() - 1),
                  "\"colours: listed\" needs a \"colour table:\" after the last slice");
            return;
        }
        ++at_;
        for (int value = 0; value < 256; value += 8, ++at_) {
            const std::vector<std::string> words =
                at_ < lines_.size() ? Words(lines_[at_]) : std::vector<std::string>{};
            if (words.size() != 9 || words[0] != std::to_string(value) + ":" ||
                !ReadColourWords(words, value)) {
                Error(std::min(at_, lines_.size() - 1),
                      "colour table line \"" + std::to_string(value) +
                          ":\" with eight colours as rrggbb in hexadecimal was expected here");
                return;
            }
        }
    }

    bool ReadColourWords(const std::vector<std::string>& words, int value) {
        for (int i = 0; i < 8; ++i) {
            const std::string& word = words[size_t(i) + 1];
            if (word.size() != 6 || !std::all_of(word.begin(), word.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                }))
                return false;
            const int at = 3 * FileIndexOf(uint8_t(value + i));
            for (int channel = 0; channel < 3; ++channel)
                layout_->listedColours[size_t(at + channel)] =
                    uint8_t(std::stoi(word.substr(size_t(channel) * 2, 2), nullptr, 16));
        }
        return true;
    }

    static constexpr size_t kMostErrors = 20;
    std::vector<std::string> lines_;
    std::string name_;
    LayoutText* layout_;
    std::vector<std::string>* errors_;
    size_t at_ = 0;
    size_t sizeLine_ = 0;
    size_t tilesLine_ = 0;
};

} // namespace

bool ReadLayoutText(const std::string& text, const std::string& name, LayoutText* layout,
                    std::vector<std::string>* errors) {
    *layout = LayoutText{};
    errors->clear();
    if (TextLines(text).empty()) {
        errors->push_back(name + ":1: error: the text is empty: a layout's text starts with its "
                                 "size (size: X x Y x Z)");
        return false;
    }
    return TextReader(text, name, layout, errors).Read();
}

SheetPixels LayoutSheetPixels(const LayoutText& layout) {
    const int tileWidth = layout.sizeX + 2;
    const int tileHeight = layout.sizeZ + 2;
    const int perRow = std::max(1, layout.tilesPerRow);
    const int tileRows = (layout.sizeY + perRow - 1) / perRow;
    SheetPixels sheet;
    sheet.width = perRow * tileWidth;
    sheet.height = tileRows * tileHeight;
    sheet.values.assign(size_t(sheet.width) * sheet.height, 0);
    const auto put = [&sheet](int x, int y, uint8_t value) {
        sheet.values[size_t(y) * sheet.width + x] = value;
    };
    const uint8_t frame = uint8_t(layout.frameValue);
    for (int y = 0; y < layout.sizeY; ++y) {
        const int left = y % perRow * tileWidth;
        const int top = y / perRow * tileHeight;
        for (int x = 1; x <= layout.sizeX; ++x) {
            put(left + x, top, frame);
            if (layout.frameAllSides)
                put(left + x, top + tileHeight - 1, frame);
        }
        for (int z = 1; z <= layout.sizeZ; ++z) {
            put(left, top + z, frame);
            if (layout.frameAllSides)
                put(left + tileWidth - 1, top + z, frame);
        }
        for (int z = 0; z < layout.sizeZ; ++z)
            for (int x = 0; x < layout.sizeX; ++x)
                put(left + 1 + x, top + layout.sizeZ - z, layout.At(x, y, z));
    }
    return sheet;
}

std::vector<uint8_t> LayoutSheetFile(const LayoutText& layout) {
    const SheetPixels sheet = LayoutSheetPixels(layout);
    std::vector<uint8_t> indices(sheet.values.size());
    std::transform(sheet.values.begin(), sheet.values.end(), indices.begin(), FileIndexOf);
    const std::array<uint8_t, 768> colours = ColoursOf(layout.colours, layout.listedColours);
    return EncodePcx8(sheet.width, sheet.height, indices.data(), colours.data());
}

bool LayoutFromSheet(const SheetPixels& sheet, const std::array<uint8_t, 768>& fileColours,
                     LayoutText* layout, std::string* why) {
    const auto at = [&sheet](int x, int y) { return sheet.values[size_t(y) * sheet.width + x]; };
    int innerWidth = 0;
    while (1 + innerWidth < sheet.width && at(1 + innerWidth, 0) != 0)
        ++innerWidth;
    int innerDepth = 0;
    while (1 + innerDepth < sheet.height && at(0, 1 + innerDepth) != 0)
        ++innerDepth;
    if (innerWidth == 0 || innerDepth == 0) {
        *why = "the first tile has no width or depth (its frame's first pixel is 0)";
        return false;
    }
    LayoutText read;
    read.sizeX = innerWidth;
    read.sizeZ = innerDepth;
    read.tilesPerRow = sheet.width / (innerWidth + 2);
    read.sizeY = read.tilesPerRow * (sheet.height / (innerDepth + 2));
    if (read.sizeY == 0) {
        *why = "no whole tile fits the image";
        return false;
    }
    read.frameValue = at(1, 0);
    read.frameAllSides =
        at(1, innerDepth + 1) == read.frameValue && at(innerWidth + 1, 1) == read.frameValue;
    read.cells.assign(size_t(read.sizeX) * read.sizeY * read.sizeZ, 0);
    for (int y = 0; y < read.sizeY; ++y) {
        const int left = y % read.tilesPerRow * (innerWidth + 2);
        const int top = y / read.tilesPerRow * (innerDepth + 2);
        for (int z = 0; z < innerDepth; ++z)
            for (int x = 0; x < innerWidth; ++x)
                read.At(x, y, z) = at(left + 1 + x, top + innerDepth - z);
    }
    const std::array<uint8_t, 768> system = ColoursOf(SheetColours::System, {});
    const std::array<uint8_t, 768> legend = ColoursOf(SheetColours::Legend, {});
    read.colours = fileColours == legend   ? SheetColours::Legend
                   : fileColours == system ? SheetColours::System
                                           : SheetColours::Listed;
    read.listedColours = fileColours;
    *layout = std::move(read);
    return true;
}

std::string FirstPixelNotCarried(const SheetPixels& sheet, const LayoutText& layout) {
    const SheetPixels carried = LayoutSheetPixels(layout);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            const bool inside = x < carried.width && y < carried.height;
            const uint8_t value = inside ? carried.values[size_t(y) * carried.width + x] : 0;
            if (sheet.values[size_t(y) * sheet.width + x] != value)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

bool AssignLegend(const std::vector<CodeToShow>& codes, LayoutText* layout, std::string* why) {
    layout->legend.clear();
    std::string taken(1, kEmptyCharacter);
    const auto take = [&taken](const std::string& candidates) -> char {
        for (const char c : candidates) {
            if (Printable(c) && c != kComment && taken.find(c) == std::string::npos) {
                taken += c;
                return c;
            }
        }
        return 0;
    };
    // The codes the cells hold first, so that they are the last to go without a character.
    std::vector<CodeToShow> order = codes;
    std::stable_sort(order.begin(), order.end(),
                     [](const CodeToShow& a, const CodeToShow& b) { return a.used > b.used; });
    for (const CodeToShow& code : order) {
        char character = kEmptyCharacter;
        if (code.code != 0) {
            std::string letters;
            for (const char c : code.name) {
                if (std::isalpha(static_cast<unsigned char>(c)))
                    letters += static_cast<char>(code.actor ? std::tolower(c) : std::toupper(c));
            }
            character = take(letters + kSpareCharacters);
        }
        if (character == 0) {
            if (!code.used)
                continue;
            *why = "the layout holds more codes than there are characters to show them";
            return false;
        }
        layout->legend.push_back(LegendEntry{character, code.code, code.meaning});
    }
    std::sort(layout->legend.begin(), layout->legend.end(),
              [](const LegendEntry& a, const LegendEntry& b) { return a.code < b.code; });
    return true;
}
