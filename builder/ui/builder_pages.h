#pragma once
// Registers the Build Settings sheet's pages, one line each in tab order, with what each page is
// given of the project and what its OK writes back, and the sheet's setup.
void RegisterBuilderPages();
