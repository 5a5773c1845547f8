#pragma once
// Makes the wizard's page of an identity. The wizard's pages are all this library's own: it
// registers them the first time a page is asked for.
#include "foundation/ui/page_registry.h"

#include <functional>

class CProjectWizardDlg;
class CProjectWizardPage;

class CProjectWizardPageFactory {
public:
    // The page window of the identity (one of EWizardPage), a child of the wizard; the Finished
    // page for an identity without a page of its own.
    static CProjectWizardPage* Create(CProjectWizardDlg* wizard, int page);

private:
    using Maker = std::function<CProjectWizardPage*(CProjectWizardDlg* wizard)>;
    using Makers = CPageRegistry<int, Maker>;
    static const Makers& Pages();
};
