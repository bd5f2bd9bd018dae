// The files of the bundled content: the start-up palette, the stand-in image and the two font
// sheets in System, the level: Level01's definition files and, in the folder Level01, its
// palette, pictures and layout image, and beside them a flight through the level. The names
// "System" and "SYSTEM" share one folder, since the program matches names without regard to letter
// case.
#include "content_tree.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "content_files.h"
#include "content_images.h"
#include "flight/flight_writer.h"
#include "level_definitions.h"
#include "level_flight.h"
#include "level_images.h"
#include "level_layout.h"
#include "level_palette.h"
#include "pcx/pcx_writer.h"
#include "system_palette.h"

namespace fs = std::filesystem;

namespace {

// Joined with the / operator of std::filesystem::path, so the directory may be given with or
// without a trailing separator. Every file of the tree is written below the path this returns.
fs::path ResourceRootIn(const std::string& directory) {
    return fs::path(directory) / "QUARVLIN" / "RSRC";
}

// Numbered frames: Water01.PCX, Water02.PCX, ...
std::string FrameName(const char* stem, int frame) {
    // Frames count from 0 in the code and from 1 in the file names: frame 0 gives Water01.PCX.
    const int number = frame + 1;
    // Always two digits, tens then units: number 4 gives "04", number 12 gives "12". From 100 up
    // the tens character would run past '9', so a set may hold at most 99 frames.
    return std::string(stem) + static_cast<char>('0' + number / 10) +
           static_cast<char>('0' + number % 10) + ".PCX";
}

bool WriteLevelImages(const fs::path& root, std::string* error) {
    const fs::path folder = root / "PCX" / "Level01";
    const FilePaletteBytes palette = LevelPalette();
    struct Named {
        const char* file;
        // Called only when the picture's turn comes, so one image is held at a time. The signature
        // has no parameter, which is why the water and flame frames have loops of their own.
        IndexedImage (*draw)();
    };
    // The names must agree with the FILENAME entries in the Textures definitions: Images + "Brick"
    // there asks for Brick.PCX here.
    const Named pictures[] = {
        {"Palette.PCX", PaletteSwatch},
        {"Brick.PCX", BrickImage},
        {"Stone.PCX", StoneImage},
        {"Planks.PCX", PlanksImage},
        {"CrateSide.PCX", CrateSideImage},
        {"CrateTop.PCX", CrateTopImage},
        {"GrassTop.PCX", GrassTopImage},
        {"GrassSide.PCX", GrassSideImage},
        {"Earth.PCX", EarthImage},
        {"Sand.PCX", SandImage},
        {"Mural.PCX", MuralImage},
        {"Glass.PCX", GlassImage},
        {"CaseGlass.PCX", CaseGlassImage},
        {"SmokedGlass.PCX", SmokedGlassImage},
        {"Sign.PCX", SignImage},
        {"Flowers.PCX", FlowersImage},
        {"Tree.PCX", TreeImage},
        {"Rug.PCX", RugImage},
        {"Marble.PCX", BallImage},
        {"Statue.PCX", StatueImage},
        {"Beetle.PCX", BeetleImage},
        {"Firefly.PCX", FireflyImage},
        {"Sky.PCX", SkyImage},
    };
    // The first failure ends the run with its message in *error; pictures already written stay on
    // disk.
    for (const Named& picture : pictures)
        if (!WriteImage(folder / picture.file, picture.draw(), error, palette))
            return false;
    for (int frame = 0; frame < kWaterFrames; ++frame)
        if (!WriteImage(folder / FrameName("Water", frame), WaterImage(frame), error, palette))
            return false;
    for (int frame = 0; frame < kFlameFrames; ++frame)
        if (!WriteImage(folder / FrameName("Flame", frame), TorchImage(frame), error, palette))
            return false;
    // The layout's pixels are cube and actor codes rather than colours, so it goes out with the
    // legend palette instead of the level's.
    return WriteImage(folder / "Layout.PCX", LayoutSheet(BuildLevelGrid()), error,
                      LayoutLegendPalette());
}

bool WriteLevelDefinitions(const fs::path& root, std::string* error) {
    // A slash in the name becomes a folder: "Level01/Textures" lands in DEF/Level01/Textures.DEF,
    // beside the top file DEF/Level01.DEF.
    for (const DefinitionFile& file : LevelDefinitionFiles())
        if (!WriteDefinition(root / "DEF" / (file.name + ".DEF"), file.text, error))
            return false;
    return true;
}

// Beside the resource root, where the program never looks for level files.
bool WriteBundledFlights(const std::string& directory, std::string* error) {
    const fs::path path = fs::path(directory) / kSightsFlightPath;
    std::error_code failed;
    fs::create_directories(path.parent_path(), failed);
    return WriteFlightFile(path.string(), SightsFlight(), error);
}

} // namespace

bool WriteContentTree(const std::string& directory, std::string* error) {
    const fs::path root = ResourceRootIn(directory);
    return WriteSystemFiles(root, error) && WriteLevelImages(root, error) &&
           WriteLevelDefinitions(root, error) && WriteBundledFlights(directory, error);
}
