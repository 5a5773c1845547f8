#pragma once
// The spelling of the design environment's edit boxes: each box gets a checker set up from the
// open project's preferences record, with the program folder's and the user's custom
// dictionaries. Without an open project no box offers spelling.
#include "foundation/edit_spelling.h"

#include <functional>
#include <utility>

class CDesignDoc;

class CDocumentSpellingSource final : public IEditSpellingSource {
public:
    using DocumentSource = std::function<CDesignDoc*()>;

    explicit CDocumentSpellingSource(DocumentSource document) : m_Document(std::move(document)) {}

    std::unique_ptr<IEditSpelling> MakeSpelling() override;

private:
    DocumentSource m_Document;
};
