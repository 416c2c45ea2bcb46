#pragma once

#include "BVDataStorage/Bson/Builder.h"

namespace bv::bson {

/// One value that owns its bytes, made from anything that a Builder accepts and read like any Element.
class Value : public Element {
public:
    /// Null.
    Value() : Value(nullptr) {}

    template <class T>
    Value(const T& value) : m_owner(document("", value))
    {
        Element::operator=(*m_owner.begin());
    }

    bool operator==(const Value& other) const { return m_owner == other.m_owner; }

private:
    Document m_owner;
};

} // namespace bv::bson
