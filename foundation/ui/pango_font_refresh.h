#pragma once
// The windows lay text out through Pango, which keeps its own copy of fontconfig's font list.
// Once installed, every change of the application fonts (application_fonts.h) has Pango read the
// list again, so that text measured and painted afterwards uses the fonts just added and no
// longer the ones removed. Call on the UI thread; fonts are then added and removed there too.
void InstallPangoFontRefresh();
