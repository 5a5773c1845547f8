#pragma once
// The script editor's files: Import, Open and Export of script files (with their file dialogs)
// and files dropped on the editor.
#include <functional>
#include <string>

class CQMCodeEditorWnd;

class CCodeEditorScriptFiles {
public:
    explicit CCodeEditorScriptFiles(CQMCodeEditorWnd& editor);
    CCodeEditorScriptFiles(const CCodeEditorScriptFiles&) = delete;
    CCodeEditorScriptFiles& operator=(const CCodeEditorScriptFiles&) = delete;

    // The file's text replaces the editor's; a failure is shown and leaves the text alone.
    bool ImportFile(const std::string& path, bool open);
    bool ExportFile(const std::string& path);
    // The file dialog of Import (import) or Open, then ImportFile.
    void ChooseScriptFile(bool import, bool open);
    // The file dialog of Export, then ExportFile.
    void ChooseExportFile();
    // A dropped file: ".lua" is added to the text; ".rv2" goes to openProject (project tabs only).
    void DropFile(const std::string& path);
    void SetProjectOpener(std::function<void(const std::string&)> open) { m_OpenProject = std::move(open); }

private:
    CQMCodeEditorWnd& m_Editor;
    std::function<void(const std::string&)> m_OpenProject;
};
