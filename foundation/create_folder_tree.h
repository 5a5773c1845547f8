#pragma once
// Creates every missing folder of an absolute path (stored or native form; surrounding white space
// and trailing separators ignored). True when every folder of the path exists afterwards; false for
// an empty, one-character or relative path, or when a folder cannot be created.
#include <string_view>

bool CreateFolderTree(std::string_view path);
