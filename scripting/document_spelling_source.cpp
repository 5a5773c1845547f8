/*
 * Asks the callback for the document on each call, so a checker belongs to the project open at
 * that moment. An unset callback counts as no project.
 */
#include "scripting/document_spelling_source.h"

#include "foundation/app_context.h"
#include "foundation/native_path.h"
#include "project/design_doc.h"
#include "scripting/spell_check_binding.h"

std::unique_ptr<IEditSpelling> CDocumentSpellingSource::MakeSpelling()
{
    CDesignDoc* doc = m_Document ? m_Document() : nullptr;
    if (!doc)
        return nullptr;
    return std::make_unique<CSpellCheckBinding>(
        *doc->GetPreferences(),
        CSpellCheckBinding::SFolders{AppContext().GetInstallFolder(),
                                     ToNativePath(doc->Environment().GetUserDataFolder())});
}
