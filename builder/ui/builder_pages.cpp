/*
 * Builds the tabs of the Build Settings sheet and ties each one to the project's build data.
 * RegisterBuilderPages gives the factory a maker function per tab, and a maker creates its page,
 * loads it and returns it with its help topic and a write-back function, or null when the page
 * edits the project directly. The write-back functions hold a page pointer and a reference into
 * the project, so both must still exist when they are called. Until then the copied values of a
 * page stay apart from the project.
 */
#include "builder/ui/builder_pages.h"

#include "builder/ui/build_settings_code_signing_page.h"
#include "builder/ui/build_settings_constants.h"
#include "builder/ui/build_settings_page.h"
#include "builder/ui/build_settings_pre_post_build.h"
#include "builder/ui/build_settings_resource_page.h"
#include "builder/ui/build_settings_update_files.h"
#include "builder/ui/build_settings_upload_page.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/settings_sheet_page_factory.h"
#include "project/design_doc.h"
#include "project/settings_sheet_transaction.h"

namespace {

using SPage = CSettingsSheetPageFactory::SPage;

// Gives the project's own build data by reference, so whatever a maker keeps from it refers to the
// live project and not to a copy.
CRVBuildData& BuildData(CDesignDoc& doc)
{
    return doc.ProjectData().m_BuildData;
}

// Output: copies of the output values; BuiltBefore is shown, never written back.
SPage MakeOutputPage(wxWindow* book, CDesignDoc& doc, IFrameCommands&)
{
    // The lambda below captures this reference by reference, which binds to the project's object
    // and not to the local name, so it stays usable after the maker has returned.
    CRVBuildData& data = BuildData(doc);
    auto* page = new CBuildSettingsUpdateFiles(book);
    page->m_strCliFolder = data.m_strCliFolder;
    page->m_strCliFilename = data.m_strCliFilename;
    page->m_strSvrShortName = data.m_strSvrShortName;
    page->m_bCompressExecutable = data.m_bCompressExecutable;
    page->m_bBuiltBefore = data.m_bBuiltBefore;
    // Mirrors the copies above in the other direction. A new field of the page needs a line in
    // both lists: without the first the page shows a default, without the second the user's edit
    // is lost.
    return {page, page->GetHelpTopic(), [page, &data] {
                data.m_strCliFolder = page->m_strCliFolder;
                data.m_strCliFilename = page->m_strCliFilename;
                data.m_strSvrShortName = page->m_strSvrShortName;
                data.m_bCompressExecutable = page->m_bCompressExecutable;
            }};
}

// Upload and Constants edit the project's lists in place; Cancel restores them.
SPage MakeUploadPage(wxWindow* book, CDesignDoc& doc, IFrameCommands& commands)
{
    // The page receives the project's list itself, so its edits are already in the project and
    // there is nothing left to write back; hence the null function.
    auto* page = new CBuildSettingsUploadPage(book, BuildData(doc).m_aUploadLocations, &doc, commands);
    return {page, page->GetHelpTopic(), nullptr};
}

// The page works on the whole build data record by reference, and like the Upload page it returns
// no write-back function.
SPage MakeConstantsPage(wxWindow* book, CDesignDoc& doc, IFrameCommands&)
{
    auto* page = new CBuildSettingsConstants(book, BuildData(doc));
    return {page, page->GetHelpTopic(), nullptr};
}

SPage MakeCodeSigningPage(wxWindow* book, CDesignDoc& doc, IFrameCommands&)
{
    // The same record both fills the page and receives SaveSettings, so the page is loaded from
    // and saved to one place.
    CCodeSigningData& record = BuildData(doc).m_CodeSigningData;
    auto* page = new CBuildSettingsCodeSigningPage(book, record);
    return {page, page->GetHelpTopic(), [page, &record] { page->SaveSettings(record); }};
}

SPage MakeResourcesPage(wxWindow* book, CDesignDoc& doc, IFrameCommands&)
{
    CRVResourceStampData& record = BuildData(doc).m_ResourceStampData;
    auto* page = new CBuildSettingsResourcePage(book, record);
    return {page, page->GetHelpTopic(), [page, &record] { page->SaveSettings(record); }};
}

// Works like the Output page: six values go into the page now, and the same six come back when the
// write-back function runs.
SPage MakePrePostBuildPage(wxWindow* book, CDesignDoc& doc, IFrameCommands&)
{
    CRVBuildData& data = BuildData(doc);
    auto* page = new CBuildSettingsPrePostBuild(book);
    page->m_strPreBuildProg = data.m_strPreBuildProg;
    page->m_strPreBuildCmdLine = data.m_strPreBuildCmdLine;
    page->m_bPreBuildWait = data.m_bPreBuildWait;
    page->m_strPostBuildProg = data.m_strPostBuildProg;
    page->m_strPostBuildCmdLine = data.m_strPostBuildCmdLine;
    page->m_bPostBuildWait = data.m_bPostBuildWait;
    // Reads the page's fields as they are at the time of the call, not as they were when the page
    // was made.
    return {page, page->GetHelpTopic(), [page, &data] {
                data.m_strPreBuildProg = page->m_strPreBuildProg;
                data.m_strPreBuildCmdLine = page->m_strPreBuildCmdLine;
                data.m_bPreBuildWait = page->m_bPreBuildWait;
                data.m_strPostBuildProg = page->m_strPostBuildProg;
                data.m_strPostBuildCmdLine = page->m_strPostBuildCmdLine;
                data.m_bPostBuildWait = page->m_bPostBuildWait;
            }};
}

} // namespace

void RegisterBuilderPages()
{
    using Factory = CSettingsSheetPageFactory;
    constexpr ESettingsSheet kBuild = ESettingsSheet::kBuildSettings;
    // The makers share one signature, which is why several of them take an IFrameCommands they
    // leave unnamed. The number is the tab's position, so a tab put in between means renumbering
    // those after it.
    Factory::Register(kBuild, 0, "Output", MakeOutputPage);
    Factory::Register(kBuild, 1, "Upload", MakeUploadPage);
    Factory::Register(kBuild, 2, "Constants", MakeConstantsPage);
    Factory::Register(kBuild, 3, "Code Signing", MakeCodeSigningPage);
    Factory::Register(kBuild, 4, "Resources", MakeResourcesPage);
    Factory::Register(kBuild, 5, "Pre/Post Build", MakePrePostBuildPage);
    // The setup belongs to the sheet as a whole and not to a tab, so it is registered once, apart
    // from the makers.
    Factory::RegisterSheetSetup(kBuild, [](CQMResizePropSheet& sheet) { CBuildSettingsPage::AttachToSheet(sheet); });
}
