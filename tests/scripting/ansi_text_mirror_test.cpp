#include "scripting/ansi_text_mirror.h"

#include "platform/ansi_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One edit as the control reports it, on the control's UTF-8 text.
struct SEdit {
    bool insert;
    size_t position; // UTF-8 bytes
    std::string ansi; // insert: the text in Windows-1252
    size_t length = 0; // erase: UTF-8 bytes
};

// The control's side: the same edit on the UTF-8 text.
void ApplyToUtf8(std::string& utf8, const SEdit& edit)
{
    if (edit.insert)
        utf8.insert(edit.position, AnsiToUtf8(edit.ansi));
    else
        utf8.erase(edit.position, edit.length);
}

void Apply(CAnsiTextMirror& mirror, const SEdit& edit)
{
    if (edit.insert)
        mirror.Insert(edit.position, edit.ansi);
    else
        mirror.Erase(edit.position, edit.length);
}

} // namespace

TEST(AnsiTextMirror, EachEditLeavesTheBytesOfTheControlsText)
{
    // "x = \"€é\" -- ü\r\n" : € is 3 UTF-8 bytes, é and ü 2 each.
    const std::string start = "x = \"\x80\xE9\" -- \xFC\r\nprint(x)\r\n";
    struct SCase {
        const char* name;
        std::vector<SEdit> edits;
    };
    const SCase cases[] = {
        {"ascii at the start", {{true, 0, "local "}}},
        {"at the end", {{true, 28, "-- end \x80"}}},
        {"after the euro sign", {{true, 8, "!"}}},
        {"between two accented letters", {{true, 8, "\x9C"}}},
        {"erase a 3-byte character", {{false, 5, "", 3}}},
        {"erase across accented letters and quotes", {{false, 5, "", 6}}},
        {"erase the line break after them", {{false, 18, "", 2}}},
        {"type then backspace before them", {{true, 0, "a"}, {false, 0, "", 1}}},
        {"edits far apart, then back", {{true, 27, "z"}, {true, 1, "\xE9"}, {false, 30, "", 1}, {true, 6, "\x80"}}},
        {"erase everything, type new", {{false, 0, "", 28}, {true, 0, "\xE9t\xE9"}, {true, 3, "\x80"}}},
        {"a paste with a line break in the middle", {{true, 12, "--[[ \xA9\r\n long ]]"}}},
    };
    for (const SCase& test : cases) {
        CSharedText ansi = start;
        std::string utf8 = AnsiToUtf8(start);
        CAnsiTextMirror mirror;
        mirror.Attach(&ansi);
        for (const SEdit& edit : test.edits) {
            ApplyToUtf8(utf8, edit);
            Apply(mirror, edit);
            ASSERT_EQ(AnsiToUtf8(ansi), utf8) << test.name;
        }
    }
}

TEST(AnsiTextMirror, OffsetsFollowTheCharactersAfterHighBytes)
{
    CSharedText ansi = "a\x80" "b\xE9" "c";
    CAnsiTextMirror mirror;
    mirror.Attach(&ansi);
    // UTF-8: a(0) €(1-3) b(4) é(5-6) c(7) end(8); looked up out of order, as edits come.
    const std::pair<size_t, size_t> positions[] = {{7, 4}, {1, 1}, {8, 5}, {0, 0}, {5, 3}, {4, 2}};
    for (const auto& [position, offset] : positions)
        EXPECT_EQ(mirror.OffsetOf(position), offset) << position;
}

TEST(AnsiTextMirror, ManyScatteredEditsOnTextWithHighBytes)
{
    // A long text with accented letters on every line, edited at places that jump back and forth,
    // as undo, redo and replace-all do.
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "-- l\xEDnea " + std::to_string(i) + " \x80 caf\xE9\r\nlocal s = \"\xFC\"\r\n";
    std::string utf8 = AnsiToUtf8(text);
    CSharedText ansi = text;
    CAnsiTextMirror mirror;
    mirror.Attach(&ansi);
    unsigned seed = 12345;
    auto next = [&seed](size_t bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<size_t>((seed >> 8) % bound);
    };
    // A position at a character start of the UTF-8 text.
    auto characterStart = [&utf8](size_t at) {
        while (at > 0 && at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80)
            --at;
        return at;
    };
    const std::string inserts[] = {"x", "\x80", "\r\n", "caf\xE9 \x9F", "\xFF\xFE"};
    for (int step = 0; step < 2000; ++step) {
        SEdit edit{next(3) != 0, characterStart(next(utf8.size() + 1)), {}};
        if (edit.insert) {
            edit.ansi = inserts[next(std::size(inserts))];
        } else {
            const size_t end = characterStart(std::min(utf8.size(), edit.position + 1 + next(12)));
            edit.length = end - edit.position;
        }
        ApplyToUtf8(utf8, edit);
        Apply(mirror, edit);
        ASSERT_EQ(AnsiToUtf8(ansi), utf8) << "step " << step;
    }
}

TEST(AnsiTextMirror, ResetAfterTheTextWasReplacedWhole)
{
    CSharedText ansi = "plain";
    CAnsiTextMirror mirror;
    mirror.Attach(&ansi);
    ansi = "\xE9\xE9x";
    mirror.Reset();
    mirror.Insert(4, "y"); // after "éé" (4 UTF-8 bytes)
    EXPECT_EQ(ansi, "\xE9\xE9yx");
    mirror.Attach(nullptr);
    mirror.Insert(0, "z");
    EXPECT_EQ(ansi, "\xE9\xE9yx");
}

// The bytes an undo snapshot shares with the script stay as they were: the first edit makes the
// script's bytes its own.
TEST(AnsiTextMirror, AnEditLeavesTheBytesAnotherHolderSharesAsTheyWere)
{
    CSharedText ansi = "plain";
    const std::shared_ptr<const std::string> held = ansi.Share();
    CAnsiTextMirror mirror;
    mirror.Attach(&ansi);
    mirror.Insert(5, "!");
    mirror.Erase(0, 1);
    EXPECT_EQ(ansi, "lain!");
    EXPECT_EQ(*held, "plain");
}

// A large paste hands its bytes over instead of copying them: the script holds the same bytes as
// after a copied insert, and later edits find their places after its high bytes.
TEST(AnsiTextMirror, ATakenOverInsertLeavesTheSameBytesAsACopiedOne)
{
    struct SCase {
        const char* name;
        std::string start;
        size_t position; // UTF-8 bytes
    };
    const SCase cases[] = {
        {"into an empty script", "", 0},
        {"at the start of a script", "\xE9x", 0},
        {"after a high byte", "\xE9x", 2},
    };
    const std::string pasted = "a\x80" "b\r\n\xE9";
    for (const SCase& test : cases) {
        CSharedText ansi = test.start;
        const std::shared_ptr<const std::string> held = ansi.Share();
        std::string utf8 = AnsiToUtf8(test.start);
        CAnsiTextMirror mirror;
        mirror.Attach(&ansi);
        mirror.InsertTaken(test.position, std::string(pasted));
        utf8.insert(test.position, AnsiToUtf8(pasted));
        ASSERT_EQ(AnsiToUtf8(ansi), utf8) << test.name;
        EXPECT_EQ(held ? *held : std::string(), test.start) << test.name;
        // Behind the pasted euro sign (3 UTF-8 bytes) and before its "b".
        const SEdit after{true, test.position + 4, "\x9C"};
        ApplyToUtf8(utf8, after);
        Apply(mirror, after);
        EXPECT_EQ(AnsiToUtf8(ansi), utf8) << test.name;
    }
}

// After a large insert (a paste), taken over into an empty text or put into a short one, the
// text has room for the typing that follows: the keys after it change the text where it lies,
// never copying the whole of it into a larger buffer.
TEST(AnsiTextMirror, TheKeysAfterALargeInsertDoNotMoveTheText)
{
    const size_t large = 3 * CAnsiTextMirror::kRoomAfterLargeInsert;
    const struct {
        const char* name;
        std::string before;
        bool taken;
    } cases[] = {
        {"taken over into an empty text", "", true},
        {"put into a short text", "x = 1\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSharedText text(c.before);
        CAnsiTextMirror mirror;
        mirror.Attach(&text);
        std::string pasted(large, 'p');
        pasted.shrink_to_fit();
        if (c.taken)
            mirror.InsertTaken(0, std::move(pasted));
        else
            mirror.Insert(0, pasted);
        const char* bytes = text.data();
        for (size_t key = 0; key < 1000; ++key)
            mirror.Insert(text.size(), "k");
        EXPECT_EQ(text.data(), bytes);
        EXPECT_EQ(text.size(), large + c.before.size() + 1000);
    }
}
