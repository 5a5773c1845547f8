#pragma once
// What the tests of single build steps share: a builder that records its log and can be told to
// cancel, the build content the steps fill, a stand-in for the open project, and a fresh
// temporary folder.
#include "builder/build_content.h"
#include "builder/project_builder.h"
#include "tests/foundation/temp_tree.h"
#include "tests/screens/fake_document.h"

#include <algorithm>
#include <string>
#include <vector>

class CStepTestBuilder : public CProjectBuilder {
public:
    void LogLine(const std::string& text) override { m_aLines.push_back(text); }
    bool IsCancelled() override { return m_bCancel; }

    bool HasLine(const std::string& line) const
    {
        return std::find(m_aLines.begin(), m_aLines.end(), line) != m_aLines.end();
    }
    // The lines that report numbered errors and warnings.
    std::vector<std::string> Numbered() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_aLines)
            if (line.rfind("Error ", 0) == 0 || line.rfind("Warning ", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    std::vector<std::string> m_aLines;
    bool m_bCancel = false;
};

class BuildStepTest : public TempTree {
protected:
    CStepTestBuilder m_builder;
    CBuildContent m_content;
    CFakeDocument m_document;
};
