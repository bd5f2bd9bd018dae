// F12: the 320 x 224 picture kept by the back end's program. The desktop writes a PNG file
// of exact colours in the user's pictures folder (SaveScreenshot, built with the desktop's
// program only, since the page has no PNG library); the page saves its canvas.
#pragma once

#include <string>

// What F12 calls: the picture's path or name, or "" with the reason in *error. Until one is
// set, F12 says that this program keeps no pictures.
using ScreenshotWriter = std::string (*)(std::string* error);
void SetScreenshotWriter(ScreenshotWriter writer);

// The pictures folder of the XDG user directories (XDG_PICTURES_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs, or ~/.config/user-dirs.dirs) when it exists; without a
// user-dirs file, ~/Pictures when it exists; otherwise the current directory. Always an
// absolute path, so that the path printed can be opened from anywhere.
std::string PicturesDirectory();
// Writes the ScreenBitmap into a new file "quarvelin-YYYYMMDD-HHMMSS.png" there (a number
// is added when the name is taken); the file's path, or "" with the reason in *error.
std::string SaveScreenshot(std::string* error);
