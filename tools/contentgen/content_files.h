// Writing the files of a content tree: PCX images in a palette, definition files with the
// line ends the definition language expects, and the System folder every tree needs (the
// start-up palette, the stand-in image and the two font sheets). Folders are made as needed;
// each writer is false, with "cannot write PATH" in *error, when its file cannot be written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content_images.h"
#include "system_palette.h"

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                std::string* error);
// The image's file indices with the palette at the file's end.
bool WriteImage(const std::filesystem::path& path, const IndexedImage& image, std::string* error,
                const FilePaletteBytes& palette = SystemPalette());
// Each '\n' of the text is written as carriage return and line feed.
bool WriteDefinition(const std::filesystem::path& path, const std::string& text,
                     std::string* error);
// root: the resource root (".../QUARVLIN/RSRC").
bool WriteSystemFiles(const std::filesystem::path& root, std::string* error);
