#pragma once
// How screens, controls, themes and language tables reach the open project. The project document
// implements this seam; tests install a fake. Screens and controls exist only while a document
// exists, and they only read what it offers unless a member says otherwise.
#include "foundation/scoped_service.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSessionVarList;
class CLanguageMapList;
class CVYXLanguageMap;
class CThemeList;
class CPreferences;
class CVYXScreenBase;

class IDocumentContext {
public:
    virtual ~IDocumentContext() = default;

    // The project's session variables, the built-in path variables and the default ones; screens
    // expand their texts with it and may set variables in it.
    virtual CSessionVarList& GetSessionVarList() = 0;
    // The languages the program knows ("\Languages\language_map.xml").
    virtual CLanguageMapList& GetLanguageMapList() = 0;
    // The project's languages, exactly one of them the default.
    virtual std::vector<std::unique_ptr<CVYXLanguageMap>>& GetProjectLanguages() = 0;
    // The named screen themes; null until themes are loaded.
    virtual CThemeList* GetThemeList() = 0;
    // The program folder (no trailing separator) followed by "\Themes".
    virtual std::string GetThemesFolder() const = 0;
    // The user's own themes folder (native form): the only one new themes are written to and
    // themes are deleted from; the program's themes are read-only defaults. Empty when unknown.
    virtual std::string GetUserThemesFolder() const = 0;
    // The environment's preferences; null when none are loaded.
    virtual CPreferences* GetPreferences() = 0;
    // The folder of the running program's data files, without a trailing separator.
    virtual std::string GetProgramFolder() const = 0;
    // The user's own screen gallery (native path): written by Add to Gallery and searched before
    // the gallery the program ships, which is never written.
    virtual std::string GetUserScreensFolder() const = 0;
    // The folder of the project file (native form), from which the project's relative paths are
    // read, in the build and in the windows alike; empty for a project never saved.
    virtual std::string GetProjectFolder() const = 0;
    // True while a build runs; a screen's binary form then writes zeros for its designer state.
    virtual bool IsBuildRunning() const = 0;
    // The project data's "Theme" (default "Ravolin Default").
    virtual std::string GetProjectThemeName() const = 0;
    virtual void SetProjectThemeName(const std::string& name) = 0;
    // Every screen of the project: the client data's screen lists first, then the server file
    // data's, each list and each screen in list order.
    virtual void ForEachProjectScreen(const std::function<void(CVYXScreenBase&)>& visit) = 0;
};

// The open document, or null when none is open.
IDocumentContext* DocumentContext();
// Installs the open document (nullptr when it closes). The caller keeps ownership.
void SetDocumentContext(IDocumentContext* document);

// While it lives, this thread works apart from the open document: DocumentContext() gives it null
// and the scope notes that it was asked. A reader running beside the windows' thread, before the
// document it reads for exists, drops what it read when it was.
class CDocumentApart {
public:
    CDocumentApart();
    ~CDocumentApart();
    CDocumentApart(const CDocumentApart&) = delete;
    CDocumentApart& operator=(const CDocumentApart&) = delete;

    bool WasAsked() const { return m_bAsked; }

private:
    friend IDocumentContext* DocumentContext();
    bool m_bAsked = false;
};

// While it lives, this thread works on a document of its own: DocumentContext() gives that one, so
// screens made off the windows' thread read its languages and themes, never the open document's.
class CDocumentOnThread {
public:
    explicit CDocumentOnThread(IDocumentContext& document);
    ~CDocumentOnThread();
    CDocumentOnThread(const CDocumentOnThread&) = delete;
    CDocumentOnThread& operator=(const CDocumentOnThread&) = delete;

private:
    IDocumentContext* m_pPrevious;
};

template <>
struct ServiceSeam<IDocumentContext> {
    static IDocumentContext* Installed() { return DocumentContext(); }
    static void Install(IDocumentContext* service) { SetDocumentContext(service); }
};
