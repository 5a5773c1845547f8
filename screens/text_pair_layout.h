#pragma once
// The layout of a screen with a text at the top of its control area, a text at the bottom and a
// control between them that keeps at least half of the area: the Scrolling Text Progress and
// List Box screens.
class CVYXCtrlBase;
class CVYXCtrlStaticText;
class CVYXScreenBase;

class CTextPairLayout {
public:
    // Where the middle control ends: 5 pixels above the bottom text, or 5 pixels into it.
    enum BodyEnd { kBodyEndsAboveBottom, kBodyReachesIntoBottom };

    // Each text gets the height of its text in the area's width; when the two leave less than
    // half of the area and 10 pixels, the taller is cut first. The middle control starts 5 pixels
    // below the top text. False, placing nothing, when a text cannot be measured.
    static bool Place(CVYXScreenBase& screen, CVYXCtrlStaticText& top, CVYXCtrlStaticText& bottom,
                      CVYXCtrlBase& body, BodyEnd end);
};
