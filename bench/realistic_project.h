#pragma once
// Projects as users have them, at any size: the screens of the pinned every-kind project (every
// screen kind with its controls, texts, messages, events and scripts) repeated in turn and
// renamed, in a project of two languages with the sample's build settings; each scrolling-text
// screen shows a text file of its own, a few kilobytes of real text, or one of the support files
// the caller names. The caller has set up an application context and registered the screen kinds.
#include "foundation/archive.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/screen_list_data.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"
#include "tests/builder/sample_project.h"
#include "realistic_text.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace realistic_project {

inline std::string TemplatePath()
{
    return TestSourceDir() + "/tests/project/data/every_screen_kind.rv2";
}

// A copy of screen through its binary form, as a copy and paste of screens makes it.
inline std::unique_ptr<CVYXScreenBase> CopyScreen(CVYXScreenBase& screen)
{
    std::string bytes;
    {
        CArchive store(bytes);
        store.WriteObject(&screen);
    }
    CArchive load{std::string_view(bytes)};
    return load.ReadObjectAs<CVYXScreenBase>();
}

// A scrolling-text screen shows the text file.
inline void PointAtTextFile(CVYXScreenBase& screen, const std::string& file)
{
    for (const auto& language : screen.m_aLanguageFiles) {
        if (CVYXMessageID* message = language->FindMessage("IDS_CTRL_SCROLLTEXT_FILE"))
            message->m_strText = file;
    }
    for (const auto& control : screen.m_aControls) {
        if (auto* text = dynamic_cast<CVYXCtrlScrollingText*>(control.get()))
            text->m_nSpecifyType = 0;
    }
}

// A read-me of a few kilobytes of real text, its own for each index.
inline std::string WriteReadMe(const std::filesystem::path& file, int index)
{
    const size_t size = static_cast<size_t>(2000 + index % 3000);
    std::ofstream(file, std::ios::binary) << realistic_text::Text(static_cast<size_t>(index) * 7919, size);
    return file.string();
}

// Writes a project of the given number of screens to path, its text files in a folder "files"
// beside it; the first scrolling-text screens show the support files instead, one each. False
// when the template cannot be read or the project not saved.
inline bool Generate(int screens, const std::filesystem::path& path,
                     const std::vector<std::string>& supportFiles = {})
{
    CTestDesignDoc source;
    if (!source.OnOpenDocument(TemplatePath()))
        return false;
    const CScreenList& kinds = source.ClientData().m_aScreenLists.front()->m_aScreens;
    if (kinds.empty())
        return false;
    CTestDesignDoc doc;
    doc.Environment().Preferences().m_defaultLanguages = {"English", "German"};
    doc.Environment().Preferences().m_strDefaultLang = "English";
    doc.OnNewDocument();
    sample_project::Configure(doc);
    const std::filesystem::path files = path.parent_path() / "files";
    std::filesystem::create_directories(files);
    CScreenListData& list = *doc.ClientData().m_aScreenLists.front();
    list.m_aScreens.clear(); // a new project's own first screen
    size_t nextSupportFile = 0;
    for (int i = 0; i < screens; ++i) {
        CVYXScreenBase& kind = *kinds[static_cast<size_t>(i) % kinds.size()];
        std::unique_ptr<CVYXScreenBase> screen = CopyScreen(kind);
        if (!screen)
            return false;
        screen->SetDocument(&doc);
        screen->m_strName = kind.m_strName + " " + std::to_string(i);
        screen->SynchronizeLanguages(&doc.GetProjectLanguages());
        if (screen->m_nType == kScreenScrollingText) {
            const std::string file = nextSupportFile < supportFiles.size()
                                         ? supportFiles[nextSupportFile++]
                                         : WriteReadMe(files / ("readme" + std::to_string(i) + ".txt"), i);
            PointAtTextFile(*screen, file);
        }
        list.m_aScreens.push_back(std::move(screen));
    }
    if (nextSupportFile < supportFiles.size())
        return false;
    doc.Languages().RefreshScreenLanguageTexts();
    return doc.OnSaveDocument(path.string());
}

} // namespace realistic_project
