#pragma once
// Reads a text file line by line, in the 8-bit or the 16-bit little-endian form, with progress
// shown in a progress status line and a stop flag owned by the caller.
#include "foundation/progress.h"
#include "foundation/tokenizer.h"

#include <filesystem>
#include <string>

class CTextLineReader : public CTokenizer {
public:
    CTextLineReader() = default;
    ~CTextLineReader() override = default;

    // The size against which progress is measured (usually the file's size); 0 shows none.
    void SetTotalSize(double totalSize) { m_totalSize = totalSize; }
    void SetStopFlag(const CancelFlag* stopFlag) { m_stopFlag = stopFlag; }
    void SetProgressStatus(IProgressStatus* progress) { m_progress = progress; }

    // Replaces the lines with those of the file: every line ended by a line feed, trimmed of
    // white space at its right end; a last line without a line feed is dropped. A file that
    // starts with a 16-bit byte-order mark is read as 16-bit little-endian characters, each
    // giving its low byte (the mark itself begins the first line). False only when the file
    // cannot be opened; a read error or the stop flag ends reading early.
    bool ReadFile(const std::filesystem::path& path);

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
};
