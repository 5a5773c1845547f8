/*
 * Gives the font tests a private home folder and makes test fonts by patching the bytes of an
 * installed TrueType file. The writer reads the font into a string, finds a table through the
 * directory at the front, edits it in place and then recomputes its checksum. The edits change no
 * length or offset, so the directory stays valid. The environment variables and fontconfig's
 * application fonts belong to the whole process, so what one test sets must be cleared before the
 * next.
 */
#include "font_test_files.h"

#include "foundation/atomic_file.h"
#include "foundation/installed_fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const char* const kHomeVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};

uint32_t GetBE(const std::string& data, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | static_cast<unsigned char>(data.at(at + i));
    return value;
}

void PutBE(std::string& data, size_t at, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        data.at(at + i) = static_cast<char>(value & 0xFF);
}

// The table record (in the directory) of a tag.
size_t FindTableRecord(const std::string& font, const char* tag)
{
    // The table count is at byte 4 and the 16-byte records start at byte 12, so record 2 is at 44.
    // The tag must have exactly four characters, because four font bytes are compared with all of
    // it.
    uint32_t count = GetBE(font, 4, 2);
    for (uint32_t i = 0; i < count; ++i) {
        size_t record = 12 + i * 16;
        if (font.compare(record, 4, tag) == 0)
            return record;
    }
    throw std::runtime_error(std::string("no table ") + tag);
}

void FixChecksum(std::string& font, size_t record)
{
    uint32_t offset = GetBE(font, record + 8, 4);
    uint32_t length = GetBE(font, record + 12, 4);
    uint32_t sum = 0;
    // The sum wraps at 32 bits. A last word that is not full is padded with zeros: for 6 bytes,
    // the second word is bytes 4 and 5 followed by two zeros.
    for (uint32_t at = 0; at < length; at += 4) {
        uint32_t word = 0;
        for (uint32_t b = 0; b < 4; ++b)
            word = word << 8 | (at + b < length ? static_cast<unsigned char>(font[offset + at + b]) : 0);
        sum += word;
    }
    PutBE(font, record + 4, sum, 4);
}

void ReplaceAll(std::string& text, size_t from, size_t to, const std::string& old,
                const std::string& replacement)
{
    // Both texts must have the same size, since to stays fixed and nothing behind a match may
    // move. The search resumes after the replacement, so replaced text is not searched again.
    for (size_t at = text.find(old, from); at != std::string::npos && at < to;
         at = text.find(old, at + old.size()))
        text.replace(at, old.size(), replacement);
}

std::string Utf16BE(const std::string& ascii)
{
    std::string out;
    for (char c : ascii) {
        out += '\0';
        out += c;
    }
    return out;
}

} // namespace

CFontTestHome::CFontTestHome(const std::string& name) : m_scratch(name)
{
    const fs::path& folder = m_scratch.Path();
    fs::create_directories(folder / "home");
    setenv("HOME", (folder / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
}

CFontTestHome::~CFontTestHome()
{
    for (const char* variable : kHomeVariables)
        unsetenv(variable);
}

fs::path DejaVuSansMonoFile()
{
    return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
}

void WriteRenamedFont(const fs::path& target, const std::string& family16, uint16_t fsType)
{
    const std::string kFamily = "DejaVu Sans Mono";
    if (family16.size() != kFamily.size())
        throw std::invalid_argument("family must have 16 characters");
    std::string font;
    if (!ReadFileBytes(DejaVuSansMonoFile(), font))
        throw std::runtime_error("DejaVu Sans Mono is not installed");
    size_t name = FindTableRecord(font, "name");
    size_t nameStart = GetBE(font, name + 8, 4);
    size_t nameEnd = nameStart + GetBE(font, name + 12, 4);
    ReplaceAll(font, nameStart, nameEnd, kFamily, family16);
    // The name table can hold one-byte and two-byte strings, so both forms are replaced, each with
    // a text of equal length.
    ReplaceAll(font, nameStart, nameEnd, Utf16BE(kFamily), Utf16BE(family16));
    FixChecksum(font, name);
    size_t os2 = FindTableRecord(font, "OS/2");
    // fsType is the 16-bit field at byte 8 of the OS/2 table. The checksum has to be taken after
    // this write.
    PutBE(font, GetBE(font, os2 + 8, 4) + 8, fsType, 2);
    FixChecksum(font, os2);
    fs::create_directories(target.parent_path());
    if (!WriteFileAtomic(target, font))
        throw std::runtime_error("cannot write " + target.string());
}

bool AddApplicationFont(const fs::path& file)
{
    StartFontconfig();
    return FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.c_str())) != 0;
}

void ClearApplicationFonts()
{
    FcConfigAppFontClear(nullptr);
}
