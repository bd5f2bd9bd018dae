// Whether the start level can be run at all. A level that cannot be read would leave a black
// window with no word of why, so the program says so and stops instead.
#pragma once

#include <string>

enum class StartLevelProblem { None, Missing, Directory, Empty, Unreadable, Outside, Special };

// Looks at the start level's definition file in the content directory; reads no more than
// one byte of it.
StartLevelProblem CheckStartLevel();
// One sentence naming the level, its file and the content directory, for a message box.
std::string DescribeStartLevelProblem(StartLevelProblem problem);
