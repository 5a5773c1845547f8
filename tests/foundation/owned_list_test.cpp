/*
 * Checks a list that owns its objects and carries a stamp by which a holder can notice that the
 * objects or their order changed. Each operation runs on a fresh list, and the test compares both
 * the resulting texts and the stamp taken before with the one after. The compile-time checks close
 * the other way in: owning pointers are handed out as const, so they cannot be replaced without
 * the list giving a new stamp. Swaps and moves are checked from both sides, since both lists
 * change.
 */
#include "foundation/owned_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using CTextList = COwnedList<std::string>;

// Goes through push_back, so filling already moves the stamp; tests read their "before" stamp only
// afterwards.
void Fill(CTextList& list, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        list.push_back(std::make_unique<std::string>(text));
}

// Copies the texts in list order, so that results compare by content and order and not by pointer.
std::vector<std::string> ListTexts(const CTextList& list)
{
    std::vector<std::string> texts;
    for (const auto& text : list)
        texts.push_back(*text);
    return texts;
}

} // namespace

// No owning pointer of the list can be changed through what the list hands out.
static_assert(std::is_same_v<decltype(std::declval<CTextList&>()[0]), const std::unique_ptr<std::string>&>);
// The iterator and front() are held to the same rule as operator[], even on a list that is not
// const. The string behind the pointer may still be edited.
static_assert(std::is_same_v<decltype(*std::declval<CTextList&>().begin()), const std::unique_ptr<std::string>&>);
static_assert(std::is_same_v<decltype(std::declval<CTextList&>().front()), const std::unique_ptr<std::string>&>);
// Copying is ruled out because each object has one owner; moving remains possible and is covered
// by the cases below.
static_assert(!std::is_copy_constructible_v<CTextList> && !std::is_copy_assignable_v<CTextList>);

// Every change of which objects the list holds, or where, gives it a stamp not given before, and
// does what the vector's member of that name does; changing an object in place or making room
// keeps the stamp.
TEST(OwnedList, EveryChangeOfOrderGivesANewStampAndEditsInPlaceKeepIt)
{
    // One operation, the texts expected in the first list afterwards, and whether its stamp must
    // differ. The second list matters only to the swap and to the move into the first.
    struct Case {
        const char* name;
        std::function<void(CTextList& list, CTextList& other)> change;
        std::vector<std::string> after;
        bool newStamp;
    };
    // Every case starts from a, b, c with p, q, r in the other list. The expectations inside the
    // lambdas check return values: erase gives the position after the removed object, here "b",
    // while Release and Replace hand the removed object back to the caller.
    const Case cases[] = {
        {"push_back", [](CTextList& l, CTextList&) { l.push_back(std::make_unique<std::string>("d")); },
         {"a", "b", "c", "d"}, true},
        {"insert", [](CTextList& l, CTextList&) { l.insert(l.begin() + 1, std::make_unique<std::string>("x")); },
         {"a", "x", "b", "c"}, true},
        {"erase one", [](CTextList& l, CTextList&) { EXPECT_EQ(**l.erase(l.begin()), "b"); }, {"b", "c"}, true},
        {"erase a range", [](CTextList& l, CTextList&) { l.erase(l.begin(), l.begin() + 2); }, {"c"}, true},
        {"pop_back", [](CTextList& l, CTextList&) { l.pop_back(); }, {"a", "b"}, true},
        {"clear", [](CTextList& l, CTextList&) { l.clear(); }, {}, true},
        {"clear when empty already", [](CTextList& l, CTextList&) { l.clear(); l.clear(); }, {}, true},
        {"release", [](CTextList& l, CTextList&) { EXPECT_EQ(*l.Release(l.begin() + 1), "b"); }, {"a", "c"}, true},
        {"replace", [](CTextList& l, CTextList&) {
             EXPECT_EQ(*l.Replace(l.begin() + 2, std::make_unique<std::string>("z")), "c");
         }, {"a", "b", "z"}, true},
        {"exchange", [](CTextList& l, CTextList&) { l.Exchange(l.begin(), l.begin() + 2); }, {"c", "b", "a"}, true},
        {"swap with another list", [](CTextList& l, CTextList& o) { l.swap(o); }, {"p", "q", "r"}, true},
        {"moved into", [](CTextList& l, CTextList& o) { l = std::move(o); }, {"p", "q", "r"}, true},
        {"moved out of", [](CTextList& l, CTextList&) { CTextList taken(std::move(l)); EXPECT_EQ(taken.size(), 3u); },
         {}, true},
        {"an object changed in place", [](CTextList& l, CTextList&) { *l[1] += "'"; }, {"a", "b'", "c"}, false},
        {"room made", [](CTextList& l, CTextList&) { l.reserve(100); }, {"a", "b", "c"}, false},
        {"read only", [](CTextList& l, CTextList&) { EXPECT_EQ(l.data()[2].get(), l.back().get()); },
         {"a", "b", "c"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextList list;
        CTextList other;
        Fill(list, {"a", "b", "c"});
        Fill(other, {"p", "q", "r"});
        // Read after both lists are filled, so any difference seen later comes from the operation
        // alone.
        const uint64_t before = list.GetStamp();
        const uint64_t otherBefore = other.GetStamp();
        c.change(list, other);
        EXPECT_EQ(ListTexts(list), c.after);
        EXPECT_EQ(list.GetStamp() != before, c.newStamp);
        // Taking over the other list's objects must not take over its stamp; otherwise a holder
        // who remembers that stamp would take the two lists for the same one.
        EXPECT_NE(list.GetStamp(), otherBefore);
        if (c.newStamp) {
            // Stamps grow across lists, so one greater than both earlier stamps cannot repeat
            // either. Comparing with this list's own old stamp alone would miss a reuse of the
            // other's.
            EXPECT_GT(list.GetStamp(), std::max(before, otherBefore)); // never one given before
        }
    }
}

// A list moved from, or swapped with, has a new stamp too: it holds other objects than before.
TEST(OwnedList, TheOtherListOfASwapOrMoveGetsANewStamp)
{
    // The first list starts empty, so a swap and a move both leave the other list empty and the
    // same expectations serve for both.
    for (const bool swap : {true, false}) {
        SCOPED_TRACE(swap ? "swap" : "move");
        CTextList list;
        CTextList other;
        Fill(other, {"p"});
        const uint64_t before = other.GetStamp();
        if (swap)
            list.swap(other);
        else
            list = std::move(other);
        EXPECT_NE(other.GetStamp(), before);
        EXPECT_NE(other.GetStamp(), list.GetStamp());
        EXPECT_TRUE(other.empty());
    }
}
