/*
 * Checks that editor preferences survive being written to XML and read back, and what loading does
 * with missing, damaged, foreign or partly wrong input. Objects are filled in or left at their
 * constructor values, saved or hand-written as XML, then loaded and compared field by field. The
 * last tests need no preferences file: they work on the binary blocks that hold hot keys and
 * macros, and on the rules for replaying a macro and choosing its slot. Several tests plant
 * recognisable values before loading, so that a kept field can be told from an overwritten one.
 */
#include "tests/support/test_paths.h"
#include "foundation/xml_document.h"
#include "scripting/code_preferences.h"
#include "hot_key.h"
#include "scripting_test_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The size goes along with the pointer, so zero bytes inside a block are encoded too instead of
// ending it.
std::string Base64(const std::string& bytes)
{
    return CXmlDocument::EncodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      bytes.size());
}

class CodePreferencesTest : public ScriptingTestDir {};

} // namespace

// The values are ones a wrong conversion would change: negative numbers, a set top bit, XML markup
// in the font name, quotes and line breaks in a macro. Comparing whole arrays also catches a value
// stored under a neighbour's index.
TEST_F(CodePreferencesTest, EverySectionSurvivesARoundTrip)
{
    CCodePreferences prefs;
    prefs.m_aWindowOptions[15] = 8; // TABSIZE
    prefs.m_aWindowOptions[0] = -3;
    prefs.m_aColors[30] = 0xFFFFFFFF;
    prefs.m_aFontStyles[0] = 2;  // PlainText
    prefs.m_aFontStyles[1] = -1; // NumericLiteral
    // These two change sign in the file: -1 is written as an unsigned number and 255 as a signed
    // byte, and loading must turn both back.
    prefs.m_Font.lfWidth = -1;
    prefs.m_Font.lfCharSet = 255;
    prefs.m_Font.lfFaceName = "DejaVu Sans Mono & <Co>";
    prefs.m_nLineNumbersEnabled = 1;
    prefs.m_nLineNumbersStartAt = 0;
    prefs.m_nLineNumberStyle = 0x80000000;
    prefs.m_nUndoLimit = 250;
    prefs.m_aMacros[3] = CEditorMacro::EncodeBlock({{2300, 0, ""}, {2170, 0, "print(\"x\")\r\n"}});
    prefs.m_KeyMap.Bind(Key(SHotKey::kCtrl, 'K', SHotKey::kCtrl, 'B'), 204);

    const auto path = m_dir / "_codeprefs.xml";
    ASSERT_TRUE(prefs.Save(path));
    CCodePreferences read;
    read.m_aMacros[5] = "left alone"; // written empty, so read with BuffSize 0: kept
    ASSERT_EQ(read.Load(path), CCodePreferences::LoadResult::kLoaded);
    EXPECT_EQ(read.m_aWindowOptions, prefs.m_aWindowOptions);
    EXPECT_EQ(read.m_aColors, prefs.m_aColors);
    EXPECT_EQ(read.m_aFontStyles, prefs.m_aFontStyles);
    EXPECT_EQ(read.m_Font, prefs.m_Font);
    EXPECT_EQ(read.m_nLineNumbersEnabled, 1);
    EXPECT_EQ(read.m_nLineNumbersStartAt, 0);
    EXPECT_EQ(read.m_nLineNumberStyle, 0x80000000u);
    EXPECT_EQ(read.m_nUndoLimit, 250);
    EXPECT_EQ(read.m_aMacros[3], prefs.m_aMacros[3]);
    EXPECT_EQ(read.m_aMacros[5], "left alone");
    EXPECT_EQ(read.m_KeyMap.GetBindings(), prefs.m_KeyMap.GetBindings());

    // The file's shape: the sections in order, the record's byte order, signed font bytes.
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(path.string()));
    const std::string& text = doc.GetDocumentText();
    // The strict comparison makes each section begin beyond the one before it, so the loop proves
    // the order as well as the presence.
    size_t last = 0;
    for (const char* section : {"<WindowProperties>", "<ColorInfo>", "<FontStyleInfo>", "<Font>",
                                "<LineNumbering>", "<UndoLevels>", "<Macros>", "<HotKeys>"}) {
        size_t at = text.find(section);
        ASSERT_NE(at, std::string::npos) << section;
        EXPECT_GT(at, last) << section;
        last = at;
    }
    // PlainText has index 0 and NumericLiteral index 1, yet the file has NumericLiteral first; the
    // search text pins that order and the CR LF between the elements.
    EXPECT_NE(text.find("<NumericLiteral>-1</NumericLiteral>\r\n<PlainText>2</PlainText>"),
              std::string::npos);
    // -1 taken as an unsigned 32-bit number is 2^32 - 1 = 4294967295.
    EXPECT_NE(text.find("<lfWidth>4294967295</lfWidth>"), std::string::npos);
    // 255 in a signed byte is 255 - 256 = -1.
    EXPECT_NE(text.find("<lfCharSet>-1</lfCharSet>"), std::string::npos);
    EXPECT_NE(text.find("<Macro0 BuffSize=\"0\"/>"), std::string::npos);
    // BuffSize counts the bytes of the block itself, not the characters of its Base64 text.
    EXPECT_NE(text.find("<Macro3 BuffSize=\"" + std::to_string(prefs.m_aMacros[3].size())),
              std::string::npos);
}

// Good and bad entries share one file, and the load still reports kLoaded: a bad entry costs only
// itself. A number is read up to the first character that doesn't fit, so 12abc gives 12, and 0x
// marks hexadecimal.
TEST_F(CodePreferencesTest, ReadingFollowsTheFileRules)
{
    CCodePreferences defaults;
    const std::string good = CEditorMacro::EncodeBlock({{2013, 0, ""}});
    // A valid block, so Macro2 and Macro3 are passed over for their BuffSize and not for their
    // content.
    const std::string other = CEditorMacro::EncodeBlock({{2170, 0, "abc"}});
    const auto path =
        Write("p.xml", "<CodePreferences><ColorInfo><WindowBackground>0xFF</WindowBackground>"
                       "<LineNumberForeground>010</LineNumberForeground></ColorInfo>"
                       "<UndoLevels><UndoLimit>12abc</UndoLimit></UndoLevels>"
                       "<Macros><Macro1 BuffSize=\"" +
                           std::to_string(good.size()) + "\">" + Base64(good) +
                           "</Macro1><Macro2 BuffSize=\"99\">" + Base64(other) +
                           "</Macro2>"
                           "<Macro3 BuffSize=\"0\">" +
                           Base64(other) +
                           "</Macro3>"
                           "<Macro4 BuffSize=\"3\">" +
                           Base64("xyz") +
                           "</Macro4></Macros>"
                           "<HotKeys><HOTKEYS BuffSize=\"5\">" +
                           Base64("12345") +
                           "</HOTKEYS></HotKeys>"
                           "</CodePreferences>");
    CCodePreferences prefs;
    prefs.m_aMacros[2] = "kept on size mismatch";
    prefs.m_aMacros[3] = "kept with BuffSize 0";
    prefs.m_aMacros[4] = "kept when the block is bad";
    ASSERT_EQ(prefs.Load(path), CCodePreferences::LoadResult::kLoaded);
    EXPECT_EQ(prefs.m_aColors[0], 255u);
    EXPECT_EQ(prefs.m_aColors[26], 8u); // leading 0: octal
    EXPECT_EQ(prefs.m_aColors[1], defaults.m_aColors[1]);
    EXPECT_EQ(prefs.m_nUndoLimit, 12);
    EXPECT_EQ(prefs.m_aMacros[1], good);
    EXPECT_EQ(prefs.m_aMacros[2], "kept on size mismatch");
    EXPECT_EQ(prefs.m_aMacros[3], "kept with BuffSize 0");
    EXPECT_EQ(prefs.m_aMacros[4], "kept when the block is bad");
    // The five bytes agree with BuffSize 5 but don't form a key block, so the bindings stay at
    // their defaults.
    EXPECT_EQ(prefs.m_KeyMap.GetBindings(), defaults.m_KeyMap.GetBindings());
    EXPECT_EQ(prefs.m_aWindowOptions, defaults.m_aWindowOptions);
}

// A failed read treats the fields differently: the hot keys go back to the defaults, while the
// undo limit keeps its value from before the call. Binding Ctrl+A to 999 first shows that the key
// map is really reset and not just left alone.
TEST_F(CodePreferencesTest, AMissingOrBrokenFileGivesTheDefaultHotKeys)
{
    for (const char* bytes : {"", "<CodePreferences><unclosed>"}) {
        CCodePreferences prefs;
        prefs.m_KeyMap.Bind(Key(SHotKey::kCtrl, 'A'), 999);
        prefs.m_nUndoLimit = 77;
        // For the empty entry nothing is written and the path names a file that isn't there; the
        // other entry is a file with unclosed elements.
        const auto path = *bytes ? Write("broken.xml", bytes) : m_dir / "missing.xml";
        EXPECT_EQ(prefs.Load(path), CCodePreferences::LoadResult::kUnreadable);
        EXPECT_EQ(prefs.m_nUndoLimit, 77);
        const CEditorKeyMap& keys = prefs.m_KeyMap;
        EXPECT_EQ(keys.FindCommand(Key(SHotKey::kCtrl, 'A')), 137u);
        EXPECT_EQ(keys.FindCommand(Key(SHotKey::kCtrl, 'Z')), 129u);
        EXPECT_EQ(keys.FindCommand(Key(SHotKey::kCtrl | SHotKey::kShift, ' ')), 243u);
        EXPECT_EQ(keys.FindCommand(Key(SHotKey::kCtrl | SHotKey::kShift, 'F')), 176u);
        // Select All's own default stroke is gone; Ctrl+A is its only key.
        EXPECT_EQ(keys.GetHotKeys(137), std::vector<SHotKey>{Key(SHotKey::kCtrl, 'A')});
    }
    CCodePreferences prefs;
    prefs.m_nUndoLimit = 5;
    // Well-formed XML under another root is told apart from an unreadable file, and its UndoLimit
    // of 1 isn't taken over.
    EXPECT_EQ(prefs.Load(Write("other.xml", "<Other><UndoLevels><UndoLimit>1</UndoLimit>"
                                            "</UndoLevels></Other>")),
              CCodePreferences::LoadResult::kNoRoot);
    EXPECT_EQ(prefs.m_nUndoLimit, 5);
}

// Ties the constructor's defaults to the data file: a default hot key, font or colour changed in
// one place has to be changed in the other too.
TEST_F(CodePreferencesTest, TheShippedFileLoadsWithTheProgramDefaults)
{
    CCodePreferences shipped;
    ASSERT_EQ(shipped.Load(std::filesystem::path(TestSourceDir()) / "data/Data/_codeprefs.xml"),
              CCodePreferences::LoadResult::kLoaded);
    CCodePreferences defaults;
    EXPECT_EQ(shipped.m_KeyMap.GetBindings(), defaults.m_KeyMap.GetBindings());
    EXPECT_EQ(shipped.m_Font, defaults.m_Font);
    EXPECT_EQ(shipped.m_aColors, defaults.m_aColors);
}

// A refused block must leave the key map as it was, so one map serves all the bad inputs and is
// compared with the same snapshot after each.
TEST(EditorBlocks, BadBlocksAreRefused)
{
    CEditorKeyMap keys;
    const auto before = keys.GetBindings();
    const std::string good = keys.GetBlock();
    std::string badModifier = good;
    // A block without records takes four bytes, so the first record starts at byte 4 and its
    // modifiers are four bytes further on.
    badModifier[8] = 8; // first record's modifiers
    std::string noKey = good;
    for (int i = 12; i < 16; ++i)
        noKey[static_cast<size_t>(i)] = 0;
    // In order: no bytes, one byte short, one byte too many, a modifier value that isn't allowed,
    // and a record whose key is zero.
    for (const std::string& bad :
         {std::string(), good.substr(0, good.size() - 1), good + "x", badModifier, noKey}) {
        EXPECT_FALSE(keys.SetBlock(bad));
        EXPECT_EQ(keys.GetBindings(), before);
    }
    // Four zero bytes are a complete block without records, so they are accepted and clear the
    // bindings, unlike the empty string above.
    EXPECT_TRUE(keys.SetBlock(std::string(4, '\0')));
    EXPECT_TRUE(keys.GetBindings().empty());

    const std::vector<SMacroStep> steps = {{2003, 7, "a\xE9"}, {2024, 3, ""}};
    const std::string block = CEditorMacro::EncodeBlock(steps);
    EXPECT_EQ(CEditorMacro::DecodeBlock(block), steps);
    EXPECT_FALSE(CEditorMacro::DecodeBlock(block + "z"));
    EXPECT_FALSE(CEditorMacro::DecodeBlock(block.substr(0, block.size() - 1)));
    EXPECT_FALSE(CEditorMacro::DecodeBlock(std::string("\xFF\xFF\xFF\xFF", 4)));
    EXPECT_EQ(SHotKey().ToRecord().size(), SHotKey::kRecordSize);
}

// What a macro replays: text messages with their text, plain commands with their number, the
// bookmark commands by the editor; nothing else, whatever a hand-edited file holds.
TEST(EditorMacro, ReplaysOnlyWhatItCanRunSafely)
{
    using R = CEditorMacro::EReplay;
    // Numbers close to accepted ones are listed as skipped, such as 203 beside 204, so widening a
    // range by accident fails here.
    const std::pair<uint32_t, R> cases[] = {
        {2170, R::kText},  {2001, R::kText},  {2003, R::kText},  {2282, R::kText},  {2367, R::kText},
        {2368, R::kText},  {2013, R::kPlain}, {2024, R::kPlain}, {2025, R::kPlain}, {2300, R::kPlain},
        {2326, R::kPlain}, {2341, R::kPlain}, {2404, R::kPlain}, {2653, R::kPlain}, {204, R::kEditorCommand},
        {209, R::kEditorCommand}, {177, R::kEditorCommand}, {2176, R::kSkip}, {2011, R::kSkip}, {2325, R::kSkip}, {2333, R::kSkip},
        {2182, R::kSkip},  {2181, R::kSkip},  {203, R::kSkip},   {213, R::kSkip},   {1001, R::kSkip},
        {0, R::kSkip},     {0xFFFFFFFF, R::kSkip},
    };
    for (const auto& [command, replay] : cases)
        EXPECT_EQ(CEditorMacro::ReplayOf(command), replay) << command;
    // Both commands replay with text, but just the first takes the text's length as an argument.
    EXPECT_TRUE(CEditorMacro::TakesTextLength(2001));
    EXPECT_FALSE(CEditorMacro::TakesTextLength(2003));
}

// A slot counts as free when it is blank, when its block has no steps or when it doesn't decode at
// all. With every slot taken the answer falls back to 0.
TEST(EditorMacro, ANewRecordingIsOfferedTheFirstEmptySlot)
{
    std::array<std::string, CEditorMacro::kCount> blocks;
    EXPECT_EQ(CEditorMacro::SuggestSlot(blocks), 0);
    const std::string recorded = CEditorMacro::EncodeBlock({{2170, 0, "x"}});
    blocks[0] = recorded;
    blocks[1] = CEditorMacro::EncodeBlock({}); // recorded, but nothing in it
    EXPECT_EQ(CEditorMacro::SuggestSlot(blocks), 1);
    blocks.fill(recorded);
    blocks[7] = "not a block";
    EXPECT_EQ(CEditorMacro::SuggestSlot(blocks), 7);
    blocks[7] = recorded;
    EXPECT_EQ(CEditorMacro::SuggestSlot(blocks), 0);
}
