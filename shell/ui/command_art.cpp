/*
 * Supplies pictures and plain text for commands shown outside the menus. ArtOf maps a command id
 * to a stock art id, and the toolbar and list methods ask the art provider for that picture at
 * their own size. Menu buttons have no stock picture, so their name is drawn into a transparent
 * bitmap instead.
 */
#include "shell/ui/command_art.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"

#include <algorithm>
#include <memory>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/settings.h>

using namespace MainFrameCommand;

wxArtID CCommandArt::ArtOf(int id)
{
    // Related commands share a picture, and an id without a case gets the plain page, so callers
    // always have an art id to ask for.
    switch (id) {
    case kFileNew: return wxART_NEW;
    case kFileOpen: return wxART_FILE_OPEN;
    case kFileSave: return wxART_FILE_SAVE;
    case kFilePrint: return wxART_PRINT;
    case kEditCut: return wxART_CUT;
    case kEditCopy: return wxART_COPY;
    case kEditPaste: return wxART_PASTE;
    case kEditUndo: return wxART_UNDO;
    case kEditRedo: return wxART_REDO;
    case kEditDelete: return wxART_DELETE;
    case kEditFind: return wxART_FIND;
    case kEditReplace: return wxART_FIND_AND_REPLACE;
    case kViewPreviousScript: case kBookmarkPrevious: return wxART_GO_BACK;
    case kViewNextScript: case kBookmarkNext: return wxART_GO_FORWARD;
    case kBookmarkFirst: return wxART_GOTO_FIRST;
    case kBookmarkLast: return wxART_GOTO_LAST;
    case kBookmarkToggle: return wxART_ADD_BOOKMARK;
    case kBookmarkClearAll: return wxART_DEL_BOOKMARK;
    case kHelpContents: return wxART_HELP_BOOK;
    case kUsersGuide: return wxART_HELP_PAGE;
    case kAbout: return wxART_INFORMATION;
    case kCheckForUpdate: return wxART_GO_DOWN;
    case kPublishBuild: return wxART_EXECUTABLE_FILE;
    case kScriptNew: return wxART_PLUS;
    case kScriptRemove: return wxART_MINUS;
    case kProjectServers: case kProjectSessionVariables: case kProjectTheme:
    case kProjectOptions: case kProjectAdvanced: return wxART_REPORT_VIEW;
    case kProjectPlugins: case kProjectIncludes: case kProjectLanguages: return wxART_LIST_VIEW;
    case kViewHelpFile: return wxART_HELP;
    default: return wxART_NORMAL_FILE;
    }
}

wxBitmapBundle CCommandArt::ToolbarBundle(int id, int size)
{
    return wxArtProvider::GetBitmapBundle(ArtOf(id), wxART_TOOLBAR, wxSize(size, size));
}

wxBitmapBundle CCommandArt::MenuButtonBundle(const wxString& name, int size)
{
    // A single space stands in for an empty name, so there is still some text to measure and draw.
    const wxString text = name.empty() ? wxString(" ") : name;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Large buttons get larger text in proportion: size 32 scales the font by 32/24, about 1.33.
    if (size > kToolbarSize)
        font.Scale(static_cast<float>(size) / kToolbarSize);
    wxSize extent;
    {
        wxMemoryDC measure;
        measure.SetFont(font);
        extent = measure.GetTextExtent(text);
    }
    // The text is measured first because it sets the width, with 2 pixels spare on each side: 50
    // pixels of text make an image 54 wide.
    wxImage image(extent.x + 4, size);
    image.InitAlpha();
    // InitAlpha alone leaves the image opaque; zeros make it fully transparent before the text is
    // drawn.
    std::fill_n(image.GetAlpha(), image.GetWidth() * image.GetHeight(), 0);
    wxBitmap bitmap(image);
    {
        // The inner block ends the drawing and releases the bitmap from the DC before the bundle
        // is made from it.
        wxMemoryDC dc(bitmap);
        // Drawn with its alpha, so the text sits on the bar's own background.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (gc) {
            gc->SetFont(font, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
            // Centred vertically: text 16 high in a button of 24 starts at 4.
            gc->DrawText(text, 2, (size - extent.y) / 2.0);
        }
    }
    return wxBitmapBundle(bitmap);
}

wxBitmap CCommandArt::ListBitmap(int id)
{
    return wxArtProvider::GetBitmap(ArtOf(id), wxART_MENU, wxSize(16, 16));
}

wxString CCommandArt::PlainText(const CMainFrameCommand* command)
{
    if (!command)
        return {};
    wxString text = AnsiToWx(command->m_strText);
    text.Replace("&", "");
    return text;
}
