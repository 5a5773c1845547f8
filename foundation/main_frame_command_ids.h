#pragma once
// The command ids of the main menu, the toolbars and the shortcuts. The numbers are kept as the
// design gives them: saved shortcuts and toolbar layouts name commands by them.
namespace MainFrameCommand {
enum : int {
    // File
    kFileNew = 57600,
    kFileOpen = 57601,
    kFileSave = 57603,
    kFileSaveAs = 57604,
    kFilePrint = 57607,
    kFileProperties = 32773,
    kFileMruFirst = 57616,
    kAppExit = 57665,
    // Edit
    kEditUndo = 57643,
    kEditRedo = 57644,
    kEditCut = 57635,
    kEditCopy = 57634,
    kEditPaste = 57637,
    kEditDelete = 32775,
    kEditSelectAll = 32776,
    kEditFind = 57636,
    kEditReplace = 57641,
    kBookmarkToggle = 32781,
    kBookmarkClearAll = 32782,
    kBookmarkFirst = 32785,
    kBookmarkPrevious = 32783,
    kBookmarkNext = 32784,
    kBookmarkLast = 32786,
    kMacroRecord = 32787,
    kMacroPlayFirst = 32788, // Play Macro 1; 2 to 10 follow
    kSyntaxCheck = 32850,
    kDoubleClickEdit = 32851,
    kShowWhitespace = 32798,
    kImportRegistryValues = 32852,
    kImportRegFile = 32853,
    kEditorImport = 32854,
    kEditorExport = 32855,
    kEditorSettings = 32817,
    kEditPreferences = 32840,
    // Project
    kProjectServers = 32831,
    kProjectSessionVariables = 32802,
    kProjectTheme = 32805,
    kProjectOptions = 32803,
    kProjectAdvanced = 32869,
    kProjectPlugins = 32841,
    kProjectIncludes = 32829,
    kProjectLanguages = 32806,
    // Script
    kActionWizard = 32779,
    kEditAction = 32780,
    kQuickScripts = 32844,
    kQuickScriptsButton = 107,
    // The Quick Scripts list: one command per code template, 20000 plus its place.
    kQuickScriptFirst = 20000,
    kQuickScriptLast = 20499,
    kInsertVariable = 32857,
    kInsertFilePath = 32858,
    kInsertFolderPath = 32859,
    kScriptNew = 32823,
    kScriptRemove = 32824,
    kScriptRename = 32825,
    kScriptDuplicate = 32827,
    kScriptOrganize = 32828,
    // Publish
    kPublishBuild = 32807,
    kPublishSettings = 32837,
    // View
    kViewToolbar = 59392,
    kViewCustomize = 35001,
    kViewStatusBar = 59393,
    kViewClientScreens = 32809,
    kViewServerScreens = 32867,
    kViewScreenPreview = 32810,
    kViewHelp = 32848,
    kViewMessages = 32812,
    kViewPreviousScript = 32814,
    kViewNextScript = 32813,
    // Tools
    kCalculateCrc = 32838,
    kCalculateMd5 = 32839,
    kGetFileVersion = 32842,
    kRunScriptEditor = 32870,
    kToolsCustomize = 35002,
    // Help
    kHelpContents = 32818,
    kUsersGuide = 32948,
    kWhatsNew = 33242,
    kCheckForUpdate = 32835,
    kAbout = 57664,
    // The "Script Help" toolbar
    kQuickHelpEdit = 32846,
    kViewHelpFile = 32847,
    // The screens pane's Rename (F2)
    kScreensRename = 32868,
    // The screens panes' other commands; like Rename, on no menu: the focused pane runs them.
    kScreensAdd = 32860,
    kScreensRemove = 32861,
    kScreensProperties = 32862,
    kScreensAddToGallery = 32944,
    kScreensDeselectAll = 33059,
    kScreensImportLanguage = 33066,
    // The list pages' own commands (on no menu): Add, Move Up, Move Down, Properties. Move Up
    // and Move Down also move the focused screens pane's item.
    kListAdd = 33060,
    kListMoveUp = 33062,
    kListMoveDown = 33063,
    kListProperties = 33064,
};
} // namespace MainFrameCommand

// The five docking panes.
namespace MainFramePane {
enum : int {
    kClientScreens = 1500,
    kScreenPreview = 1501,
    kOutput = 1503,
    kHelp = 1504,
    kServerScreens = 1505,
};
} // namespace MainFramePane
