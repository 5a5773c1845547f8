#pragma once
// Some window managers (openbox) set the frame extents of a window they stop managing to zero
// once it is hidden. The toolkit takes the extents of any framed window for those of every later
// window of its kind: a frame or dialog opened next would be taken as frameless, shown only once
// the window manager answers, laid out first at a placeholder of two pixels by one (lists' scroll
// bars below their minimum), and made a title bar's height smaller than its content needs. A
// hidden window has no frame, so its extents say nothing about the next window's.
class CWithdrawnFrameExtents {
public:
    // From now on the toolkit no longer learns frame extents from hidden windows. Once, after the
    // toolkit started; does nothing off X11.
    static void Ignore();
};
