#pragma once
// Runs one settings sheet of the main frame over the open project: the sheet with its registered
// pages, OK, Cancel and Help, around a CSettingsSheetTransaction. OK runs the pages' write-backs
// and then the transaction's commit; Cancel (or closing the sheet) its rollback. Either way the
// active script's editor gets the keyboard focus back.
#include "foundation/scoped_service.h"
#include "project/settings_sheet_transaction.h"

#include <functional>

class CDesignDoc;
class CQMResizePropSheet;
class IFrameCommands;
class wxWindow;

class CSettingsSheetRunner {
public:
    // Runs a sheet in place of ShowModal; its answer is the sheet's result. Tests install one
    // (ScopedService<const CSettingsSheetRunner::ModalRunner>); none: the sheet shows modally.
    using ModalRunner = std::function<int(CQMResizePropSheet& sheet)>;

    // The sheet on the page registered at startPage (the first page when there is none), its pages
    // handed the commands of the frame it is opened for. True for OK, with *lastPage set to the
    // place of the page on top at that moment.
    static bool Run(wxWindow* parent, CDesignDoc& doc, IFrameCommands& commands, ESettingsSheet sheet, int startPage,
                    int* lastPage = nullptr);

    // The modal runner in force, or null.
    static const ModalRunner* InstalledModalRunner();
    // Installs a modal runner (null: none). The caller keeps ownership.
    static void InstallModalRunner(const ModalRunner* runner);
};

template <>
struct ServiceSeam<const CSettingsSheetRunner::ModalRunner> {
    static const CSettingsSheetRunner::ModalRunner* Installed() { return CSettingsSheetRunner::InstalledModalRunner(); }
    static void Install(const CSettingsSheetRunner::ModalRunner* runner) { CSettingsSheetRunner::InstallModalRunner(runner); }
};
