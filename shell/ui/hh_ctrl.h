#pragma once
// The docked Help pane: our help book's local pages in an HTML window. Only pages inside the book's
// folder are shown here; any other link goes to the user's browser.
#include <optional>
#include <string>
#include <wx/panel.h>

class wxHtmlWindow;
class wxHtmlLinkEvent;

class CHHCtrl : public wxPanel {
public:
    explicit CHHCtrl(wxWindow* parent);

    // The folder of the help book that holds its pages: helpFile is the book's file in the
    // program's "Docs" folder (stored or native form). Nothing, with a message, when the folder
    // does not exist.
    static std::optional<std::string> FindBookFolder(const std::string& helpFile);
    // Points the pane at the book in folder, as FindBookFolder gives it.
    void SetBookFolder(const std::string& folder) { m_strBookFolder = folder; }
    const std::string& GetBookFolder() const { return m_strBookFolder; }

    void SetHomeAddress(const std::string& page) { m_strHome = page; }
    // Shows a page of the book ("/Introduction/Introduction.htm"); false, showing nothing, when
    // no book is set or the page is not a file of the book.
    bool NavigateChm(const std::string& pagePath);
    bool GoHome() { return NavigateChm(m_strHome); }
    // The page shown now (its path in the book), or empty.
    const std::string& GetCurrentPage() const { return m_strCurrentPage; }
    wxHtmlWindow* GetHtmlWindow() const { return m_pHtml; }

private:
    void OnLinkClicked(wxHtmlLinkEvent& event);

    wxHtmlWindow* m_pHtml = nullptr;
    std::string m_strBookFolder;
    std::string m_strHome;
    std::string m_strCurrentPage;
};
