#pragma once
// The pages of the "Screen Properties" sheet. The windows libraries that own them register
// their makers under these names.
enum class EScreenPropsPage {
    kSettings,           // the settings page of the screen's kind
    kAttributesNavBtns,  // Attributes: Next, Back, Cancel and Help buttons
    kAttributesProgress, // Attributes of the progress kinds: the Cancel button only
    kStyle,
    kActions,            // the event scripts
};
