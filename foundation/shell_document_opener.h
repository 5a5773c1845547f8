#pragma once
// Opens a document with the program the desktop associates with it, and explains a failure.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CShellDocumentOpener {
public:
    // Runs an opener command (argument vector) and answers a shell result code (above 32 =
    // success). Tests inject their own so that nothing is opened.
    using CommandRunner = std::function<int(const std::vector<std::string>& argv)>;

    CShellDocumentOpener();
    explicit CShellDocumentOpener(CommandRunner runner);
    virtual ~CShellDocumentOpener() = default;

    // True when the document was handed to its program. On failure keeps the failure text and,
    // with showMessage set, shows "Failed to open <kind>:" and that text in an "Error" message
    // (kind "PDF Document" when empty). Where no program is set to open a document other than a
    // PDF file, the text names the file or folder and says so.
    bool OpenDocument(const std::filesystem::path& path, const std::string& kind,
                      bool showMessage);
    const std::string& GetErrorText() const { return m_strError; }

    // The message of a failure: "Failed to open <kind>:", an empty line and the failure text.
    static std::string GetFailureMessage(const std::string& kind, const std::string& error);
    // The failure text for a shell result code.
    static std::string GetFailureText(int shellResult);

private:
    static bool IsNoProgramResult(int shellResult);
    static bool IsPdfFile(const std::filesystem::path& path);

    CommandRunner m_runner;
    std::string m_strError;
};
