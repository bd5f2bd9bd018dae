// "Did you mean" for a resource name that names no file: the nearest names among the folders
// and files the content tree holds where the name leads.
#pragma once

#include <string>

// The resource name (File:Name) of an existing file of the kind that the name was probably
// meant to be, each component that names nothing replaced by the nearest entry of its
// folder; "" when every component is found or one has no near entry.
std::string SuggestResourceName(const char* kind, const char* name);
