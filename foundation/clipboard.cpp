/*
 * Routes the program's clipboard traffic through one replaceable pointer, which starts at an
 * in-process clipboard and falls back to it on null. The free functions add the text rules on top,
 * cutting at the first NUL and limiting prefixes, and turn a refused or empty read into an empty
 * string. Record pasting builds on the same text read and accepts the text only if its root tag
 * stands near the start.
 */
#include "foundation/clipboard.h"

#include "platform/ansi_text.h"

namespace {

constexpr size_t kPrefixLimit = 1025;
constexpr size_t kRootSearchBytes = 72;

CMemoryClipboard g_processClipboard;
IClipboard* g_clipboard = &g_processClipboard;

} // namespace

bool CMemoryClipboard::SetText(const std::string& text, bool emptyFirst)
{
    if (m_bBusy)
        return false;
    // Without emptyFirst, offered formats and private data stay available beside the new text; the
    // old text is replaced either way.
    if (emptyFirst) {
        m_formats.clear();
        m_data.reset();
    }
    m_text = text;
    return true;
}

std::optional<std::string> CMemoryClipboard::GetText()
{
    // Counted before the busy test, so refused reads count too.
    ++m_nReads;
    if (m_bBusy)
        return std::nullopt;
    return m_text;
}

bool CMemoryClipboard::IsFormatAvailable(const std::string& formatName)
{
    return (m_data && m_data->first == formatName) ||
           std::find(m_formats.begin(), m_formats.end(), formatName) != m_formats.end();
}

bool CMemoryClipboard::SetData(const std::string& formatName, const std::string& bytes)
{
    if (m_bBusy)
        return false;
    // Like the system clipboard, new content replaces all that was there.
    Clear();
    // The optional is empty here because Clear has just run.
    m_data.emplace(formatName, bytes);
    return true;
}

std::optional<std::string> CMemoryClipboard::GetData(const std::string& formatName)
{
    ++m_nReads;
    if (m_bBusy || !m_data || m_data->first != formatName)
        return std::nullopt;
    return m_data->second;
}

void CMemoryClipboard::Clear()
{
    m_text.reset();
    m_formats.clear();
    m_data.reset();
}

IClipboard& Clipboard() { return *g_clipboard; }

void SetClipboard(IClipboard* clipboard) { g_clipboard = clipboard ? clipboard : &g_processClipboard; }

void CopyTextToClipboard(const std::string& text, bool emptyFirst)
{
    // The system clipboard carries NUL-terminated text, so a text is cut at its first NUL.
    Clipboard().SetText(text.substr(0, text.find('\0')), emptyFirst);
}

std::string GetClipboardText()
{
    std::optional<std::string> text = Clipboard().GetText();
    if (!text)
        return {};
    return text->substr(0, text->find('\0'));
}

std::string GetClipboardTextPrefix(size_t maxLength)
{
    // 1024 is the largest length served; 1025 gives an empty string, not a clipped one, and the
    // clipboard is not read.
    if (maxLength >= kPrefixLimit)
        return {};
    return GetClipboardText().substr(0, maxLength);
}

bool ClipboardMayHoldRecords()
{
    return Clipboard().HasText();
}

std::optional<std::string> GetClipboardRecords(const std::string& rootName)
{
    std::string text = GetClipboardText();
    const std::string start = text.substr(0, kRootSearchBytes);
    // The whole tag must lie inside the 72 bytes: a six-byte "<root>" is found at offset 66 at the
    // latest.
    if (AnsiFindNoCase(start, "<" + rootName + ">") == std::string::npos)
        return std::nullopt;
    return text;
}

bool IsNamedClipboardFormatAvailable(const std::string& formatName)
{
    return Clipboard().IsFormatAvailable(formatName);
}
