#pragma once
// A simple HTML page (the build's publish report): a title, a text for the page head (the
// report's style sheet) and headings, paragraphs and form blocks in order.
// Title, head text and element texts are written as they are, unescaped: callers pass HTML
// (element texts carry markup such as "<b>", the head text a style sheet). Escape plain text
// before passing it.
#include <memory>
#include <string>
#include <vector>

class CHtmlPageWriter {
public:
    // Element types: 0 to 5 the headings h1 to h6, 6 a paragraph, 7 a form block.
    enum EElementType { H1 = 0, H2, H3, H4, H5, H6, Paragraph, Form };

    CHtmlPageWriter() = default;
    virtual ~CHtmlPageWriter() = default;

    void SetTitle(const std::string& title) { m_strTitle = title; }
    void SetHeadText(const std::string& headText) { m_strHeadText = headText; }
    // Appends an element; a type outside 0 to 7 is written as nothing.
    void AddElement(int type, const std::string& text);

    // Creates the missing folders of path (stored or native form) and replaces the file with the
    // page atomically (an old file loses its write protection first, so it can be replaced).
    // False, the old file untouched, when a folder cannot be created or the file not written.
    bool WriteFile(const std::string& path, std::string* error = nullptr) const;

private:
    struct SElement {
        int type;
        std::string text;
    };

    // "<html>", the head with the title and the head text, "<body>", the elements, "</body>" and
    // "</html>"; lines end in CR LF, no line end after "</html>".
    std::string GetPageText() const;

    std::string m_strTitle;
    std::string m_strHeadText;
    std::vector<std::unique_ptr<SElement>> m_elements;
};
