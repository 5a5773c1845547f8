#pragma once
// Copies the element texts of every language through clipboard XML, for the element pages of
// the screen designer: the copied entries' message tables travel in a "Languages" element, and
// pasting writes each pasted entry's texts under its new number.
#include "screens/language_selector.h"

#include <string>
#include <vector>

class CScreenStringIdPlan;
class CXmlDocument;

class CLanguageTextTransfer {
public:
    virtual ~CLanguageTextTransfer() = default;

    // Adds "Languages" as a child of the current element with one "VYX70Messages" per table,
    // and comes out again.
    // With a plan, each table leaves out the messages the plan's pruning would take.
    static void SaveLanguages(CXmlDocument& doc, const CLanguageFileList& tables,
                              const CScreenStringIdPlan* plan = nullptr);
    // Reads every "VYX70Messages" of the current element's "Languages" child into new tables
    // appended to the list; tables that do not read are dropped. Nothing without "Languages".
    static void LoadLanguages(CXmlDocument& doc, CLanguageFileList& tables);
    // For every table of the screen (the tables of its selector) and each of the first n pasted
    // entries: the text of the pasted id format(oldNumbers[i] + 1) becomes the screen's text of
    // format(newNumbers[i] + 1), for every format (one integer conversion, such as
    // "IDS_CTRL_CHECK_BOX_%02d"). The pasted tables come from the document's "Languages"; a
    // language they lack takes the pasted default language's texts. The screen's selection is
    // restored afterwards (left unset when it had none). Nothing without a screen selector.
    static void PasteElementTexts(CXmlDocument& doc, CLanguageSelector* pScreenSelector, int n,
                                  const std::vector<int>& oldNumbers,
                                  const std::vector<int>& newNumbers,
                                  const std::vector<std::string>& formats);
};
