#pragma once
// The screen gallery: ready-made screens, one folder each ("N/N.dat" and one message file per
// language). Two galleries are read: the user's own (written by Add to Gallery) and the one the
// program ships, which is never written; a screen the user saves under a shipped name is found
// in the user's gallery first from then on. Both are the galleries of the document given (its
// program's and its user's), whose languages and theme the listed screens take.
#include "designer/gallery_screen_entry.h"

#include <memory>
#include <string>
#include <vector>

class CVYXScreenBase;
class IScreenDocument;

class CScreenGallery {
public:
    using CEntryList = std::vector<std::unique_ptr<CGalleryScreenEntry>>;

    static constexpr const char* kOverwriteQuestion =
        "A screen by that name already exists in the Gallery.  Do you want to overwrite the "
        "existing screen?.";

    // The folders searched (native, existing or not): the user's gallery, then the program's;
    // none without a document.
    static std::vector<std::string> GetFolders(const IScreenDocument* document);
    // Every gallery screen below the folders (subfolders at any depth), made for the document
    // (null: none): files that do not read, lack the root "VYX7ScreenData" or a name, or do not
    // load as a screen are left out. Each screen gets the project's theme when that exists.
    // Sorted by name without regard to case; screens of the same name are all kept.
    static CEntryList List(const std::vector<std::string>& folders, IScreenDocument* document);
    static CEntryList List(IScreenDocument* document) { return List(GetFolders(document), document); }

    // Whether a screen of that name is in either gallery (its folder exists).
    static bool Exists(const IScreenDocument* document, const std::string& name);
    // The OK check of Add to Gallery: a refused name gets its message ("Notice"); an existing one
    // the overwrite question ("Confirm"). True when the dialog may close.
    static bool AcceptName(const IScreenDocument* document, const std::string& name);
    // Writes the screen into the user's gallery of its document as name; failures get their
    // message ("Error").
    static bool Add(CVYXScreenBase& screen, const std::string& name, const std::string& description);

private:
    static std::unique_ptr<CGalleryScreenEntry> ReadEntry(const std::string& path, IScreenDocument* document);
};
