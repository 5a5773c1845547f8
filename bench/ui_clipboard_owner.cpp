// Another program owning the clipboard, for the benchmarks that paste its text: a bare X client
// (no toolkit) that takes the CLIPBOARD selection with the UTF-8 bytes of a file, says "owned" on
// its standard output and serves the text until it loses the selection or is ended. Large texts
// go in 256 KB pieces (the INCR protocol), the size a GTK program offers them in.
//
//   ui_clipboard_owner <file>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr size_t kPiece = 262144;

struct SAtoms {
    Atom clipboard, targets, utf8, incr, timestamp;

    explicit SAtoms(Display* display)
        : clipboard(XInternAtom(display, "CLIPBOARD", False)), targets(XInternAtom(display, "TARGETS", False)),
          utf8(XInternAtom(display, "UTF8_STRING", False)), incr(XInternAtom(display, "INCR", False)),
          timestamp(XInternAtom(display, "TIMESTAMP", False))
    {
    }
};

// A transfer in pieces under way: where the next piece starts.
using TransferKey = std::pair<Window, Atom>;

class COwner {
public:
    COwner(Display* display, std::string text) : m_pDisplay(display), m_Atoms(display), m_strText(std::move(text))
    {
        m_Window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display, m_Window, PropertyChangeMask);
    }

    bool Own()
    {
        // The time of a property change on our own window: ownership wants a real time stamp.
        XChangeProperty(m_pDisplay, m_Window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, nullptr, 0);
        XEvent event;
        XWindowEvent(m_pDisplay, m_Window, PropertyChangeMask, &event);
        m_Time = event.xproperty.time;
        XSetSelectionOwner(m_pDisplay, m_Atoms.clipboard, m_Window, m_Time);
        return XGetSelectionOwner(m_pDisplay, m_Atoms.clipboard) == m_Window;
    }

    // Serves requests until the selection goes to another owner.
    void Serve()
    {
        for (;;) {
            XEvent event;
            XNextEvent(m_pDisplay, &event);
            if (event.type == SelectionClear)
                return;
            if (event.type == SelectionRequest)
                Answer(event.xselectionrequest);
            else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete)
                SendNextPiece(event.xproperty.window, event.xproperty.atom);
        }
    }

private:
    void Answer(const XSelectionRequestEvent& request)
    {
        const Atom property = request.property == None ? request.target : request.property;
        bool answered = true;
        if (request.target == m_Atoms.targets) {
            const Atom targets[] = {m_Atoms.targets, m_Atoms.utf8, m_Atoms.timestamp};
            XChangeProperty(m_pDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 3);
        } else if (request.target == m_Atoms.timestamp) {
            const long time = static_cast<long>(m_Time);
            XChangeProperty(m_pDisplay, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&time), 1);
        } else if (request.target == m_Atoms.utf8) {
            SendText(request.requestor, property);
        } else {
            answered = false;
        }
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        notify.xselection.property = answered ? property : None;
        notify.xselection.time = request.time;
        XSendEvent(m_pDisplay, request.requestor, False, NoEventMask, &notify);
        XFlush(m_pDisplay);
    }

    void SendText(Window requestor, Atom property)
    {
        if (m_strText.size() <= kPiece) {
            XChangeProperty(m_pDisplay, requestor, property, m_Atoms.utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_strText.data()),
                            static_cast<int>(m_strText.size()));
            return;
        }
        // The requestor deletes the property to ask for each next piece.
        XSelectInput(m_pDisplay, requestor, PropertyChangeMask);
        const long size = static_cast<long>(m_strText.size());
        XChangeProperty(m_pDisplay, requestor, property, m_Atoms.incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        m_Transfers[{requestor, property}] = 0;
    }

    void SendNextPiece(Window requestor, Atom property)
    {
        const auto transfer = m_Transfers.find({requestor, property});
        if (transfer == m_Transfers.end())
            return;
        const size_t start = transfer->second;
        const size_t length = std::min(kPiece, m_strText.size() - start);
        // A piece of no bytes ends the transfer.
        XChangeProperty(m_pDisplay, requestor, property, m_Atoms.utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(m_strText.data() + start), static_cast<int>(length));
        XFlush(m_pDisplay);
        if (length == 0)
            m_Transfers.erase(transfer);
        else
            transfer->second = start + length;
    }

    Display* m_pDisplay;
    SAtoms m_Atoms;
    std::string m_strText;
    Window m_Window = 0;
    Time m_Time = CurrentTime;
    std::map<TransferKey, size_t> m_Transfers;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file of UTF-8 text>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Display* display = XOpenDisplay(nullptr);
    if (!in || !display) {
        std::fprintf(stderr, "%s: no text or no display\n", argv[0]);
        return 1;
    }
    COwner owner(display, std::move(text));
    if (!owner.Own()) {
        std::fprintf(stderr, "%s: the clipboard could not be taken\n", argv[0]);
        return 1;
    }
    std::puts("owned");
    std::fflush(stdout);
    owner.Serve();
    XCloseDisplay(display);
    return 0;
}
