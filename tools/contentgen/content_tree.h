// Writes the bundled content tree under a directory that stands for the drive the program's
// resource root lies on: "System:Basic01" of kind "PCX" becomes
// <directory>/QUARVLIN/RSRC/PCX/System/Basic01.PCX. The same bytes every run.
#pragma once

#include <string>

// False, with a message in *error, when a file cannot be written.
bool WriteContentTree(const std::string& directory, std::string* error);
