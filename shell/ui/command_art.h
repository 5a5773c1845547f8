#pragma once
// How a main-frame command looks outside its menu: its picture, from the toolkit's stock art, on
// the toolbars and in the Customize dialog's lists, and its text there.
#include <wx/artprov.h>
#include <wx/bmpbndl.h>
#include <wx/string.h>

struct CMainFrameCommand;

class CCommandArt {
public:
    static wxArtID ArtOf(int id);
    static constexpr int kToolbarSize = 24;
    static constexpr int kLargeToolbarSize = 32;

    // As a toolbar shows it, size pixels square.
    static wxBitmapBundle ToolbarBundle(int id, int size = kToolbarSize);
    // A drop-down button that opens a menu shows the menu's name, drawn size pixels high.
    static wxBitmapBundle MenuButtonBundle(const wxString& name, int size = kToolbarSize);
    // As a list shows it, 16 pixels square.
    static wxBitmap ListBitmap(int id);
    // The menu text without its mnemonic; empty without a command.
    static wxString PlainText(const CMainFrameCommand* command);
};
