#pragma once
// The screen lists of a project read on the thread that parsed its file, while the program builds
// its windows: the open's screen-list reader then takes them instead of reading the same elements
// again, with the same screens and the same problems. They are read where an open finds them (the
// root's first client and server records) and, as every screen-list reader makes them, for no
// document: the open hands them the document once it has them. The open hands them to its reader
// (see SScreenListContext); only a reader of the document they were read from, standing on the
// element they were read from, takes them; any other read reads as ever.
#include "foundation/xml_file_preload.h"
#include "project/screen_list_values.h"

#include <memory>
#include <string>
#include <vector>

class CScreenListsAhead final : public CXmlPreloadResult {
public:
    ~CScreenListsAhead() override;

    // A preload follow-up: the screen lists of the project document doc; null when there are none
    // to read.
    static std::unique_ptr<CXmlPreloadResult> Read(const CXmlDocument& doc);

    // For a reader standing on a screen-list element of doc, the lists read ahead from it, once:
    // moves them to lists, adds their problems to pProblems and returns true.
    bool Take(const CXmlDocument& doc, CScreenListVector& lists, std::vector<std::string>* pProblems);

private:
    struct SRead {
        int iElement = 0;
        CScreenListVector lists;
        std::vector<std::string> problems;
        bool bTaken = false;
    };

    explicit CScreenListsAhead(const CXmlDocument& doc);
    void ReadLists(const char* record, const char* element);
    SRead* Find(const CXmlDocument& doc);

    CXmlDocument m_Doc; // shares the parsed document: a reader's document is checked against it
    std::vector<SRead> m_aRead;
};
