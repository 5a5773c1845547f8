/*
 * Loads and saves the editor settings as XML, using the same name tables in both directions so
 * that a name and its value share an index. Load moves one document cursor from the root into a
 * section, picks values by name and steps out again, so each helper depends on where the previous
 * one left the cursor. Values are overwritten one at a time as they are found, not collected
 * first. Save builds a new document from the current values, so elements that only an older file
 * had are not carried over.
 */
#include "scripting/code_preferences.h"

#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

#include <cstdlib>
#include <functional>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kRoot = "CodePreferences";
constexpr uint32_t kNone = 0xFFFFFFFF; // a colour the editor leaves to its window

// Parallel to kWindowOptionNames: index 15, for example, is "TABSIZE" with the value 4. A new
// option needs an entry at the same place in both arrays.
const std::array<int32_t, CCodePreferences::kWindowOptionCount> kDefaultWindowOptions = {
    1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 0, 4, 0, 0};

// 0x00BBGGRR, in file order.
const std::array<uint32_t, CCodePreferences::kColorCount> kDefaultColors = {
    0xFFFFFF, 0xF0F0F0, kNone,    0x00FFFF, 0x000000, kNone,    0x008080, kNone,
    0xFF0000, kNone,    0x000080, kNone,    0xFF0000, kNone,    0x008000, kNone,
    0x808080, kNone,    0x000000, kNone,    0x800080, kNone,    0x800000, kNone,
    0x0000FF, kNone,    0x808080, 0xF0F0F0, 0xC0C0C0, 0xC0C0C0, 0xE8FFFF};

// The record index of each file-order font style: "NumericLiteral" is byte 1, "PlainText" byte 0.
constexpr size_t kFontStyleByte[CCodePreferences::kFontStyleCount] = {1, 0, 2, 3, 4,  5,
                                                                      6, 7, 8, 9, 10, 11};

// C library number rules: decimal for integers, an unsigned value may be hexadecimal (0x) or
// octal (leading 0).
int32_t ToInt(const std::string& text)
{
    // Parsed as 64 bits and then narrowed, because Save writes some signed fields as unsigned
    // text. "4294967295" becomes -1 here, where a 32-bit parse would stop at 2147483647. Text that
    // does not start with a number gives 0.
    return static_cast<int32_t>(std::strtoll(text.c_str(), nullptr, 10));
}

uint32_t ToUnsigned(const std::string& text)
{
    // Base 0 lets the prefix choose the notation: "255" and "0xFF" both give 255, while "010"
    // gives 8.
    return static_cast<uint32_t>(std::strtoull(text.c_str(), nullptr, 0));
}

// Runs body inside the root's child section of that name; nothing when it is missing. The cursor
// is on the root before and after.
void ReadSection(CXmlDocument& doc, const char* name, const std::function<void()>& body)
{
    int parent, current, child;
    doc.GetPosition(parent, current, child);
    // Child position 0 restarts the search at the first child, so sections are found in whatever
    // order the file holds them.
    doc.SetPosition(parent, current, 0);
    if (!doc.FindChildElement(name))
        return;
    // From here the section is the parent and its values are the children that body searches.
    // OutOfElement must follow, or the next section would be looked for inside this one.
    doc.IntoElement();
    body();
    doc.OutOfElement();
}

// The text of the section's first child of that name.
bool ReadValue(CXmlDocument& doc, const char* name, std::string& text)
{
    int parent, current, child;
    doc.GetPosition(parent, current, child);
    doc.SetPosition(parent, current, 0);
    if (!doc.FindChildElement(name))
        return false;
    // The cursor stays on the child that was found; ReadBlock relies on this to read an attribute
    // of the same element.
    text = doc.GetChildText();
    return true;
}

// Leaves value as it was when the element is missing, then narrows the number to the type of the
// field. The isUnsigned flag matters for hexadecimal text: "0xFF" gives 255 with it, but 0 without
// it, since decimal parsing stops at the x.
template <typename T>
void ReadNumber(CXmlDocument& doc, const char* name, T& value, bool isUnsigned = false)
{
    std::string text;
    if (ReadValue(doc, name, text))
        value = static_cast<T>(isUnsigned ? static_cast<int64_t>(ToUnsigned(text)) : ToInt(text));
}

// A base64 block with its "BuffSize"; false (block unchanged) when missing, empty, or not
// decoding to exactly that many bytes.
bool ReadBlock(CXmlDocument& doc, const char* name, std::string& block)
{
    std::string text;
    if (!ReadValue(doc, name, text))
        return false;
    const long size = std::strtol(doc.GetChildAttribute("BuffSize").c_str(), nullptr, 10);
    // A block that was saved empty has the size 0 and ends here, so loading it does not clear a
    // block already in memory.
    if (size <= 0)
        return false;
    // The first call has no buffer and only asks how many bytes to allocate; the second one
    // decodes.
    const int needed = CXmlDocument::DecodeBase64(text.c_str(), nullptr, 0);
    if (needed <= 0)
        return false;
    std::vector<unsigned char> buffer(static_cast<size_t>(needed));
    const int decoded = CXmlDocument::DecodeBase64(text.c_str(), buffer.data(), needed);
    // Compares the bytes really decoded with the recorded size, so a shortened or altered text is
    // refused before block is touched.
    if (decoded != size)
        return false;
    block.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(decoded));
    return true;
}

// The counterpart of ReadSection: body's elements land inside the new section, and stepping out
// afterwards makes the next section its sibling instead of its child.
void WriteSection(CXmlDocument& doc, const char* name, const std::function<void()>& body)
{
    doc.AddElement(name, nullptr, false, true);
    doc.IntoElement();
    body();
    doc.OutOfElement();
}

// An empty block is still written, as an empty element with "BuffSize" 0, so the file has an
// element for each macro, recorded or not.
void WriteBlock(CXmlDocument& doc, const std::string& name, const std::string& block)
{
    const std::string text =
        block.empty() ? std::string()
                      : CXmlDocument::EncodeBase64(
                            reinterpret_cast<const unsigned char*>(block.data()), block.size());
    XMLWriteString(doc, name, text);
    int parent, current, child;
    // The child position is now the element just written, which is the one that must carry the
    // size. Adding another element before this point would put the attribute on the wrong one.
    doc.GetPosition(parent, current, child);
    doc.SetAttributeInt(child, "BuffSize", static_cast<int>(block.size()));
}

// Names count from 0, so the first macro is "Macro0". Load and Save both use this function and so
// agree on the names.
std::string MacroName(size_t index)
{
    return "Macro" + std::to_string(index);
}

} // namespace

// These strings are the element names in the file. Reordering them without the values gives each
// option the setting of another.
const std::array<const char*, CCodePreferences::kWindowOptionCount>
    CCodePreferences::kWindowOptionNames = {
        "COLORSYNTAX", "HSPLITTER",      "VSPLITTER",       "HSCROLLBAR",   "VSCROLLBAR",
        "WHOLEWORD",   "AUTOINDENTMODE", "SMOOTHSCROLLING", "LINETOOLTIPS", "LEFTMARGIN",
        "COLUMNSEL",   "DRAGDROP",       "CASESENSITIVE",   "PRESERVECASE", "TABEXPAND",
        "TABSIZE",     "NORMALIZECASE",  "SELBOUNDS"};

// Parallel to kDefaultColors: index 8 is "KeywordForeground" with 0xFF0000, which is blue because
// the blue byte comes first. The spelling is part of the file format, so after renaming an entry
// Load no longer finds that colour in existing files and keeps the current value.
const std::array<const char*, CCodePreferences::kColorCount> CCodePreferences::kColorNames = {
    "WindowBackground",
    "LeftMarginBackground",
    "BookmarkForeground",
    "BookmarkBackground",
    "PlainTextForeground",
    "PlainTextBackground",
    "NumericLiteralForeground",
    "NumericLiteralBackground",
    "KeywordForeground",
    "KeywordBackground",
    "OperatorForeground",
    "OperatorBackground",
    "ScopeKeywordForeground",
    "ScopeKeywordBackground",
    "CommentForeground",
    "CommentBackground",
    "StringForeground",
    "StringBackground",
    "PlainTagTextForeground",
    "PlainTagTextBackground",
    "TagEntityForeground",
    "TagEntityBackground",
    "TagElementNameForeground",
    "TagElementNameBackground",
    "TagAttributeNameForeground",
    "TagAttributeNameBackground",
    "LineNumberForeground",
    "LineNumberBackground",
    "LineNumberSeparateLine",
    "LeftMarginSeparateLine",
    "LighlightedLine"};

// Only the first two entries differ from the record order; from "Keyword" at index 2 onwards both
// orders agree. Index m_aFontStyles through kFontStyleByte when starting from a name.
const std::array<const char*, CCodePreferences::kFontStyleCount> CCodePreferences::kFontStyleNames =
    {"NumericLiteral", "PlainText",      "Keyword",          "Operator",
     "ScopeKeyword",   "Comment",        "String",           "TagText",
     "TagEntity",      "TagElementName", "TagAttributeName", "LineNumber"};

CCodePreferences::CCodePreferences()
    : m_aWindowOptions(kDefaultWindowOptions), m_aColors(kDefaultColors)
{
    // Index 2 is "Keyword" in the record order.
    m_aFontStyles[2] = 1; // keywords bold
    m_KeyMap.ApplyProgramDefaults();
}

CCodePreferences::LoadResult CCodePreferences::Load(const std::filesystem::path& path)
{
    CXmlDocument doc;
    if (!doc.LoadFile(path.string())) {
        // The reset has to come first, because ApplyProgramDefaults only adjusts the bindings it
        // finds and would leave the user's other changes in place.
        m_KeyMap.ResetToDefaults();
        m_KeyMap.ApplyProgramDefaults();
        return LoadResult::kUnreadable;
    }
    // FindElement puts the cursor on the root, where each ReadSection call below expects it.
    if (!doc.FindElement() || doc.GetNodeName() != kRoot)
        return LoadResult::kNoRoot;
    ReadSection(doc, "WindowProperties", [&] {
        for (size_t i = 0; i < kWindowOptionCount; ++i)
            ReadNumber(doc, kWindowOptionNames[i], m_aWindowOptions[i]);
    });
    ReadSection(doc, "ColorInfo", [&] {
        for (size_t i = 0; i < kColorCount; ++i)
            ReadNumber(doc, kColorNames[i], m_aColors[i], true);
    });
    ReadSection(doc, "FontStyleInfo", [&] {
        for (size_t i = 0; i < kFontStyleCount; ++i)
            ReadNumber(doc, kFontStyleNames[i], m_aFontStyles[kFontStyleByte[i]]);
    });
    ReadSection(doc, "Font", [&] {
        ReadNumber(doc, "lfHeight", m_Font.lfHeight);
        ReadNumber(doc, "lfWidth", m_Font.lfWidth);
        ReadNumber(doc, "lfEscapement", m_Font.lfEscapement);
        ReadNumber(doc, "lfOrientation", m_Font.lfOrientation);
        ReadNumber(doc, "lfWeight", m_Font.lfWeight);
        ReadNumber(doc, "lfItalic", m_Font.lfItalic);
        ReadNumber(doc, "lfUnderline", m_Font.lfUnderline);
        ReadNumber(doc, "lfStrikeOut", m_Font.lfStrikeOut);
        ReadNumber(doc, "lfCharSet", m_Font.lfCharSet);
        ReadNumber(doc, "lfOutPrecision", m_Font.lfOutPrecision);
        ReadNumber(doc, "lfClipPrecision", m_Font.lfClipPrecision);
        ReadNumber(doc, "lfQuality", m_Font.lfQuality);
        ReadNumber(doc, "lfPitchAndFamily", m_Font.lfPitchAndFamily);
        ReadValue(doc, "lfFaceName", m_Font.lfFaceName);
    });
    ReadSection(doc, "LineNumbering", [&] {
        ReadNumber(doc, "Enabled", m_nLineNumbersEnabled);
        ReadNumber(doc, "StartAt", m_nLineNumbersStartAt);
        ReadNumber(doc, "Style", m_nLineNumberStyle, true);
    });
    ReadSection(doc, "UndoLevels", [&] { ReadNumber(doc, "UndoLimit", m_nUndoLimit); });
    ReadSection(doc, "Macros", [&] {
        for (size_t i = 0; i < m_aMacros.size(); ++i) {
            // A fresh string for each macro, so that a refused block never reaches m_aMacros. The
            // decode check runs only after the size check has passed, and the block is stored in
            // its encoded form.
            std::string block;
            if (ReadBlock(doc, MacroName(i).c_str(), block) && CEditorMacro::DecodeBlock(block))
                m_aMacros[i] = std::move(block);
        }
    });
    ReadSection(doc, "HotKeys", [&] {
        std::string block;
        if (ReadBlock(doc, "HOTKEYS", block))
            m_KeyMap.SetBlock(block);
    });
    return LoadResult::kLoaded;
}

bool CCodePreferences::Save(const std::filesystem::path& path) const
{
    CXmlDocument doc;
    if (!doc.AddElement(kRoot))
        return false;
    auto signedText = [](int32_t value) { return std::to_string(value); };
    auto unsignedText = [](uint32_t value) { return std::to_string(value); };
    // The byte fields of the font are written as signed bytes.
    auto byteText = [](uint8_t value) { return std::to_string(static_cast<int8_t>(value)); };
    WriteSection(doc, "WindowProperties", [&] {
        for (size_t i = 0; i < kWindowOptionCount; ++i)
            XMLWriteString(doc, kWindowOptionNames[i], signedText(m_aWindowOptions[i]));
    });
    WriteSection(doc, "ColorInfo", [&] {
        // Colours are written in decimal, so kNone appears as 4294967295 and is read back as the
        // same value.
        for (size_t i = 0; i < kColorCount; ++i)
            XMLWriteString(doc, kColorNames[i], unsignedText(m_aColors[i]));
    });
    WriteSection(doc, "FontStyleInfo", [&] {
        for (size_t i = 0; i < kFontStyleCount; ++i)
            XMLWriteString(doc, kFontStyleNames[i], signedText(m_aFontStyles[kFontStyleByte[i]]));
    });
    WriteSection(doc, "Font", [&] {
        XMLWriteString(doc, "lfHeight", signedText(m_Font.lfHeight));
        // Written as unsigned although the field is signed: a width of -1 becomes "4294967295",
        // which ToInt turns back into -1. The height above keeps its sign, so the default is
        // written as "-12".
        XMLWriteString(doc, "lfWidth", unsignedText(static_cast<uint32_t>(m_Font.lfWidth)));
        XMLWriteString(doc, "lfEscapement",
                       unsignedText(static_cast<uint32_t>(m_Font.lfEscapement)));
        XMLWriteString(doc, "lfOrientation",
                       unsignedText(static_cast<uint32_t>(m_Font.lfOrientation)));
        XMLWriteString(doc, "lfWeight", unsignedText(static_cast<uint32_t>(m_Font.lfWeight)));
        XMLWriteString(doc, "lfItalic", byteText(m_Font.lfItalic));
        XMLWriteString(doc, "lfUnderline", byteText(m_Font.lfUnderline));
        XMLWriteString(doc, "lfStrikeOut", byteText(m_Font.lfStrikeOut));
        // A character set of 238 is written as "-18"; ReadNumber parses -18 and narrowing it to a
        // byte gives 238 again. Values below 128 look the same either way.
        XMLWriteString(doc, "lfCharSet", byteText(m_Font.lfCharSet));
        XMLWriteString(doc, "lfOutPrecision", byteText(m_Font.lfOutPrecision));
        XMLWriteString(doc, "lfClipPrecision", byteText(m_Font.lfClipPrecision));
        XMLWriteString(doc, "lfQuality", byteText(m_Font.lfQuality));
        XMLWriteString(doc, "lfPitchAndFamily", byteText(m_Font.lfPitchAndFamily));
        XMLWriteString(doc, "lfFaceName", m_Font.lfFaceName);
    });
    WriteSection(doc, "LineNumbering", [&] {
        XMLWriteString(doc, "Enabled", signedText(m_nLineNumbersEnabled));
        XMLWriteString(doc, "StartAt", signedText(m_nLineNumbersStartAt));
        XMLWriteString(doc, "Style", unsignedText(m_nLineNumberStyle));
    });
    WriteSection(doc, "UndoLevels",
                 [&] { XMLWriteString(doc, "UndoLimit", signedText(m_nUndoLimit)); });
    WriteSection(doc, "Macros", [&] {
        for (size_t i = 0; i < m_aMacros.size(); ++i)
            WriteBlock(doc, MacroName(i), m_aMacros[i]);
    });
    WriteSection(doc, "HotKeys", [&] { WriteBlock(doc, "HOTKEYS", m_KeyMap.GetBlock()); });
    // The event panels' per-user copy lives in a folder of its own that may not exist yet.
    std::error_code error;
    // A bare file name has no folder to create. The error code overload keeps a failure from
    // throwing; if the folder is still missing, saving the file fails and the caller gets false.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    return doc.SaveFile(path.string());
}
