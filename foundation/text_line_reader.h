#pragma once
// Reads a text file line by line, in the 8-bit or the 16-bit little-endian form, with progress
// shown in a progress status line and a stop flag owned by the caller.
#include "foundation/progress.h"
#include "foundation/tokenizer.h"

#include <filesystem>
#include <string>
#include <vector>

class CTextLineReader : public CTokenizer {
public:
    CTextLineReader() = default;
    ~CTextLineReader() override = default;

    // The size against which progress is measured (usually the file's size); 0 shows none.
    void SetTotalSize(double totalSize) { m_totalSize = totalSize; }
    void SetStopFlag(const CancelFlag* stopFlag) { m_stopFlag = stopFlag; }
    void SetProgressStatus(IProgressStatus* progress) { m_progress = progress; }

    // Replaces the lines with those of the file: every line ended by a line feed, and a last
    // line without one, trimmed of white space at its right end. A file that starts with a
    // 16-bit byte-order mark (either byte order) is read as 16-bit characters after the mark,
    // each converted to its Windows-1252 byte; a character the code page lacks becomes "?" and
    // its line is listed by GetUnmappedLines. False only when the file cannot be opened; a read
    // error or the stop flag ends reading early.
    bool ReadFile(const std::filesystem::path& path);
    // Indexes (from 0) of the lines of a 16-bit file that held a character without a
    // Windows-1252 byte, in order.
    const std::vector<int>& GetUnmappedLines() const { return m_unmappedLines; }

protected:
    bool ShouldStop() override;
    void OnItem(std::string item) override;
    virtual void SetProgressText(const std::string& text);

private:
    double m_totalSize = 0;
    double m_bytesRead = 0;
    int m_dotCount = 1;
    const CancelFlag* m_stopFlag = nullptr;
    IProgressStatus* m_progress = nullptr;
    std::vector<int> m_unmappedLines;
};
