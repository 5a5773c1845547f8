#pragma once
// Shortens a path for a status line by putting "/.../" in place of its last folders, keeping the
// root ("/" or "//server") and the file name. A path that cannot be shortened that way is returned
// unchanged; a file name that alone is too long gives root + "/.../" + name even when that is still
// longer than nMaxLength.
#include <string>
#include <string_view>

std::string ShortenPath(std::string_view path, size_t nMaxLength);
