#pragma once
// The variable names the design environment's edit boxes insert: those of the open project
// (session variables, build constants, global variables). Without an open project, none.
#include "foundation/variable_name_source.h"

#include <functional>
#include <utility>

class CDesignDoc;

class CDocumentVariableSource final : public IVariableNameSource {
public:
    using DocumentSource = std::function<CDesignDoc*()>;

    explicit CDocumentVariableSource(DocumentSource document) : m_Document(std::move(document)) {}

    void GetVariableNames(std::vector<std::string>& names) override;

private:
    DocumentSource m_Document;
};
