#pragma once
// The code editor's settings file "_codeprefs.xml": window options, colours, font styles, font,
// line numbering, undo limit, the ten macros and the hot keys, as the eight sections of a
// "CodePreferences" document. Editors read it when they are made and write it whenever their
// settings change; the script tabs share the per-user file, the event script panels use
// "Data\_codeprefs.xml" of the program folder.
#include "scripting/editor_key_map.h"
#include "scripting/editor_macro.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

struct SCodeFont {
    int32_t lfHeight = -12;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 400;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 2;
    uint8_t lfClipPrecision = 3;
    uint8_t lfQuality = 1;
    uint8_t lfPitchAndFamily = 0x31;
    std::string lfFaceName = "Courier New";

    bool operator==(const SCodeFont&) const = default;
};

class CCodePreferences {
public:
    static constexpr size_t kWindowOptionCount = 18;
    static constexpr size_t kColorCount = 31;
    static constexpr size_t kFontStyleCount = 12;
    // Element names in file order; the values sit at the same indexes.
    static const std::array<const char*, kWindowOptionCount> kWindowOptionNames;
    static const std::array<const char*, kColorCount> kColorNames;
    // File order of the font styles; the record keeps "PlainText" first, then "NumericLiteral".
    static const std::array<const char*, kFontStyleCount> kFontStyleNames;

    enum class LoadResult {
        kLoaded,
        kNoRoot,     // parsed, but no "CodePreferences": nothing changed
        kUnreadable, // missing or not XML: only the hot keys went back to the defaults
    };

    // The editor's own defaults (hot keys with the program's adjustments).
    CCodePreferences();

    // Reads the file over the current values: a missing section or value keeps its value; a
    // macro or hot-key block whose size does not match its "BuffSize", or that does not decode,
    // is refused and the old one kept.
    LoadResult Load(const std::filesystem::path& path);
    // Writes all eight sections, atomically. False when the file could not be written.
    bool Save(const std::filesystem::path& path) const;

    std::array<int32_t, kWindowOptionCount> m_aWindowOptions{};
    std::array<uint32_t, kColorCount> m_aColors{};
    // Record order: "PlainText", "NumericLiteral", then "Keyword" to "LineNumber".
    std::array<int8_t, kFontStyleCount> m_aFontStyles{};
    SCodeFont m_Font;
    int32_t m_nLineNumbersEnabled = 0;
    int32_t m_nLineNumbersStartAt = 1;
    uint32_t m_nLineNumberStyle = 0;
    int32_t m_nUndoLimit = -1;
    // Each macro's block; empty for a macro never recorded.
    std::array<std::string, CEditorMacro::kCount> m_aMacros;
    CEditorKeyMap m_KeyMap;
};
