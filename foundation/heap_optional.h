#pragma once
// An optional value kept on the heap: the size of a pointer while empty. For values that most
// objects never come to hold, such as the font a control keeps once it is drawn: a project's
// hundreds of thousands of controls would otherwise each carry the room for one. Moves only.
#include <memory>
#include <utility>

template <class T> class CHeapOptional {
public:
    CHeapOptional() = default;

    CHeapOptional& operator=(T value)
    {
        if (m_pValue)
            *m_pValue = std::move(value);
        else
            m_pValue = std::make_unique<T>(std::move(value));
        return *this;
    }

    explicit operator bool() const { return m_pValue != nullptr; }
    T& operator*() { return *m_pValue; }
    const T& operator*() const { return *m_pValue; }
    T* operator->() { return m_pValue.get(); }
    const T* operator->() const { return m_pValue.get(); }
    void reset() { m_pValue.reset(); }

private:
    std::unique_ptr<T> m_pValue;
};
