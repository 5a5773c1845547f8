#pragma once
// Turns a registry export file (".reg", "REGEDIT4" or "Windows Registry Editor Version 5.00") into
// Lua calls of the client's registry actions: Registry.CreateKey for a key without values,
// Registry.SetValue for each value, Registry.DeleteKey for a "[-KEY]" section. Each line ends in
// CR LF and goes to the editor's insert callback, or to the output text when there is none.
//
// File text reaches the script only inside string literals made by QuoteLuaString; hive and type
// names come from fixed tables, so no file can add code of its own. Comment lines are escaped the
// same way, so no byte of the file can end them.
#include "foundation/progress.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CRegFileImporter {
public:
    using InsertText = std::function<void(const std::string&)>;

    CRegFileImporter() = default;
    virtual ~CRegFileImporter() = default;

    // Converts the whole file; false with the error text set when it stops. Lines already
    // produced stay where they went.
    bool Import(const std::filesystem::path& path);
    const std::string& GetError() const { return m_strError; }
    // The produced lines when no insert callback is set.
    const std::string& GetOutput() const { return m_strOutput; }

    // The progress dialog sets the flag when the author confirms Cancel.
    CancelFlag& GetCancelFlag() { return m_nCancel; }
    void SetProgress(IProgressStatus* progress) { m_pProgress = progress; }
    // The editor's insert-text operation; unset, lines collect in the output text.
    void SetInsertText(InsertText insert) { m_insertText = std::move(insert); }

protected:
    // Converts the section whose header is line index; false with the error set when it fails.
    virtual bool ProcessSection(size_t index);
    // Converts one entry (a value line with its continuations, or "" for the key alone).
    virtual bool ConvertValue(const std::string& hive, const std::string& key,
                              const std::string& text);
    // The Lua type name and the value text of a value's data.
    virtual bool ParseData(const std::string& data, std::string& type, std::string& value);

private:
    bool Fail(std::string error);
    bool FailOnLine(const std::string& what);
    bool TestCancel();
    void ShowProgress(const std::string& text);
    void Emit(const std::string& line);
    bool ReadLines(const std::filesystem::path& path);
    bool IdentifyFormat();
    bool ProcessDeletion(const std::string& hive, const std::string& key);
    bool ParseName(const std::string& text, std::string& name, size_t& dataStart);
    bool ParseString(std::string_view text, std::string& value);
    bool ParseHexBytes(std::string_view text, std::vector<unsigned char>& bytes);
    bool DecodeStrings(const std::vector<unsigned char>& bytes, std::vector<std::string>& strings);

    CancelFlag m_nCancel{0};
    IProgressStatus* m_pProgress = nullptr;
    InsertText m_insertText;
    std::string m_strOutput;
    std::string m_strError;
    std::vector<std::string> m_aLines;
    // "Windows Registry Editor Version 5.00": string data in hex values is 16-bit.
    bool m_bUnicode = false;
    // The line (from 1) of the entry being converted, for error texts.
    size_t m_nEntryLine = 0;
};
