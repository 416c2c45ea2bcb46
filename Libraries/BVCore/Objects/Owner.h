/*
 * Stores an ID whose type the template argument chooses; the virtual destructor lets derived
 * owners be deleted through this base.
 */
#pragma once

#include "BVCore/Export.h"

namespace bv {

/// Identifies who owns something.
template <typename Id>
class BV_CORE_EXPORT Owner {
public:
    explicit Owner(const Id& id) : m_id(id) {}
    Owner(const Owner&) = default;
    Owner& operator=(const Owner&) = default;
    virtual ~Owner() = default;

    const Id& getId() const { return m_id; }
    void setId(const Id& id) { m_id = id; }

private:
    Id m_id;
};

} // namespace bv
