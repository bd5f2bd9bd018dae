// The program's resources as tables for the platform: the menu, the accelerators, the icon
// group, the About box and the version block, and the help document's pages and keywords.
#pragma once

#include "platform/resource_tables.h"

const ModuleResources& QuarvelinModuleResources();

// The help document "TESSARY.HLP", whose pages lie in the given directory.
HelpDocumentResource QuarvelinHelpDocument(const char* directory);
