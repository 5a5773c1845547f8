#pragma once
// Telling an image file's format: by its content first, by its name's extension second.
#include <cstddef>
#include <cstdint>
#include <string>

// The format code of an image by its content, refined by its depth (for example a palette PNG
// gives kFormatPng8); an unrecognised content takes the code from fileName's extension when one
// is given, else kFormatUnknown.
int GuessImageFormat(const uint8_t* data, size_t size, const std::string* fileName);
// Code by the text after the last "." ignoring case; kFormatUnknown when none matches.
int FormatFromExtension(const std::string& path);
