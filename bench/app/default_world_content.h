// A content tree for the default 32 x 32 x 32 random world: the bundled tree's system files, a
// brick texture, and a level that makes cube type 1 from it with a texture on every side and
// gives no layout, so the random grid that start-up makes is the one drawn.
#pragma once

#include <string>

// Writes the tree into a fresh temporary directory and returns that directory ("" on failure).
std::string MakeDefaultWorldContent(const std::string& bundledContent);
void RemoveContentTree(const std::string& directory);
