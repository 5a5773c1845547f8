/*
 * Opens a document by handing a shell command to a runner and turns the runner's numeric result
 * into text for the user. OpenDocument looks for the file first and runs nothing when it is
 * absent. A failure's text is kept in m_strError and shown through NotifyError only when the
 * caller asks; a success leaves m_strError as it was. The runner can be passed to the constructor,
 * which lets a caller replace the actual launch.
 */
#include "foundation/shell_document_opener.h"

#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "platform/shell_open.h"

#include <algorithm>
#include <cctype>

#include <system_error>

CShellDocumentOpener::CShellDocumentOpener()
    : m_runner([](const std::vector<std::string>& argv) { return RunShellOpenCommand(argv); })
{
}

CShellDocumentOpener::CShellDocumentOpener(CommandRunner runner) : m_runner(std::move(runner))
{
}

bool CShellDocumentOpener::OpenDocument(const std::filesystem::path& path,
                                        const std::string& kind, bool showMessage)
{
    std::error_code error;
    // With the error_code overload nothing is thrown, and a path that cannot be examined is also
    // reported as not found.
    if (!std::filesystem::exists(path, error)) {
        m_strError = "File not found: " + path.string();
    } else {
        int result = m_runner(BuildShellOpenCommand(path.string()));
        // Results of 32 and below are failures, which GetFailureText translates.
        if (result > 32)
            return true;
        // The reader text speaks of PDF viewers: any other document names itself.
        m_strError = IsNoProgramResult(result) && !IsPdfFile(path)
                         ? "No program is set to open " + DisplayPath(path.string()) + "."
                         : GetFailureText(result);
    }
    if (showMessage)
        NotifyError(GetFailureMessage(kind, m_strError));
    return false;
}

std::string CShellDocumentOpener::GetFailureMessage(const std::string& kind, const std::string& error)
{
    return "Failed to open " + (kind.empty() ? std::string("PDF Document") : kind) + ":\r\n\r\n" + error;
}

bool CShellDocumentOpener::IsNoProgramResult(int shellResult)
{
    // The same two codes give the PDF viewer text in GetFailureText, so the two places must change
    // together.
    return shellResult == 27 || shellResult == 31;
}

bool CShellDocumentOpener::IsPdfFile(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // Lower case lets "A.PDF" match too; tolower needs the unsigned char because negative values
    // other than EOF are undefined.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".pdf";
}

std::string CShellDocumentOpener::GetFailureText(int shellResult)
{
    switch (shellResult) {
    case 0:
    case 8:
        return "The operating system is out of memory or resources.";
    case 2:
    case 3:
        return "The specified file was not found.";
    case 5:
        return "You do not have access permission to open that file.";
    case 11:
        return "The .exe file is invalid (non-Win32\xAE .exe or error in .exe image).";
    case 26:
        return "The document is already in use and is locked by another user.";
    case 27:
    case 31:
        return "Windows cannot find a PDF file viewer on your system.\r\n"
               "You can download Adobe Acrobat Reader for free from:\r\n"
               "https://get.adobe.com/reader/";
    case 28:
    case 29:
    case 30:
        return "DDE Error";
    default:
        return "Unknown";
    }
}
