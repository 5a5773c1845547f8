/*
 * Gives a build its own settings to change, detached from the open document. The constructor
 * copies the settings to build, and the project's own only if they are a different object.
 * BuildConstants works from these copies and the two stored paths, without going back to the
 * document.
 */
#include "builder/build_copy.h"

#include "foundation/archive.h"
#include "project/build_constants.h"
#include "project/design_doc.h"
#include "project/rv_build_data.h"
#include "screens/session_var_list.h"

namespace {

// Through the binary form, which holds every field a build reads.
std::unique_ptr<CRVBuildData> CopyOf(CRVBuildData& settings)
{
    auto copy = std::make_unique<CRVBuildData>();
    CArchive::CopyThrough([&settings](CArchive& out) { settings.Serialize(out); },
                          [&copy](CArchive& in) { copy->Serialize(in); });
    copy->m_nLastBuildResult = settings.m_nLastBuildResult;
    return copy;
}

} // namespace

CBuildCopy::CBuildCopy(CDesignDoc& doc, CRVBuildData& settings)
    : m_pSettings(CopyOf(settings)), m_strProgramFolder(doc.GetProgramFolder()),
      m_strPathName(doc.GetPathName())
{
    CRVBuildData& project = doc.ProjectData().m_BuildData;
    // Compared by address, not by content: a working copy with equal values still counts as
    // different settings.
    if (&project != &settings)
        m_pProjectSettings = CopyOf(project);
}

CBuildCopy::~CBuildCopy() = default;

void CBuildCopy::BuildConstants(CSessionVarList& list) const
{
    CBuildConstants::Build(list, m_pProjectSettings ? *m_pProjectSettings : *m_pSettings,
                           m_strProgramFolder, m_strPathName);
}
