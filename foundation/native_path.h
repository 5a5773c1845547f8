#pragma once
// Stored paths keep the design's form (backslashes, path variables); these turn them into native
// paths only where a file is opened.
#include <filesystem>
#include <string>
#include <string_view>

// Texts are Windows-1252 bytes, file names on this system UTF-8. A stored path may hold both: its
// own texts, and the native folders that path variables and defaults put into it. Valid UTF-8
// sequences of two to four bytes are taken as native (a Windows-1252 text almost never forms one);
// every other byte is a Windows-1252 character and becomes its UTF-8 form.
std::string AnsiPathToUtf8(std::string_view path);
// The reverse, for showing a path in a Windows-1252 page or log: each valid UTF-8 sequence becomes
// its Windows-1252 byte, or unmappable(code point) when the code page has no place for it; other
// bytes are kept. The result is for showing only, never for opening a file.
std::string Utf8PathToAnsi(std::string_view path, std::string (*unmappable)(char32_t));
// unmappable for a log line ("?") and for an HTML page ("&#8364;").
std::string QuestionMarkFor(char32_t code);
std::string HtmlReferenceFor(char32_t code);

// Backslashes become slashes and texts UTF-8 (AnsiPathToUtf8); variables are expanded by their
// owners.
std::filesystem::path ToNativePath(std::string_view stored);

// A stored or native path as a person sees it in a log or message: backslashes become slashes,
// native characters Windows-1252 ("?" where it has none). Only for what is shown; stored values
// keep their form.
std::string DisplayPath(std::string_view path);

// The stored form of a native path: slashes become backslashes.
std::string ToStoredPath(const std::filesystem::path& native);

// Finds an existing file or folder below base whose relative path matches without regard to
// letter case (Windows-1252 folding), as files the program ships are named by the design in any
// case. Returns the exact existing path, or base / relative when nothing matches.
std::filesystem::path ResolvePathNoCase(const std::filesystem::path& base, std::string_view relative);
