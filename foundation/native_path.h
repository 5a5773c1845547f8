#pragma once
// Stored paths keep the design's form (backslashes, path variables); these turn them into native
// paths only where a file is opened.
#include <filesystem>
#include <string>
#include <string_view>

// Backslashes become slashes; nothing else changes (variables are expanded by their owners).
std::filesystem::path ToNativePath(std::string_view stored);

// A stored or native path as a person sees it on this system: backslashes become slashes. Only
// for what is shown (log, console, report, messages); stored values keep their form.
std::string DisplayPath(std::string_view path);

// The stored form of a native path: slashes become backslashes.
std::string ToStoredPath(const std::filesystem::path& native);

// Finds an existing file or folder below base whose relative path matches without regard to
// letter case (Windows-1252 folding), as files the program ships are named by the design in any
// case. Returns the exact existing path, or base / relative when nothing matches.
std::filesystem::path ResolvePathNoCase(const std::filesystem::path& base, std::string_view relative);
