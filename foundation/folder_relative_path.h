#pragma once
// Paths a project stores may be relative. They mean the same file wherever the program was
// started: a relative one is taken from the project file's folder, never from the working folder.
#include <string>

// path (stored or native form) unchanged when it is absolute or folder is empty; otherwise the
// native path of it below folder.
std::string ResolveAgainstFolder(const std::string& path, const std::string& folder);
