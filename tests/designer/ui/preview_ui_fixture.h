#pragma once
// Preview window tests: the screen window fixture (fake project in English, the shipped themes,
// the wx text measurer), the program's preview services, a product name for the titles, and the
// gallery's Welcome screen as a screen that records the events handed to its hook.
#include "tests/screens/ui/screen_ui_fixture.h"

#include "app/screen_preview_window_services.h"
#include "foundation/archive.h"
#include "foundation/mem_file.h"
#include "screens/vyx_screen_static_text.h"

#include <memory>
#include <string>
#include <vector>

// A Static Text screen that records the titles of the events handed to its hook.
class CRecordingStaticText final : public CVYXScreenStaticText {
public:
    void RunEventScript(const std::string& title, const std::string&, const std::string&) override
    {
        m_aTitles.push_back(title);
    }
    std::vector<std::string> m_aTitles;
};

class PreviewUiFixture : public ScreenUiFixture {
protected:
    void SetUp() override
    {
        ScreenUiFixture::SetUp();
        m_document.m_SessionVars.SetVar("%ProductName%", "Quill Writer", 0);
        m_document.m_strProjectTheme = "Ravolin Default";
    }

    // The gallery's Welcome screen (Static Text) read into a recording screen.
    std::unique_ptr<CRecordingStaticText> RecordingWelcome()
    {
        std::unique_ptr<CVYXScreenBase> welcome = LoadGalleryScreen("Welcome");
        if (!welcome)
            return nullptr;
        CMemFile file(8192);
        {
            CArchive ar(file, CArchive::store);
            welcome->Serialize(ar);
        }
        auto recording = std::make_unique<CRecordingStaticText>();
        recording->SetDocument(&m_document);
        file.SeekToBegin();
        CArchive ar(file, CArchive::load);
        recording->Serialize(ar);
        recording->GetLanguageSelector().SelectLanguage(kEnglish, {1});
        return recording;
    }

    const SScreenPreviewServices m_Services = ScreenPreviewWindowServices();
    ScopedService<const SScreenPreviewServices> m_ServicesScope{m_Services};
};
