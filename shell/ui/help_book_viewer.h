#pragma once
// The help viewer: our help book (the ".hhp" beside the help file's name in the program's "Docs"
// folder, with its contents and index) in the toolkit's help window. The book is loaded on the
// first page asked for, so that starting the program does not pay for it.
#include <memory>
#include <string>

class CHelpController;
class wxHtmlHelpController;
class wxWindow;

class CHelpBookViewer {
public:
    // helpFile is the document's help file ("...\Docs\Ravolin.chm", stored or native form); the
    // book is "Ravolin.hhp" in the same folder. parent owns the help window.
    CHelpBookViewer(wxWindow* parent, const std::string& helpFile);
    ~CHelpBookViewer();

    // Shows a page of the book ("/Introduction/Introduction.htm") with the contents beside it;
    // false, showing nothing, for a page that is not a file inside the book's folder or a book
    // that cannot be read.
    bool DisplayTopic(const std::string& pagePath);
    // The help window's controller once a page was shown, else null.
    wxHtmlHelpController* GetController() const;

private:
    bool LoadBook();

    wxWindow* m_pParent;
    std::string m_strBookFile;
    std::string m_strBookFolder;
    std::unique_ptr<CHelpController> m_pController;
};
