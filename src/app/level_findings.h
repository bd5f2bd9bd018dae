// The program's own listener for what loading the level found. It stays silent, as a
// player expects, unless --warnings asked for the findings; a level with errors then gets
// one line on standard error pointing the author at the level-author tool. The findings are
// the level-author tool's: the same start-up makes them, the layout's after the level's
// files (ReportLayoutFindings), and the same lines write them.
#pragma once

#include <string>
#include <vector>

// Installs the listener; with print, every finding goes to standard error as it is made, in
// the words and with the paths `quarvelin-level check` prints (behind the content directory
// as typed, SetFindingsContentName).
void ListenToLevelFindings(bool print);
// Called after each finding is listed, so that a list shown beside the picture can follow a
// load that waits for a click before it ends (the page's findings panel).
void SetFindingHeardHook(void (*heard)());
// After the level has loaded: the one line about its errors, when there were any and they
// were not printed already.
void AnnounceLevelErrors();

// What the findings window lists: every finding of the last load, in the order made, with
// the words `quarvelin-level check` prints (the word probably meant at the message's end).
struct ListedFinding {
    bool error = false;
    std::string file; // relative to the content directory, spelt as on disk; "" when none
    int line = 0;
    std::string message;
};
// Forgets the last load's findings before the next load begins.
void BeginLevelFindings();
const std::vector<ListedFinding>& CurrentLevelFindings();
int LevelErrorCount();
int LevelWarningCount();
