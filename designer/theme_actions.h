#pragma once
// What the Theme page's Edit and Remove may do with a theme: the default theme and the themes
// installed with the program are never changed on disk (Edit offers Save As instead, Remove
// refuses); only the user's own themes are edited and removed.
#include <string>

class CThemeList;
class CVYXThemeData;

class CThemeActions {
public:
    enum class EEdit { kNothing, kAskDefault, kAskInstalled, kEdit };
    enum class ERemove { kNothing, kRefuseDefault, kRefuseInstalled, kConfirm };

    static constexpr const char* kEditCaption = "Cannot Edit Theme";
    static constexpr const char* kRemoveCaption = "Cannot Delete Theme";
    static constexpr const char* kRemoveDefaultText = "The default theme cannot be removed.";
    static constexpr const char* kRemoveInstalledText = "Themes installed with Ravolin cannot be removed.";
    static constexpr const char* kConfirmRemoveText =
        "Deleting the selected theme will be permanent and cannot be undone.\r\n"
        "The deleted theme will no longer be available to any updates\r\nthat you create or edit.";
    static constexpr const char* kDefaultThemeName = "Ravolin Default";

    static EEdit Edit(const CVYXThemeData* theme, const CThemeList& themes);
    static ERemove Remove(const CVYXThemeData* theme, const CThemeList& themes);
    // The question that offers Save As in place of an edit.
    static std::string EditQuestion(EEdit verdict, const CVYXThemeData& theme);
};
