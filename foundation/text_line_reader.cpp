#include "foundation/text_line_reader.h"

#include <climits>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

constexpr int kEndOfFile = -1;

// The next character: a byte, or a 16-bit little-endian unit; kEndOfFile at the end or on error.
int ReadChar(std::FILE* file, bool wide)
{
    int low = std::getc(file);
    if (low == EOF || !wide)
        return low == EOF ? kEndOfFile : low;
    int high = std::getc(file);
    if (high == EOF)
        return kEndOfFile;
    return low | (high << 8);
}

bool StartsWithByteOrderMark(std::FILE* file)
{
    int first = ReadChar(file, true);
    std::rewind(file);
    return first == 0xFEFF || first == 0xFFFE;
}

// Reads up to a line feed (not kept); false when the file ends first, the partial line dropped.
bool ReadLine(std::FILE* file, bool wide, std::string& line)
{
    line.clear();
    for (;;) {
        int c = ReadChar(file, wide);
        if (c == kEndOfFile)
            return false;
        if (c == '\n')
            return true;
        line.push_back(static_cast<char>(c & 0xFF));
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
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    bool wide = StartsWithByteOrderMark(file.get());
    std::string line;
    while (!ShouldStop() && ReadLine(file.get(), wide, line)) {
        std::string item = TrimRight(line);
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
