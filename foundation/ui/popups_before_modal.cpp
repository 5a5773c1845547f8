#include "foundation/ui/popups_before_modal.h"

#include <map>
#include <vector>
#include <wx/modalhook.h>
#include <wx/window.h>

namespace {

class CModalOpening final : public wxModalDialogHook {
public:
    CModalOpening() { Register(); }

    std::map<wxWindow*, std::function<void()>> m_Closes;

protected:
    int Enter(wxDialog*) override
    {
        // A close may make an owner go: run from a copy.
        std::vector<std::function<void()>> closes;
        for (const auto& [owner, close] : m_Closes)
            closes.push_back(close);
        for (const auto& close : closes)
            close();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

CModalOpening& Hook()
{
    // Made once, at the first popup; the hooks' list holds it until the program ends.
    static auto* hook = new CModalOpening;
    return *hook;
}

} // namespace

void CPopupsBeforeModal::CloseOnModal(wxWindow* owner, std::function<void()> close)
{
    Hook().m_Closes[owner] = std::move(close);
    owner->Bind(wxEVT_DESTROY, [owner](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == owner)
            Hook().m_Closes.erase(owner);
    });
}
