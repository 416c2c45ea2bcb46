#pragma once

#include "BVCore/Objects/BVObject.h"

#include <string>

namespace bv {

/// A node that can be found by its name.
class BV_CORE_EXPORT NamedBVObject : public BVObject {
public:
    explicit NamedBVObject(BVObject* parent = nullptr) : BVObject(parent) {}
    explicit NamedBVObject(std::string name, BVObject* parent = nullptr) : BVObject(parent), m_name(std::move(name)) {}

    const std::string& getBVObjectName() const { return m_name; }
    void setBVObjectName(std::string text) { m_name = std::move(text); }

    /// Searches depth first, and not below children that are no NamedBVObject. Null when nothing matches.
    NamedBVObject* findNamedChildObject(const std::string& name, bool recursive = false);
    const NamedBVObject* findNamedChildObject(const std::string& name, bool recursive = false) const;

private:
    std::string m_name;
};

} // namespace bv
