/*
 * Keeps the state of one build and drives its three parts: take the copy, run the steps on it,
 * write the results back. Build runs them in that order on one thread; a caller that splits them
 * must keep the same order. While m_pCopy is set, upload times wait in m_aPendingStamps. Errors
 * and warnings are counted, gathered as text and passed to the virtual LogLine.
 */
#include "builder/project_builder.h"

#include "builder/build_sequence.h"
#include "project/design_doc.h"

CProjectBuilder::CProjectBuilder()
{
    // The settings hold a pointer to the member, so a password set later reaches the signing step
    // and one Clear wipes it for both. Reset leaves this pointer in place.
    m_Settings.m_pSigningPassword = &m_SigningPassword;
    Reset();
}

void CProjectBuilder::LogLine(const std::string&) {}

void CProjectBuilder::AddWarning(int32_t code, const std::string& text)
{
    ++m_nWarningCount;
    m_strWarningText += text + "\r\n";
    LogLine("Warning " + std::to_string(code) + ": " + text);
}

void CProjectBuilder::AddUnnumberedWarning(const std::string& line)
{
    ++m_nWarningCount;
    m_strWarningText += line + "\r\n";
    LogLine(line);
}

void CProjectBuilder::AddError(int32_t code, const std::string& text)
{
    ++m_nErrorCount;
    m_strErrorText += text + "\r\n";
    LogLine("Error " + std::to_string(code) + ": " + text);
}

bool CProjectBuilder::IsCancelled()
{
    return false;
}

void CProjectBuilder::PumpMessages() {}

void CProjectBuilder::LogSummaryLine(const std::string& text)
{
    LogLine(text);
}

int32_t CProjectBuilder::Build(CDesignDoc& doc, CRVBuildData* buildData)
{
    // The typed password is wiped on this early return too, since BuildCopy, which otherwise
    // clears it, is not reached.
    if (!buildData) {
        m_SigningPassword.Clear();
        return kNoBuildSettings;
    }
    TakeBuildCopy(doc, *buildData);
    const int32_t result = BuildCopy(doc);
    ApplyBuildResults(*buildData);
    return result;
}

void CProjectBuilder::TakeBuildCopy(CDesignDoc& doc, CRVBuildData& buildData)
{
    // Themes change the document's screens, which the build copies next.
    doc.Environment().Themes().ApplyProjectTheme(doc, "");
    m_pCopy = std::make_unique<CBuildCopy>(doc, buildData);
    m_aPendingStamps.clear();
}

int32_t CProjectBuilder::BuildCopy(CDesignDoc& doc)
{
    if (!m_pCopy) {
        m_SigningPassword.Clear();
        return kNoBuildSettings;
    }
    CBuildSequence sequence(*this, *this, m_Settings, doc, *m_pCopy, m_Content);
    const int32_t result = sequence.Run();
    // The paths and the server file name are fetched after an error as well, before the sequence
    // goes out of scope.
    m_Paths = sequence.GetPaths();
    m_strServerFileName = sequence.GetServerFileName();
    m_SigningPassword.Clear();
    return result;
}

void CProjectBuilder::ApplyBuildResults(CRVBuildData& buildData)
{
    if (!m_pCopy)
        return;
    buildData.m_bBuiltBefore = m_pCopy->GetSettings().m_bBuiltBefore;
    m_pCopy.reset();
    if (m_pProjectBuildData) {
        for (const auto& [locationId, time] : m_aPendingStamps)
            StampProject(locationId, time);
    }
    m_aPendingStamps.clear();
}

void CProjectBuilder::Reset()
{
    m_Content.Reset();
    m_nErrorCount = 0;
    m_strErrorText.clear();
    m_nWarningCount = 0;
    m_strWarningText.clear();
    m_Paths = {};
    m_Settings.m_pProgressControl = nullptr;
}
