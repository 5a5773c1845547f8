/*
 * SetUp extends the document of DesignDocTest with a second language and two screens, then clears
 * the modified flag, so a test starts from a project that counts as unchanged. AddKindScreen adds
 * more screens of a chosen kind, and Language and TextIn look things up by primary language code.
 * Save returns what was written to disk, so two states of the project can be compared byte by
 * byte. The languages must be in the document before a screen is added, because the screen's
 * tables are synchronized with that list.
 */
#pragma once
// A project with English (the default language) and German, and one Static Text screen in the
// client list with tables of both languages: the screen whose properties the tests edit.
#include "tests/project/design_doc_fixture.h"

#include "screens/screen_model_kinds.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_language_map.h"

class ScreenPropsTest : public DesignDocTest {
protected:
    static constexpr int32_t kEnglish = 9;
    static constexpr int32_t kGerman = 7;

    void SetUp() override
    {
        RegisterScreenModelKinds();
        DesignDocTest::SetUp();
        const CVYXLanguageMap* german =
            m_doc->Environment().LanguageMaps().FindLanguage(kGerman, {1});
        ASSERT_NE(german, nullptr);
        // The list takes ownership of its entries, so it gets a copy and the environment's own map
        // stays untouched. Clearing the copy's default flag keeps German from being a second
        // default language.
        auto added = std::make_unique<CVYXLanguageMap>(*german);
        added->m_bDefault = 0;
        m_doc->Languages().List().push_back(std::move(added));
        ASSERT_EQ(m_doc->Languages().List().size(), 2u);
        m_pScreen = &AddKindScreen(kScreenStaticText, "Welcome");
        AddKindScreen(kScreenStaticText, "Finish");
        m_doc->SetModifiedFlag(false);
    }

    // The client list owns the new screen. The returned reference survives later additions, since
    // the list holds pointers and only those move when it grows.
    CVYXScreenBase& AddKindScreen(int32_t type, const std::string& name)
    {
        std::unique_ptr<CVYXScreenBase> screen = CScreenLoader::CreateScreen(type);
        EXPECT_NE(screen, nullptr);
        screen->SetDocument(m_doc.get());
        screen->m_strName = name;
        screen->SynchronizeLanguages(&m_doc->Languages().List());
        ClientList().m_aScreens.push_back(std::move(screen));
        return *ClientList().m_aScreens.back();
    }

    const CVYXLanguageMap* Language(int32_t primary) const
    {
        for (const auto& language : m_doc->Languages().List())
            if (language->m_nPrimary == primary)
                return language.get();
        return nullptr;
    }

    // The text of the message in the screen's table of the language; "<missing>" without one.
    std::string TextIn(const CVYXScreenBase& screen, int32_t primary, const std::string& id) const
    {
        // The cast only gives access to GetLanguageFiles on a const screen; the tables are read
        // and not changed.
        for (const auto& table : const_cast<CVYXScreenBase&>(screen).GetLanguageFiles()) {
            if (table->m_Language.m_nPrimary != primary)
                continue;
            const CVYXMessageID* message = table->FindMessage(id);
            return message ? message->m_strText : "<missing>";
        }
        return "<missing>";
    }

    std::vector<std::string> ScreenNames() const
    {
        std::vector<std::string> names;
        m_doc->ScreenLists().GetScreenNames(names, nullptr);
        return names;
    }

    std::string Save(const std::string& name)
    {
        const std::string path = P(name);
        EXPECT_TRUE(m_doc->SaveProject(path, false));
        return Read(name);
    }

    // Points to a screen owned by the client list and dangles once that screen is removed from it.
    CVYXScreenBase* m_pScreen = nullptr;
};
