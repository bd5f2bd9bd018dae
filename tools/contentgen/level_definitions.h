// The definition files of the bundled level, as an author would lay them out: Level01 greets
// the user, sets the shared numbers and names, and inserts one file each for the textures, the
// cube types, the actors and the world (layout and camera). Lines end in '\n' here; the
// writer ends them in carriage return and line feed.
#pragma once

#include <string>
#include <vector>

struct DefinitionFile {
    std::string name; // the file part of the resource name: "Level01" or "Level01/Textures"
    std::string text;
};

std::vector<DefinitionFile> LevelDefinitionFiles();
