#pragma once
// The code templates the script editor offers, read from the code templates file (root
// "QMCodeTemplates", one "Template" per template). Each template gets the menu command 20000
// plus its place among the templates read.
#include "project/code_template.h"

#include <memory>
#include <string_view>
#include <vector>

class CCodeTemplateList {
public:
    static constexpr int kFirstCommandID = 20000;

    CCodeTemplateList() = default;
    CCodeTemplateList(const CCodeTemplateList&) = delete;
    CCodeTemplateList& operator=(const CCodeTemplateList&) = delete;
    virtual ~CCodeTemplateList() = default;

    // Empties the list and reads the file (stored or native path). A missing or broken file, or
    // one without "QMCodeTemplates" or "Template", leaves the list empty; a template without
    // "Name" or "Top" is skipped.
    void Load(std::string_view path);

    const std::vector<std::unique_ptr<CCodeTemplate>>& GetTemplates() const { return m_aTemplates; }

private:
    std::vector<std::unique_ptr<CCodeTemplate>> m_aTemplates;
};
