/*
 * Returns a build's working data to its starting state.
 */
#include "builder/build_content.h"

void CBuildContent::Reset()
{
    m_ClientData.ResetDefaults();
    m_ServerData.ResetDefaults();
    m_aProjectLanguages.clear();
    m_SessionVars.RemoveAll();
    m_IncludeList.RemoveAll();
    m_aLanguageFiles.clear();
    m_EmbeddedFonts.RemoveAll();
    m_Images.RemoveAll();
    // Clearing the path lists only forgets the paths; no file is deleted.
    m_aTempFiles.clear();
    m_aSupportFiles.clear();
    m_strProjectFolder.clear();
}
