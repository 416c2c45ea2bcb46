#pragma once

#include "BVCore/Export.h"

#include <utility>

namespace bv {

/// Base of the scope guards: an action that runs at most once. Every guard calls finalize in its own destructor.
class BV_CORE_EXPORT RAIIBase {
public:
    RAIIBase(const RAIIBase&) = delete;
    RAIIBase& operator=(const RAIIBase&) = delete;

    /// Whether the action is still due.
    virtual bool isValid() const { return m_isValid; }

    /// The action will not run.
    void dismiss();

    /// Runs the action now, if it is still due.
    void finalize();

protected:
    RAIIBase() = default;
    RAIIBase(RAIIBase&& other) noexcept : m_isValid(std::exchange(other.m_isValid, false)) {}
    virtual ~RAIIBase() = default;

    /// The action. It must not throw when a destructor runs it.
    virtual void execute() = 0;

    /// Releases what the guard holds for its action.
    virtual void invalidate() {}

private:
    bool m_isValid = true;
};

} // namespace bv
