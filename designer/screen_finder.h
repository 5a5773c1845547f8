#pragma once
// How a posted show of a screen finds the screen again when it is handled: through the owner of
// the screen, by the screen's instance id. A screen deleted in between (by Undo, Redo or Remove)
// is no longer found, and the show then shows nothing.
#include <cstdint>
#include <functional>

class CVYXScreenBase;
class IScreenDocument;

// The screen of the instance id, or null when its owner no longer has it.
using ScreenFinder = std::function<CVYXScreenBase*(uint64_t nInstanceId)>;

// Finds a screen of the document's screen lists (client lists first, then server lists); nothing
// without a document. The document outlives the finder.
ScreenFinder ProjectScreenFinder(IScreenDocument* document);
// Finds only the given screen, for a window that owns the screen it shows and outlives the show.
ScreenFinder SingleScreenFinder(CVYXScreenBase* screen);
