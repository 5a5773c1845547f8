#pragma once
// The toolkit's tooltip stays where it was shown until the pointer moves on: over a modal dialog
// that opened under it, or over a toolbar whose buttons have changed places since. These close it.
class CToolTipClose {
public:
    // Hides the tooltip shown now, if there is one.
    static void Now();
    // From now on the tooltip closes as each modal dialog opens. Once, after the toolkit started.
    static void BeforeModalDialogs();
};
