// The program's own listener for what loading the level found. It stays silent, as a
// player expects, unless --warnings asked for the findings; a level with errors then gets
// one line on standard error pointing the author at the level-author tool.
#pragma once

// Installs the listener; with print, every finding goes to standard error as it is made.
void ListenToLevelFindings(bool print);
// After the level has loaded: the one line about its errors, when there were any and they
// were not printed already.
void AnnounceLevelErrors();
