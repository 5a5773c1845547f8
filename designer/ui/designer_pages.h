#pragma once
// Registers the screen designer's pages: the Theme page of the Project Settings sheet, and the
// Style page and the settings pages of the screen kinds in the "Screen Properties" sheet, with
// what each page is given and what its OK writes back.
void RegisterDesignerSheetPages();
void RegisterDesignerScreenPropsPages();
