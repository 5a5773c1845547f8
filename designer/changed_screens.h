#pragma once
// The screens an undo or redo of a pane changes, put in place: when two undo snapshots of the
// pane's lists differ only in the bytes of some screens (lists, their fields and the places of
// the screens alike), those screens alone are read from the bytes restored and take the places of
// the ones held, and every list and every other screen stays as it is. The snapshots' pages and
// blocks are compared by reference first, so that a step that changed one screen of thousands
// looks at the parts of one page and reads one screen.
#include <cstddef>
#include <memory>
#include <vector>

class CScreenListData;
class CUndoSnapshot;
class CVYXScreenBase;
struct SUndoBlock;
struct SUndoChunk;
struct SUndoPage;

// A screen put in place of another, in the same list at the same index.
struct SReplacedScreen {
    CScreenListData* m_pList = nullptr;
    // Held until CChangedScreens::Forget: its address names it in the window's rows until then.
    const CVYXScreenBase* m_pOld = nullptr;
    CVYXScreenBase* m_pNew = nullptr;
};

class CChangedScreens {
public:
    // lists hold the screens of from, in its order. Each screen whose bytes in to are not those in
    // from is read from to and put in place; false, with lists left alone, when the two differ in
    // more than that, or where a changed screen's bytes make a class known or do not read.
    bool Restore(const std::vector<std::unique_ptr<CScreenListData>>& lists, const CUndoSnapshot& from,
                 const CUndoSnapshot& to);
    // The screens the last Restore put in place.
    const std::vector<SReplacedScreen>& GetReplaced() const { return m_aReplaced; }
    // Deletes the screens replaced.
    void Forget();

private:
    // A record of to whose bytes are not those of from: which one, in order, and its bytes.
    struct SChange {
        size_t ordinal = 0;
        const SUndoChunk* bytes = nullptr;
    };

    bool FindChanges(const CUndoSnapshot& from, const CUndoSnapshot& to);
    bool ComparePages(const SUndoPage& from, const SUndoPage& to, size_t ordinal);
    bool CompareBlocks(const SUndoBlock& from, const SUndoBlock& to, size_t ordinal);
    bool ReadChanges(const CUndoSnapshot& to, std::vector<std::unique_ptr<CVYXScreenBase>>& screens) const;
    void PutInPlace(const std::vector<std::unique_ptr<CScreenListData>>& lists,
                    std::vector<std::unique_ptr<CVYXScreenBase>>& screens);

    std::vector<SChange> m_aChanges;
    std::vector<SReplacedScreen> m_aReplaced;
    std::vector<std::unique_ptr<CVYXScreenBase>> m_aOld;
};
