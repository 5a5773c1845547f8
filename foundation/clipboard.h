#pragma once
// Copy and paste of records as XML text on the clipboard. The clipboard itself sits behind the
// IClipboard seam: the UI installs one over the system clipboard, tests and headless runs use the
// in-process one.
#include "foundation/scoped_service.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Puts text on the clipboard as plain text; false when the clipboard cannot be opened.
    virtual bool SetText(const std::string& text, bool emptyFirst) = 0;
    // The clipboard's plain text; nullopt when it holds none or cannot be opened.
    virtual std::optional<std::string> GetText() = 0;
    // Whether content under a private format registered by that name is available.
    virtual bool IsFormatAvailable(const std::string& formatName) = 0;
    // Puts bytes on the clipboard under a private format (in place of what it held); false when
    // the clipboard cannot be opened.
    virtual bool SetData(const std::string& formatName, const std::string& bytes) = 0;
    // The bytes under a private format; nullopt when it holds none or cannot be opened.
    virtual std::optional<std::string> GetData(const std::string& formatName) = 0;
    // Whether the clipboard offers text (in any of its formats), from the formats alone: the
    // text itself is not read. For enabling Paste.
    virtual bool HasText() = 0;
};

// A clipboard private to this process.
class CMemoryClipboard final : public IClipboard {
public:
    bool SetText(const std::string& text, bool emptyFirst) override;
    std::optional<std::string> GetText() override;
    bool IsFormatAvailable(const std::string& formatName) override;
    bool SetData(const std::string& formatName, const std::string& bytes) override;
    std::optional<std::string> GetData(const std::string& formatName) override;
    bool HasText() override { return !m_bBusy && m_text.has_value(); }

    // Test hooks: a busy clipboard refuses to open; private formats can be offered by name; the
    // number of reads of the text or data so far.
    void SetBusy(bool busy) { m_bBusy = busy; }
    int GetReadCount() const { return m_nReads; }
    void OfferFormat(const std::string& formatName) { m_formats.push_back(formatName); }
    void Clear();

private:
    std::optional<std::string> m_text;
    std::vector<std::string> m_formats;
    std::optional<std::pair<std::string, std::string>> m_data; // format name, bytes
    bool m_bBusy = false;
    int m_nReads = 0;
};

// The clipboard in force; never null.
IClipboard& Clipboard();
// Installs a clipboard (nullptr restores the in-process one). The caller keeps ownership.
void SetClipboard(IClipboard* clipboard);

template <>
struct ServiceSeam<IClipboard> {
    static IClipboard* Installed() { return &Clipboard(); }
    static void Install(IClipboard* service) { SetClipboard(service); }
};

void CopyTextToClipboard(const std::string& text, bool emptyFirst);
std::string GetClipboardText();
// At most maxLength bytes of the clipboard's text, ended at the first NUL; empty for a maximum of
// 1025 or more.
std::string GetClipboardTextPrefix(size_t maxLength);
// Whether Paste of records may be offered: the clipboard offers text, told by its formats alone
// (the text is read only by the paste, which refuses other content).
bool ClipboardMayHoldRecords();
// The clipboard's text, read once, when "<rootName>" (any letter case) begins within its first 72
// bytes; nullopt otherwise. For the paste itself, never to enable it.
std::optional<std::string> GetClipboardRecords(const std::string& rootName);
bool IsNamedClipboardFormatAvailable(const std::string& formatName);

// Removes an object from an owning list and deletes it; an object stands in such a list at most once.
template <class T>
void RemoveAndDeleteListItem(std::vector<std::unique_ptr<T>>& list, const T* object)
{
    auto it = std::find_if(list.begin(), list.end(),
                           [object](const std::unique_ptr<T>& item) { return item.get() == object; });
    if (it != list.end())
        list.erase(it);
}
