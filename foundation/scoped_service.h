#pragma once
// Installs a service behind one of the program's global seams (notifier, clipboard, clock, ...)
// for the lifetime of the object and puts back the one it replaced, so that a test or a scope of
// the program cannot leave its own service behind however it ends.
//
// Each seam says how its service is read and installed by specialising ServiceSeam beside its
// setter:
//     template <> struct ServiceSeam<INotifier> {
//         static INotifier* Installed();          // the service in force (null: the default)
//         static void Install(INotifier* service); // null restores the default
//     };

template <class I>
struct ServiceSeam;

template <class I>
class ScopedService {
public:
    // A null service installs the seam's default.
    explicit ScopedService(I* service) : m_pPrevious(ServiceSeam<I>::Installed())
    {
        ServiceSeam<I>::Install(service);
    }
    explicit ScopedService(I& service) : ScopedService(&service) {}
    ~ScopedService() { ServiceSeam<I>::Install(m_pPrevious); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    I* m_pPrevious;
};
