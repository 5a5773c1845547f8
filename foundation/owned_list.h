#pragma once
// A list that owns its elements and knows when its order changed: every change of which objects
// it holds, or where (insert, erase, exchange, replace, clear, move), gives it a new stamp,
// never given before in the process. A list whose stamp is the one seen earlier therefore holds the
// same objects in the same order as then, which an undo checkpoint uses to take the records of a
// long list over without comparing them one by one (see CArchive::WriteRecordList).
//
// Elements are reached as const owning pointers or as the objects they point to: an element's
// object may be changed in place (that needs no new stamp), but no caller can reset, release or
// move an owning pointer in the list other than through the members here.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A stamp never given before, from any thread.
uint64_t NewOwnedListStamp();

template <class T>
class COwnedList {
public:
    using value_type = std::unique_ptr<T>;
    using size_type = size_t;
    using const_iterator = typename std::vector<std::unique_ptr<T>>::const_iterator;
    // Only the const form exists: an owning pointer reached through the list cannot be changed.
    using iterator = const_iterator;

    COwnedList() : m_nStamp(NewOwnedListStamp()) {}
    COwnedList(const COwnedList&) = delete;
    COwnedList& operator=(const COwnedList&) = delete;
    COwnedList(COwnedList&& other) noexcept : m_items(std::move(other.m_items)), m_nStamp(NewOwnedListStamp())
    {
        other.m_items.clear();
        other.Changed();
    }
    COwnedList& operator=(COwnedList&& other) noexcept
    {
        if (this == &other)
            return *this;
        m_items = std::move(other.m_items);
        other.m_items.clear();
        Changed();
        other.Changed();
        return *this;
    }

    uint64_t GetStamp() const { return m_nStamp; }

    const_iterator begin() const { return m_items.cbegin(); }
    const_iterator end() const { return m_items.cend(); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const std::unique_ptr<T>& operator[](size_t index) const { return m_items[index]; }
    const std::unique_ptr<T>& at(size_t index) const { return m_items.at(index); }
    const std::unique_ptr<T>& front() const { return m_items.front(); }
    const std::unique_ptr<T>& back() const { return m_items.back(); }
    // The owning pointers in order, as one array.
    const std::unique_ptr<T>* data() const { return m_items.data(); }
    // Room only: the elements stay where they are in the list.
    void reserve(size_t count) { m_items.reserve(count); }

    void push_back(std::unique_ptr<T> item)
    {
        m_items.push_back(std::move(item));
        Changed();
    }
    const_iterator insert(const_iterator at, std::unique_ptr<T> item)
    {
        const_iterator inserted = m_items.insert(at, std::move(item));
        Changed();
        return inserted;
    }
    const_iterator erase(const_iterator at)
    {
        const_iterator next = m_items.erase(at);
        Changed();
        return next;
    }
    const_iterator erase(const_iterator first, const_iterator last)
    {
        const_iterator next = m_items.erase(first, last);
        Changed();
        return next;
    }
    void pop_back()
    {
        m_items.pop_back();
        Changed();
    }
    void clear()
    {
        m_items.clear();
        Changed();
    }
    void swap(COwnedList& other) noexcept
    {
        m_items.swap(other.m_items);
        Changed();
        other.Changed();
    }
    // Takes the element out of the list, handing it to the caller.
    std::unique_ptr<T> Release(const_iterator at)
    {
        std::unique_ptr<T> taken = std::move(Mutable(at));
        m_items.erase(at);
        Changed();
        return taken;
    }
    // Puts item in the element's place, handing the element it held to the caller.
    std::unique_ptr<T> Replace(const_iterator at, std::unique_ptr<T> item)
    {
        std::unique_ptr<T> old = std::exchange(Mutable(at), std::move(item));
        Changed();
        return old;
    }
    // The two elements exchange places.
    void Exchange(const_iterator first, const_iterator second)
    {
        std::swap(Mutable(first), Mutable(second));
        Changed();
    }

private:
    std::unique_ptr<T>& Mutable(const_iterator at) { return m_items[static_cast<size_t>(at - m_items.cbegin())]; }
    void Changed() { m_nStamp = NewOwnedListStamp(); }

    std::vector<std::unique_ptr<T>> m_items;
    uint64_t m_nStamp;
};

// Where object stands in list (a vector of owning pointers or a COwnedList), or list's end.
template <class List, class T>
auto FindOwned(List& list, const T* object)
{
    return std::find_if(list.begin(), list.end(), [object](const auto& each) { return each.get() == object; });
}
