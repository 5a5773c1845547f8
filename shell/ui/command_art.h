#pragma once
// How a main-frame command looks outside its menu: its picture, from the toolkit's stock art, on
// the toolbars and in the Customize dialog's lists, and its text there.
#include <wx/artprov.h>
#include <wx/bmpbndl.h>

struct CMainFrameCommand;

class CCommandArt {
public:
    static wxArtID ArtOf(int id);
    // As a toolbar shows it, 24 pixels square.
    static wxBitmapBundle ToolbarBundle(int id);
    // As a list shows it, 16 pixels square.
    static wxBitmap ListBitmap(int id);
    // The menu text without its mnemonic; empty without a command.
    static wxString PlainText(const CMainFrameCommand* command);
};
