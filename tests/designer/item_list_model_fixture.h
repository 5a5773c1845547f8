#pragma once
// An item-list screen of the two-language project, the model of its page, an in-process
// clipboard, and a stand-in for the item dialogs that sets fields and types texts.
#include "tests/designer/screen_props_fixture.h"

#include "designer/item_list_model.h"
#include "foundation/clipboard.h"
#include "foundation/scoped_service.h"
#include "screens/vyx_language_file.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ItemListModelTest : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        Choose(kEnglish);
    }

    // A screen of the type code and the model of its page, started.
    CItemListModel& Page(int32_t type, const std::string& name = "Items")
    {
        CVYXScreenBase& screen = AddKindScreen(type, name);
        m_aModels.push_back(std::make_unique<CItemListModel>(*m_doc, &screen, *CItemListKind::ForType(type)));
        m_aModels.back()->Start();
        return *m_aModels.back();
    }

    // The document's current language, as a dialog's language selector makes it.
    void Choose(int32_t primary) { m_doc->Languages().CurrentDesign() = *Language(primary); }

    // Types a text under a message id in a language, as the dialog does after a language switch.
    void Type(CVYXScreenBase& screen, int32_t primary, const std::string& id, const std::string& text)
    {
        Choose(primary);
        CLanguageSelector& selector = screen.GetLanguageSelector();
        const CVYXLanguageMap& language = *Language(primary);
        selector.SelectLanguage(language.m_nPrimary, language.m_aSecondary);
        selector.SetText(id, text);
    }

    // A dialog that types a label in each given language and answers ok.
    CItemListModel::ItemEditor Typing(const std::string& id, std::vector<std::pair<int32_t, std::string>> texts, bool ok)
    {
        return [this, id, texts, ok](CSerialObject&, CVYXScreenBase& screen) {
            for (const auto& [primary, text] : texts)
                Type(screen, primary, id, text);
            return ok;
        };
    }

    static CItemListModel::ItemEditor Answer(bool ok)
    {
        return [ok](CSerialObject&, CVYXScreenBase&) { return ok; };
    }

    CMemoryClipboard m_clipboard;
    ScopedService<IClipboard> m_clipboardScope{m_clipboard};
    std::vector<std::unique_ptr<CItemListModel>> m_aModels;
};
