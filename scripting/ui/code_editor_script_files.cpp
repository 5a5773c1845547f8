/*
 * Moves script text between files and the editor. Import and Open replace the text, Export writes
 * it out, and a dropped script is appended. The dialog methods only choose a path and hand it to
 * ImportFile or ExportFile, which do the work and report failures. Loaded text is checked for
 * characters that can't be stored before the editor is touched, so a refusal leaves the script
 * unchanged.
 */
#include "scripting/ui/code_editor_script_files.h"

#include "foundation/atomic_file.h"
#include "foundation/notifier.h"
#include "foundation/text_file.h"
#include "foundation/ui/ansi_wx_text.h"
#include "scripting/ui/qm_code_editor_wnd.h"

#include <filesystem>
#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {

constexpr const char* kScriptFilter = "Lua Files (*.lua)|*.lua|All files (*.*)|*.*";

// The size and the limit, for a file refused as too large; empty otherwise.
std::string TooLargeDetail(int loadResult, const std::string& path)
{
    if (loadResult != CTextFile::kTooLarge)
        return {};
    // The overload with an error code doesn't throw: if the size can't be read, the message says
    // "more than that" instead of a number.
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    const std::string has = error ? "more than that" : std::to_string(size) + " bytes";
    return "\n\nA script file may have at most " + std::to_string(CTextFile::kMaxSize) +
           " bytes (10 MiB); this one has " + has + ".";
}

} // namespace

CCodeEditorScriptFiles::CCodeEditorScriptFiles(CQMCodeEditorWnd& editor) : m_Editor(editor)
{
}

bool CCodeEditorScriptFiles::ImportFile(const std::string& path, bool open)
{
    CTextFile file;
    const int result = file.Load(path);
    if (result != CTextFile::kLoaded) {
        const char* what = open ? "Failed to load text file:\n\n" : "Failed to open text file:\n\n";
        Notifier().Show("Export Error", what + path + TooLargeDetail(result, path));
        return false;
    }
    // A character the project cannot store refuses the whole file: the script stays as it was.
    if (!AnsiStorableOrRefuse(file.GetText()))
        return false;
    m_Editor.SetText(AnsiToWx(file.GetText()));
    return true;
}

bool CCodeEditorScriptFiles::ExportFile(const std::string& path)
{
    // What is written is the editor's script text in its stored form, not the control's wide
    // string.
    if (!WriteFileAtomic(path, m_Editor.GetScriptText())) {
        Notifier().Show("Export Error", "Failed to save text file:\n\n" + path);
        return false;
    }
    return true;
}

void CCodeEditorScriptFiles::ChooseScriptFile(bool import, bool open)
{
    // Only Open asks the dialog for an existing file; for Import, a path that can't be loaded is
    // left to ImportFile's error message.
    long style = wxFD_OPEN;
    if (open)
        style |= wxFD_FILE_MUST_EXIST;
    wxFileDialog dialog(&m_Editor, import ? "Import" : "Open", "", "*.lua", kScriptFilter, style);
    if (dialog.ShowModal() == wxID_OK)
        ImportFile(WxToPath(dialog.GetPath()), open);
}

void CCodeEditorScriptFiles::ChooseExportFile()
{
    wxFileDialog dialog(&m_Editor, "Export", "", "*.lua", kScriptFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK)
        ExportFile(WxToPath(dialog.GetPath()));
}

void CCodeEditorScriptFiles::DropFile(const std::string& path)
{
    // Lower case makes "A.LUA" count as "lua"; a file with another extension is ignored without a
    // message.
    const std::string extension = wxFileName(PathToWx(path)).GetExt().Lower().ToStdString();
    if (extension == "rv2") {
        if (m_OpenProject)
            m_OpenProject(path);
        return;
    }
    if (extension != "lua")
        return;
    CTextFile file;
    // Unlike ImportFile, a drop that fails to load shows no message from here.
    if (file.Load(path) != CTextFile::kLoaded || !AnsiStorableOrRefuse(file.GetText()))
        return;
    const std::string old = m_Editor.GetScriptText();
    // The line break goes in only between two texts: "a" and a file holding "b" give "a\r\nb",
    // while an empty editor gets just "b".
    m_Editor.SetText(AnsiToWx(old.empty() ? file.GetText() : old + "\r\n" + file.GetText()));
    m_Editor.DocumentEnd();
}
