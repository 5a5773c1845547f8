#pragma once
// The argument grid's screen lists, screens and update servers, read from the open project.
#include "scripting/action_argument_rows.h"

class CDesignDoc;

class CDesignDocGridSource : public IArgumentGridSource {
public:
    explicit CDesignDocGridSource(const CDesignDoc& doc) : m_doc(doc) {}

    void GetScreenListNames(std::vector<std::string>& names) const override;
    void GetScreenNamesOfList(std::vector<std::string>& names, const std::string& list) const override;
    void GetUpdateServerTitles(std::vector<std::string>& titles) const override;

private:
    const CDesignDoc& m_doc;
};
