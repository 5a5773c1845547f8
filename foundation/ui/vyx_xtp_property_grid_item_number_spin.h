#pragma once
// A whole-number row with a spin button. The number stays within [minimum, maximum] (both 0: no
// bounds), also when stepped, and is written to the bound integer on every change.
#include <wx/propgrid/props.h>

class CVYXXTPPropertyGridItemNumberSpin : public wxIntProperty {
public:
    CVYXXTPPropertyGridItemNumberSpin(const wxString& caption, int value, int* bound = nullptr);

    void SetRange(int minimum, int maximum);
    void SetNumber(long long number);
    int GetNumber() const;

    const wxPGEditor* DoGetEditorClass() const override;
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& info) const override;
    void OnSetValue() override;

private:
    int m_nMinimum = 0;
    int m_nMaximum = 0;
    int* m_pBound;
};
