#pragma once
#include "widgets/ToolEntry.h"

#include <span>
#include <string_view>

namespace fiscalia {

// Every tool of the program, in the order of the Menu's buttons. The one
// place that names the tools: adding a tool is its folder under tools/ and
// its line in this list.
std::span<const ToolEntry> toolList();

// The tool whose Menu button has this object name, or null.
const ToolEntry* toolNamed(const char* objectName);

// The tool that opens data files of this extension ("umd", any case), or
// null.
const ToolEntry* toolForExtension(std::string_view extension);

} // namespace fiscalia
