#include "foundation/text_line_reader.h"

#include "platform/ansi_text.h"
#include "foundation/regular_file.h"

#include <climits>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

constexpr int kEndOfFile = -1;

enum class Form { Bytes, Utf16Le, Utf16Be };

// The next character: a byte, or a 16-bit unit; kEndOfFile at the end or on error (a last odd
// byte of a 16-bit file is no character).
int ReadChar(std::FILE* file, Form form)
{
    int first = std::getc(file);
    if (first == EOF)
        return kEndOfFile;
    if (form == Form::Bytes)
        return first;
    int second = std::getc(file);
    if (second == EOF)
        return kEndOfFile;
    return form == Form::Utf16Le ? first | (second << 8) : (first << 8) | second;
}

// Looks at the byte-order mark and leaves the file after it (at the start when there is none).
Form ReadByteOrderMark(std::FILE* file)
{
    int first = ReadChar(file, Form::Utf16Le);
    if (first == 0xFEFF)
        return Form::Utf16Le;
    if (first == 0xFFFE)
        return Form::Utf16Be;
    std::rewind(file);
    return Form::Bytes;
}

// Reads up to a line feed (not kept); false when the file ends before any character. A last line
// without a line feed is a line. Sets unmapped when a 16-bit character has no Windows-1252 byte.
bool ReadLine(std::FILE* file, Form form, std::string& line, bool& unmapped)
{
    line.clear();
    unmapped = false;
    bool any = false;
    for (;;) {
        int c = ReadChar(file, form);
        if (c == kEndOfFile)
            return any;
        any = true;
        if (c == '\n')
            return true;
        if (form == Form::Bytes) {
            line.push_back(static_cast<char>(c));
            continue;
        }
        char ansi = Utf16ToAnsi(static_cast<char16_t>(c));
        unmapped = unmapped || (ansi == '?' && c != '?');
        line.push_back(ansi);
    }
}

std::string TrimRight(std::string line)
{
    size_t last = line.find_last_not_of(" \t\n\v\f\r");
    line.erase(last == std::string::npos ? 0 : last + 1);
    return line;
}

} // namespace

bool CTextLineReader::ReadFile(const std::filesystem::path& path)
{
    m_items.clear();
    FilePtr file(OpenRegularFileStream(path));
    if (!file)
        return false;
    m_unmappedLines.clear();
    Form form = ReadByteOrderMark(file.get());
    std::string line;
    bool unmapped = false;
    while (!ShouldStop() && ReadLine(file.get(), form, line, unmapped)) {
        std::string item = TrimRight(line);
        if (unmapped)
            m_unmappedLines.push_back(static_cast<int>(m_items.size()));
        OnItem(item);
        m_items.push_back(std::move(item));
    }
    return true;
}

bool CTextLineReader::ShouldStop()
{
    return IsCancelled(m_stopFlag);
}

void CTextLineReader::OnItem(std::string item)
{
    m_bytesRead += static_cast<double>(item.size()) + 2;
    m_dotCount = m_dotCount % 10 + 1;
    if (!m_progress || m_totalSize <= 0)
        return;
    double percent = m_bytesRead / m_totalSize * 100;
    // A total set too small must not overflow the conversion.
    int shown = percent < INT_MAX ? static_cast<int>(percent) : INT_MAX;
    SetProgressText("Parsing lines: %" + std::to_string(shown) + " " +
                    std::string(static_cast<size_t>(m_dotCount), '.'));
}

void CTextLineReader::SetProgressText(const std::string& text)
{
    if (m_progress)
        m_progress->SetStatusText(text);
}
