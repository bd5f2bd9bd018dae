// The program's findings. It stays silent while a level loads, as a player expects; with
// --warnings the level is first loaded headless through the one findings source the
// level-author tool uses, and its findings go to standard error, so both list the same.
// A level with errors that were not printed gets one line on standard error pointing the
// author at the level-author tool.
#pragma once

#include <string>

// Loads the start level of the content directory headless and prints every finding, paths
// behind contentName (the directory as the author named it); the engine is torn down again.
void PrintLevelFindings(const std::string& contentName);
// Installs the listener that counts the errors of the load to come; printed: they were
// printed already.
void ListenToLevelFindings(bool printed);
// After the level has loaded: the one line about its errors, when there were any and they
// were not printed already.
void AnnounceLevelErrors();
