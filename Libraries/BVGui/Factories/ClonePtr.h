#pragma once

#include <concepts>
#include <memory>

namespace bv {

/// Owns a polymorphic description and copies it, through its `createCopy`, when it is copied itself. Holders can
/// therefore leave their copy and move operations to the compiler. May be empty.
template <typename T>
class ClonePtr {
public:
    ClonePtr() = default;

    template <std::derived_from<T> Derived>
    ClonePtr(std::unique_ptr<Derived> object) : m_object(std::move(object))
    {}

    ClonePtr(const ClonePtr& other) : m_object(other ? other->createCopy() : nullptr) {}
    ClonePtr(ClonePtr&&) noexcept = default;
    ClonePtr& operator=(const ClonePtr& other) { return this == &other ? *this : *this = ClonePtr(other); }
    ClonePtr& operator=(ClonePtr&&) noexcept = default;

    explicit operator bool() const { return m_object != nullptr; }
    T* get() { return m_object.get(); }
    const T* get() const { return m_object.get(); }
    T* operator->() { return get(); }
    const T* operator->() const { return get(); }
    T& operator*() { return *m_object; }
    const T& operator*() const { return *m_object; }

    /// Hands the object to the caller and becomes empty.
    std::unique_ptr<T> take() { return std::move(m_object); }

private:
    std::unique_ptr<T> m_object;
};

} // namespace bv
