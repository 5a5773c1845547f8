#pragma once
// The fonts installed on this machine, through fontconfig and FreeType: which file holds a face,
// and what its embedding rights are. Names are Windows-1252 texts, as everywhere in the core;
// fontconfig's UTF-8 is converted at this edge.
//
// A face is found only under its own family name. Fontconfig always answers with some font, so
// its substitutes (aliases, the default sans face) are never taken: a family that is not installed
// is not found.
#include <cstdint>
#include <string>

struct InstalledFontFace {
    std::string strPath;     // native path of the font file
    int nIndex = 0;          // the face's index inside a collection file
    std::string strFullName; // e.g. "DejaVu Sans Bold"; the family name when the font has none
};

// Loads fontconfig's configuration and font list once per process. Every call into fontconfig
// comes after it (the functions below call it themselves).
void StartFontconfig();

// The TrueType or OpenType face of the family `face` (ignoring case, as face names match) that is
// nearest to the weight (100 to 900 as in a LOGFONT; 0 means 400) and italic flag, as font
// creation picks a face of a family. False when no such family is installed.
bool FindInstalledFont(const std::string& face, int weight, bool italic, InstalledFontFace& found);

// The face of the family `face` whose style name is `style` (both ignoring case), such as
// "DejaVu Sans" "Bold Oblique". False when the family has no face of that style.
bool FindInstalledFontStyle(const std::string& face, const std::string& style,
                            InstalledFontFace& found);

// The embedding permissions (the OS/2 table's fsType) of the face at index in a font file.
// False when the file is not a TrueType or OpenType font.
bool ReadFontEmbeddingType(const std::string& path, int index, uint16_t& fsType);

// fsType bit: the font may not be embedded ("restricted license embedding").
constexpr uint16_t kFontEmbedRestricted = 0x0002;
