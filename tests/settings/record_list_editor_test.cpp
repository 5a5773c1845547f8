// The shared record-list steps (append, change in place, remove, move, copy, cut, paste, undo and
// redo) as every record kind's editor runs them: one contract, each kind a row of the type list.
#include "builder/upload_location_list_editor.h"
#include "settings/include_list_editor.h"
#include "settings/project_language_editor.h"
#include "settings/update_server_list_editor.h"

#include "foundation/clipboard.h"
#include "foundation/object_list_model.h"
#include "platform/ansi_text.h"

#include <gtest/gtest.h>

namespace {

// What the contracts need to know of a kind: its editor, the member that names a record, where its
// history starts, and whether a paste keeps names apart.
template <class EditorT, class RecordT, std::string RecordT::*Name> struct SRecordKind {
    using Editor = EditorT;
    using Record = RecordT;
    static std::unique_ptr<Record> Make(const std::string& name)
    {
        auto record = std::make_unique<Record>();
        Rename(*record, name);
        return record;
    }
    static void Rename(Record& record, const std::string& name) { record.*Name = name; }
    static const std::string& NameOf(const Record& record) { return record.*Name; }
};

struct SUploadLocationKind : SRecordKind<CUploadLocationListEditor, CUploadLocation, &CUploadLocation::m_strID> {
    static constexpr bool kFromOpening = false;
    static constexpr bool kUniqueNames = true;
};
struct SIncludeFileKind
    : SRecordKind<CIncludeListEditor, CGlobalIncludeLuaFile, &CGlobalIncludeLuaFile::m_strFilename> {
    static constexpr bool kFromOpening = true;
    static constexpr bool kUniqueNames = false;
};
struct SUpdateServerKind
    : SRecordKind<CUpdateServerListEditor, CServerFileLocation, &CServerFileLocation::m_strTitle> {
    static constexpr bool kFromOpening = true;
    static constexpr bool kUniqueNames = true;
};
struct SProjectLanguageKind : SRecordKind<CProjectLanguageEditor, CVYXLanguageMap, &CVYXLanguageMap::m_strName> {
    static constexpr bool kFromOpening = true;
    static constexpr bool kUniqueNames = false;
};

using RecordNames = std::vector<std::string>;
const RecordNames kOpeningNames = {"Alpha", "Beta", "Gamma"};

template <class Kind> class RecordListEditorContract : public testing::Test {
protected:
    using Record = typename Kind::Record;
    using Records = CRecordListEditor<Record>;

    void SetUp() override
    {
        for (const std::string& name : kOpeningNames)
            m_list.push_back(Kind::Make(name));
    }
    RecordNames NamesOfList() const
    {
        RecordNames names;
        for (const auto& record : m_list)
            names.push_back(Kind::NameOf(*record));
        return names;
    }

    CMemoryClipboard m_clipboard;
    ScopedService<IClipboard> m_clipboardScope{m_clipboard};
    std::vector<std::unique_ptr<Record>> m_list;
    CObjectListModel m_model;
};

// The kinds whose records travel by the clipboard.
template <class Kind> class RecordListClipboardContract : public RecordListEditorContract<Kind> {};

using RecordKinds = testing::Types<SUploadLocationKind, SIncludeFileKind, SUpdateServerKind, SProjectLanguageKind>;
TYPED_TEST_SUITE(RecordListEditorContract, RecordKinds);
using ClipboardKinds = testing::Types<SUploadLocationKind, SIncludeFileKind, SUpdateServerKind>;
TYPED_TEST_SUITE(RecordListClipboardContract, ClipboardKinds);

} // namespace

// Each change is one step; a remove or move that changes nothing is none. Undo walks back to where
// the kind's history starts and no further; redo walks forward to the last change.
TYPED_TEST(RecordListEditorContract, EveryChangeIsOneStepThatUndoAndRedoWalk)
{
    typename TypeParam::Editor editor(this->m_list, this->m_model);
    typename TestFixture::Records& records = editor;
    EXPECT_FALSE(records.CanUndo());
    EXPECT_FALSE(records.CanRedo());

    EXPECT_EQ(records.Append(TypeParam::Make("Delta")), 3u);
    TypeParam::Rename(*records.GetAt(1), "Beta 2");
    records.Edited();
    EXPECT_EQ(records.MoveUp({0}), -1); // nothing above
    EXPECT_EQ(records.MoveDown({0}), 1);
    EXPECT_EQ(records.MoveDown({0, 1}), -1); // moves take one row
    int selection = -1;
    EXPECT_EQ(records.Remove({2}, &selection), 1u);
    EXPECT_EQ(records.Remove({}, &selection), 0u);
    const RecordNames last = this->NamesOfList();
    ASSERT_EQ(last, (RecordNames{"Beta 2", "Alpha", "Delta"}));

    std::vector<RecordNames> back = {
        {"Beta 2", "Alpha", "Gamma", "Delta"},
        {"Alpha", "Beta 2", "Gamma", "Delta"},
        {"Alpha", "Beta", "Gamma", "Delta"},
    };
    if (TypeParam::kFromOpening)
        back.push_back(kOpeningNames);
    for (const RecordNames& state : back) {
        ASSERT_TRUE(records.Undo());
        EXPECT_EQ(this->NamesOfList(), state);
    }
    EXPECT_FALSE(records.CanUndo());
    EXPECT_FALSE(records.Undo());
    EXPECT_EQ(this->NamesOfList(), back.back());
    for (auto state = back.rbegin() + 1; state != back.rend(); ++state) {
        ASSERT_TRUE(records.Redo());
        EXPECT_EQ(this->NamesOfList(), *state);
    }
    ASSERT_TRUE(records.Redo());
    EXPECT_EQ(this->NamesOfList(), last);
    EXPECT_FALSE(records.CanRedo());
    EXPECT_FALSE(records.Redo());
}

// A paste appends the records in list order and is one step; where the kind keeps names apart,
// each pasted name differs from every other, ignoring case. Text that does not parse or lacks the
// root changes nothing and takes no step; a root without records is a step that adds none.
TYPED_TEST(RecordListClipboardContract, APasteIsOneStepAndBadTextChangesNothing)
{
    typename TypeParam::Editor editor(this->m_list, this->m_model);
    typename TestFixture::Records& records = editor;
    EXPECT_TRUE(records.CopyText({}).empty());
    const std::string text = records.CopyText({2, 0});
    ASSERT_FALSE(text.empty());
    const size_t steps = this->m_model.GetUndoCount();

    const std::string root = TypeParam::Editor::kClipboardRoot;
    for (const std::string& bad : {std::string("not xml <"), std::string("<Other/>"), "<Other><" + root + "/></Other>",
                                   "<" + root + "><Unclosed>"}) {
        EXPECT_EQ(records.PasteText(bad), std::nullopt) << bad;
        EXPECT_EQ(this->NamesOfList(), kOpeningNames) << bad;
        EXPECT_EQ(this->m_model.GetUndoCount(), steps) << bad;
    }

    ASSERT_EQ(records.PasteText(text), std::optional<size_t>(2));
    EXPECT_EQ(this->m_model.GetUndoCount(), steps + 1);
    const RecordNames pasted = this->NamesOfList();
    ASSERT_EQ(pasted.size(), 5u);
    const RecordNames originals = {"Alpha", "Gamma"};
    for (size_t i = 0; i < originals.size(); ++i) {
        const std::string& name = pasted[3 + i];
        EXPECT_EQ(name.rfind(originals[i], 0), 0u) << name;
        EXPECT_EQ(name == originals[i], !TypeParam::kUniqueNames) << name;
    }
    for (size_t i = 0; TypeParam::kUniqueNames && i < pasted.size(); ++i)
        for (size_t j = i + 1; j < pasted.size(); ++j)
            EXPECT_FALSE(AnsiEqualNoCase(pasted[i], pasted[j])) << pasted[i] << " and " << pasted[j];

    EXPECT_EQ(records.PasteText("<" + root + "></" + root + ">"), std::optional<size_t>(0));
    EXPECT_EQ(this->m_model.GetUndoCount(), steps + 2);
    ASSERT_TRUE(records.Undo());
    EXPECT_EQ(this->NamesOfList(), pasted);
    if (TypeParam::kFromOpening) {
        ASSERT_TRUE(records.Undo());
        EXPECT_EQ(this->NamesOfList(), kOpeningNames);
    }
}

// A cut copies, then removes; without a row it touches neither the list nor the clipboard. What it
// took pastes back at the end.
TYPED_TEST(RecordListClipboardContract, ACutCopiesThenRemovesAndPastesBack)
{
    typename TypeParam::Editor editor(this->m_list, this->m_model);
    typename TestFixture::Records& records = editor;
    int selection = -1;
    EXPECT_EQ(records.Cut({}, &selection), 0u);
    EXPECT_FALSE(this->m_clipboard.GetText().has_value());
    EXPECT_EQ(this->NamesOfList(), kOpeningNames);

    EXPECT_EQ(records.Cut({1}, &selection), 1u);
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(this->NamesOfList(), (RecordNames{"Alpha", "Gamma"}));
    ASSERT_EQ(records.Paste(), std::optional<size_t>(1));
    EXPECT_EQ(this->NamesOfList(), (RecordNames{"Alpha", "Gamma", "Beta"}));
}
