#pragma once
// Pages of a tabbed book laid out at the room the book leaves them, before the book is first
// shown. The toolkit gives a page its size only when it lays the shown book out, and places the
// page's controls at their own sizes before that: a page still at its made size hands its
// controls no room, and a list, grid or notebook on it is given less than its minimum. The book's
// own layout later corrects what this guesses.
class wxBookCtrlBase;
class wxWindow;

class CBookPageRoom {
public:
    // Each page of the book, at the book's present size; nothing while the book has no room.
    static void SizePages(wxBookCtrlBase* book);
    // SizePages for every book inside the window, outer books first.
    static void SizePagesWithin(wxWindow* window);
};
