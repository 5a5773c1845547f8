#pragma once
// Reads one registry file of a Wine prefix ("system.reg", "user.reg", "userdef.reg"): the
// "WINE REGISTRY Version 2" line, key headers ("[Software\\Acme] 1700000000" with "#time=",
// "#class=" and "#link" lines after them), and value lines: @ or a quoted name, then a quoted
// string, str(n):"...", dword:, hex: or hex(n): with lines continued by a trailing backslash.
// Texts use C escapes (\n, \0, octal, \x and up to four hexadecimal digits of a UTF-16 unit);
// raw bytes are UTF-8. Names and string data come out as Windows-1252, as Utf16ToAnsi gives them.
//
// A file that breaks any of these rules fails as a whole, naming its first bad line: half a file
// would show keys with values missing. So does a file cut in the middle of a line (its last line
// without the line end every line of a registry file has) or of a value (hexadecimal data ending
// in a comma: the line that continued it was cut away).
//
// The keys keep the text: names and data are decoded over it in place (a decoded form is never
// longer than its source), so the keys of a file take little memory beyond the file.
#include "platform/registry_node.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CWineRegistryParser {
public:
    // False with the error line (from 1) and text set, or when cancel was set on the way.
    bool Parse(std::string text, const std::atomic<int>* cancel = nullptr);

    // The file's keys, below a root without a name, holding the text.
    const std::shared_ptr<CRegistryTree>& GetTree() const { return m_pTree; }
    CRegistryNode GetRoot() const { return {m_pTree.get(), CRegistryTree::kRoot}; }
    // The ";; All keys relative to" path without its leading backslash ("User\S-1-5-21-...").
    const std::string& GetRelativeTo() const { return m_strRelativeTo; }
    size_t GetErrorLine() const { return m_nErrorLine; }
    const std::string& GetError() const { return m_strError; }
    bool WasCancelled() const { return m_bCancelled; }

private:
    // The line at m_nNext (its CR LF or LF not included), and the cursor moved past it; false at
    // the end of the text.
    bool NextLine(std::string_view& line);
    bool CheckEndsWholeLine();
    bool ParseLine(std::string_view line);
    bool ParseKeyHeader(std::string_view line);
    bool ParseValue(std::string_view line);
    bool ParseData(std::string_view data, uint32_t& type, std::string& bytes);
    // The hexadecimal data with the lines that continue it, or first alone when none do.
    std::string_view TakeHexContinuations(std::string_view first, std::string& joined);
    // Where part (a view of the text) begins in it.
    size_t OffsetOf(std::string_view part) const { return static_cast<size_t>(part.data() - m_Text.data()); }
    void ResolveLinks();
    bool Fail(const std::string& error);

    std::shared_ptr<CRegistryTree> m_pTree;
    uint32_t m_nKey = CRegistryTree::kNone;
    std::vector<uint32_t> m_aLinks;
    std::string m_strRelativeTo;
    std::string_view m_Text;
    size_t m_nNext = 0;
    // The number of the line parsed last, from 0.
    size_t m_nLine = 0;
    size_t m_nErrorLine = 0;
    std::string m_strError;
    bool m_bCancelled = false;
};
