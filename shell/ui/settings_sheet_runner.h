#pragma once
// Runs one settings sheet of the main frame over the open project: the sheet with its registered
// pages, OK, Cancel and Help, around a CSettingsSheetTransaction. OK runs the pages' write-backs
// and then the transaction's commit; Cancel (or closing the sheet) its rollback. Either way the
// active script's editor gets the keyboard focus back.
#include "shell/settings_sheet_transaction.h"

#include <functional>

class CDesignDoc;
class CQMResizePropSheet;
class wxWindow;

class CSettingsSheetRunner {
public:
    // The sheet on the page registered at startPage (the first page when there is none). True for
    // OK, with *lastPage set to the place of the page on top at that moment.
    static bool Run(wxWindow* parent, CDesignDoc& doc, ESettingsSheet sheet, int startPage,
                    int* lastPage = nullptr);

    // Tests: runs each sheet in place of ShowModal (the answer is its result); empty restores it.
    static void SetModalRunner(std::function<int(CQMResizePropSheet& sheet)> runner);
};
