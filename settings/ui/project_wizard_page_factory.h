#pragma once
// Makes the wizard's page of an identity.
class CProjectWizardDlg;
class CProjectWizardPage;

// The page window of the identity (one of EWizardPage), a child of the wizard.
CProjectWizardPage* CreateProjectWizardPage(CProjectWizardDlg* wizard, int page);
