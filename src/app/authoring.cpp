// The author's workbench. A reload is the engine's own tear-down and start-up; what the
// program keeps across it (the camera's place, the content directory and level, the watch,
// the findings window) lives here, outside the engine context.
#include "app/authoring.h"
#include "world/world_state.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <strings.h>

#include "app/level_findings.h"
#include "app/resources/resource_ids.h"
#include "app/windowed_shell.h"
#include "platform/authoring_api.h"
#include "platform/content_files.h"
#include "platform/platform_setup.h"
#include "shell/app_state.h"
#include "shell/input_state.h"
#include "shell/layout_census.h"
#include "shell/level_reload.h"
#include "shell/start_level_check.h"
#include "shell/start_up.h"
#include "world/actors.h"
#include "world/world_layout.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A burst of writes from an editor comes within this; the reload waits for it to pass.
constexpr int kWatchQuietMilliseconds = 120;
constexpr auto kNoteShown = std::chrono::seconds(2);
constexpr const char* kHoldSetting = "view/holdCamera";
constexpr const char* kRecentSetting = "file/recentContentDirectories";
constexpr const char* kGeometrySetting = "window/geometry";
constexpr const char* kFullScreenSetting = "window/fullScreen";

struct Workbench {
    bool started = false;
    bool watching = false;
    bool holdCamera = false;
    bool overlay = false;
    bool reloading = false;
    bool reloadAgain = false;
    bool againKeepsCamera = true;
    bool againGreets = false;
    std::string level; // the start level's text lives here once a level is opened
    std::string note;
    Clock::time_point noteUntil{};
    Clock::time_point secondStarted{};
    int presentationsThisSecond = 0;
    double framesPerSecond = 0;
};

Workbench gBench;

std::string Plural(int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty())
            lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> RecentDirectories() {
    return SplitLines(ReadSetting(kRecentSetting, ""));
}

// Menu texts take "&" as a mnemonic: a path's own is doubled.
std::string MenuText(int index, const std::string& path) {
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (const char c : path)
        text += c == '&' ? std::string("&&") : std::string(1, c);
    return text;
}

void ShowRecentDirectories(HWND window) {
    std::vector<std::string> texts;
    const std::vector<std::string> recent = RecentDirectories();
    for (size_t i = 0; i < recent.size(); ++i)
        texts.push_back(MenuText(int(i), recent[i]));
    SetMenuItemsAfter(window, kCommandOpen, kCommandFirstRecent, texts);
}

void RememberDirectory(HWND window, const std::string& directory) {
    std::vector<std::string> recent = RecentDirectories();
    std::erase(recent, directory);
    recent.insert(recent.begin(), directory);
    if (recent.size() > size_t(kMostRecentDirectories))
        recent.resize(kMostRecentDirectories);
    std::string text;
    for (const std::string& entry : recent)
        text += entry + "\n";
    WriteSetting(kRecentSetting, text);
    ShowRecentDirectories(window);
}

// The entry of folder whose name is name in any letter case, as the content layer finds it.
fs::path EntryInAnyCase(const fs::path& folder, const char* name) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (strcasecmp(entry.path().filename().c_str(), name) == 0)
            return entry.path();
    return fs::path();
}

bool IsDefinitionFile(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.is_regular_file(error) &&
           strcasecmp(entry.path().extension().c_str(), ".DEF") == 0;
}

void ChooseLevelAndOpen(HWND window, const std::string& directory) {
    const std::vector<std::string> levels = LevelsInContent(directory);
    if (levels.empty()) {
        MessageBoxA(window, ("No definition files in " + directory + "/QUARVLIN/RSRC/DEF").c_str(),
                    "Quarvelin", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const auto start = std::find_if(levels.begin(), levels.end(), [](const std::string& name) {
        return strcasecmp(name.c_str(), kStartLevel) == 0;
    });
    const int chosen = ChooseFromList(window, "Open a Level", "Level to run:", levels,
                                      start != levels.end() ? int(start - levels.begin()) : 0);
    if (chosen >= 0)
        OpenContentDirectory(directory, levels[size_t(chosen)]);
}

void OpenChosenDirectory(HWND window) {
    std::string chosen;
    if (ChooseFolder(window, "Open a Content Directory", ContentDirectory(), &chosen))
        ChooseLevelAndOpen(window, chosen);
}

std::string CellDescription(const Vector3& position) {
    const WorldLayout* layout = World().CurrentLayout;
    const int x = position.x >> 16;
    const int y = position.y >> 16;
    const int z = position.z >> 16;
    std::string cell = std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z);
    if (!PositionInLayout(layout, position))
        return cell + ": outside the layout";
    const int code = layout->cells[WorldCellIndex(layout, x, y, z)];
    cell += ": code " + std::to_string(code) + ", ";
    if (code == 0)
        return cell + "empty";
    if (code >= 128)
        return cell + "an actor of type " + std::to_string(code - 128);
    if (code >= World().NextCubeTypeNumber)
        return cell + "no cube type";
    return cell + "cube type " + std::to_string(code);
}

std::string Cells(Fixed value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(value) / kFixedOne);
    return text;
}

void CountPresentation() {
    const Clock::time_point now = Clock::now();
    ++gBench.presentationsThisSecond;
    const std::chrono::duration<double> elapsed = now - gBench.secondStarted;
    if (elapsed.count() >= 1.0) {
        gBench.framesPerSecond = gBench.presentationsThisSecond / elapsed.count();
        gBench.presentationsThisSecond = 0;
        gBench.secondStarted = now;
    }
}

} // namespace

std::string FindingsTitle(int errors, int warnings) {
    return "Findings: " + Plural(errors, "error") + ", " + Plural(warnings, "warning");
}

void PublishLevelFindings() {
    HWND window = Application.mainWindow;
    if (!IsWindow(window))
        return;
    std::vector<FindingsRow> rows;
    for (const ListedFinding& finding : CurrentLevelFindings()) {
        const std::string path = finding.file.empty()
                                     ? std::string()
                                     : (fs::path(ContentDirectory()) / finding.file).string();
        rows.push_back(FindingsRow{finding.error ? "error" : "warning", finding.file, finding.line,
                                   finding.message, path});
    }
    SetFindingsWindow(window, FindingsTitle(LevelErrorCount(), LevelWarningCount()), rows);
    if (LevelErrorCount() > 0)
        ShowFindingsWindow(true);
}

void ReloadFromDisk(bool keepCamera, bool greeting) {
    if (gBench.reloading) {
        gBench.reloadAgain = true;
        gBench.againKeepsCamera = keepCamera;
        gBench.againGreets = greeting;
        return;
    }
    gBench.reloading = true;
    ReloadOptions options{keepCamera, greeting, ReportLayoutFindings};
    for (;;) {
        BeginLevelFindings();
        ReloadLevel(options);
        PublishLevelFindings();
        if (!gBench.reloadAgain || QuitRequested != 0)
            break;
        gBench.reloadAgain = false;
        options.keepCamera = gBench.againKeepsCamera;
        options.greeting = gBench.againGreets;
    }
    gBench.reloadAgain = false;
    gBench.reloading = false;
}

std::vector<std::string> LevelsInContent(const std::string& directory) {
    std::vector<std::string> levels;
    fs::path folder = directory;
    for (const char* name : {"QUARVLIN", "RSRC", "DEF"}) {
        folder = EntryInAnyCase(folder, name);
        if (folder.empty())
            return levels;
    }
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (IsDefinitionFile(entry)) {
            levels.push_back(entry.path().stem().string());
            continue;
        }
        if (!entry.is_directory(error))
            continue;
        std::error_code inner;
        for (const fs::directory_entry& file : fs::directory_iterator(entry.path(), inner))
            if (IsDefinitionFile(file))
                levels.push_back(entry.path().filename().string() + ":" +
                                 file.path().stem().string());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

bool OpenContentDirectory(const std::string& directory, const std::string& level) {
    HWND window = Application.mainWindow;
    const std::string absolute = fs::absolute(directory).lexically_normal().string();
    const std::string oldDirectory = ContentDirectory();
    const std::string oldLevel = gBench.level.empty() ? StartLevel() : gBench.level;
    static std::string keptLevel;
    keptLevel = level;
    SetContentDirectory(absolute);
    SetStartLevel(keptLevel.c_str());
    if (const StartLevelProblem problem = CheckStartLevel(); problem != StartLevelProblem::None) {
        const std::string text = DescribeStartLevelProblem(problem);
        static std::string restoredLevel;
        restoredLevel = oldLevel;
        SetContentDirectory(oldDirectory);
        SetStartLevel(restoredLevel.c_str());
        if (IsWindow(window))
            MessageBoxA(window, text.c_str(), "Quarvelin", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    gBench.level = keptLevel;
    if (gBench.watching)
        WatchFolderTree(window, absolute, kContentChangedMessage, kWatchQuietMilliseconds);
    RememberDirectory(window, absolute);
    // Another level: from its start cell, greeting and all, as when the program starts.
    ReloadFromDisk(false, true);
    return true;
}

void SetWatching(HWND window, bool on) {
    gBench.watching = on && WatchFolderTree(window, ContentDirectory(), kContentChangedMessage,
                                            kWatchQuietMilliseconds);
    if (!on)
        WatchFolderTree(window, "", 0, 0);
    CheckMenuItemById(window, kCommandWatch, gBench.watching ? MF_CHECKED : MF_UNCHECKED);
}

bool IsWatching() {
    return gBench.watching && IsWatchingFolderTree();
}

void SetHoldCamera(HWND window, bool on) {
    gBench.holdCamera = on;
    WriteSetting(kHoldSetting, on ? "1" : "0");
    CheckMenuItemById(window, kCommandHoldCamera, on ? MF_CHECKED : MF_UNCHECKED);
}

bool HoldsCamera() {
    return gBench.holdCamera;
}

bool CameraInputHeld() {
    if (!gBench.holdCamera)
        return false;
    return !IsWindowTakingInput(Application.mainWindow) || !CursorOverPicture();
}

void ToggleOverlay(HWND window) {
    gBench.overlay = !gBench.overlay;
    CheckMenuItemById(window, kCommandOverlay, gBench.overlay ? MF_CHECKED : MF_UNCHECKED);
    UpdateOverlay();
}

void ShowOverlayNote(const std::string& note) {
    gBench.note = note;
    gBench.noteUntil = Clock::now() + kNoteShown;
    UpdateOverlay();
}

std::string OverlayText() {
    std::string text;
    if (gBench.overlay && World().MainCamera != nullptr) {
        const Vector3& p = World().MainCamera->position;
        char fps[32];
        std::snprintf(fps, sizeof fps, "%.1f", gBench.framesPerSecond);
        int actors = 0;
        for (Actor* actor = World().Actors != nullptr ? FarthestActor(World().Actors) : nullptr;
             actor != nullptr; actor = NearerActor(actor))
            ++actors;
        text += "camera   " + Cells(p.x) + ", " + Cells(p.y) + ", " + Cells(p.z) + "\n";
        text += "cell     " + CellDescription(p) + "\n";
        text += std::string("fps      ") + fps + "\n";
        text += "faces    " + std::to_string(World().FacesDrawn) + "\n";
        text += "actors   " + std::to_string(actors) + "\n";
        text += "findings " + Plural(LevelErrorCount(), "error") + ", " +
                Plural(LevelWarningCount(), "warning");
    }
    if (!gBench.note.empty() && Clock::now() < gBench.noteUntil)
        text += (text.empty() ? "" : "\n") + gBench.note;
    return text;
}

void UpdateOverlay() {
    CountPresentation();
    SetPictureOverlay(Application.mainWindow, OverlayText());
}

void ReadCursorAgain(HWND window) {
    if (!IsCursorOverClient(window))
        return;
    POINT at;
    if (!GetCursorPos(&at) || !ScreenToClient(window, &at))
        return;
    MainInput.mouseX = static_cast<int16_t>(at.x);
    MainInput.mouseY = static_cast<int16_t>(at.y);
}

void RememberWindow(HWND window) {
    if (!gBench.started || !IsWindow(window))
        return;
    const bool fullScreen = IsFullScreen(window) != 0;
    // Full screen covers the screen; the size to come back to is the one before it.
    if (!fullScreen)
        WriteSetting(kGeometrySetting, SaveWindowGeometry(window));
    WriteSetting(kFullScreenSetting, fullScreen ? "1" : "0");
}

void RestoreWindow(HWND window) {
    RestoreWindowGeometry(window, ReadSetting(kGeometrySetting, ""));
    if (ReadSetting(kFullScreenSetting, "0") == "1")
        SetFullScreen(window, TRUE);
}

void StartAuthoring(HWND window, const AuthoringOptions& options) {
    gBench.started = true;
    gBench.secondStarted = Clock::now();
    PublishLevelFindings();
    SetWatching(window, options.watch);
    SetHoldCamera(window, ReadSetting(kHoldSetting, "0") == "1");
    ShowRecentDirectories(window);
}

bool DoAuthoringCommand(HWND window, int command) {
    if (command >= kCommandFirstRecent && command < kCommandFirstRecent + kMostRecentDirectories) {
        const std::vector<std::string> recent = RecentDirectories();
        const size_t index = size_t(command - kCommandFirstRecent);
        if (index < recent.size())
            ChooseLevelAndOpen(window, recent[index]);
        return true;
    }
    switch (command) {
    case kCommandOpen:
        OpenChosenDirectory(window);
        return true;
    case kCommandReload:
        ReloadFromDisk(true, false);
        return true;
    case kCommandReloadAtStart:
        ReloadFromDisk(false, true);
        return true;
    case kCommandWatch:
        SetWatching(window, !gBench.watching);
        return true;
    case kCommandFindings:
        PublishLevelFindings();
        ShowFindingsWindow(true);
        return true;
    case kCommandOverlay:
        ToggleOverlay(window);
        return true;
    case kCommandHoldCamera:
        SetHoldCamera(window, !gBench.holdCamera);
        return true;
    default:
        return false;
    }
}
