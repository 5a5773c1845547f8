#pragma once
// Stored or native paths as text: the separators ('\\' or '/') at the end and the name after the
// last one.
#include <string>

// path without the separators at its end.
std::string WithoutTrailingSeparators(std::string path);
// The same, but a path of separators alone keeps the first ("/" stays the root).
std::string WithoutTrailingSeparatorsKeepRoot(std::string path);

// The text after the last separator; the whole path when it has none.
std::string FileNameOf(const std::string& path);
