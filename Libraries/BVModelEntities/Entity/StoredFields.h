#pragma once

#include "BVDataStorage/Bson/Builder.h"
#include "BVModelEntities/Export.h"

class DataEntityLink;
class EntityBase;

namespace bv {
class Serializable;
}

/// Writes or reads the fields that an entity class lists in `describeFields`:
///
///     fields.required("CoordX", m_x).required("CoordY", m_y).sameLength(m_x, m_y).optional("Unit", m_unit);
///
/// A field may be a Boolean, number, enumeration, string or bv::Flags, a list, vector or set of Booleans, numbers or
/// strings, or a class with `getBSON` and `setFromBSON`. Its C++ type decides the stored one, as in bson::Builder.
/// Reading throws for a member of another type.
class BV_MODEL_ENTITIES_EXPORT StoredFields {
public:
    /// Stores the owner's loaded data entities, and passes over all other fields.
    explicit StoredFields(EntityBase& owner) : m_owner(owner) {}
    StoredFields(EntityBase& owner, bv::bson::Builder& target) : m_owner(owner), m_target(&target) {}
    StoredFields(EntityBase& owner, bv::bson::View source) : m_owner(owner), m_source(source), m_isReading(true) {}

    bool isReading() const { return m_isReading; }
    bool isWriting() const { return m_target != nullptr; }

    /// Reading throws when the member is missing.
    template <class T>
    StoredFields& required(std::string_view key, T& field)
    {
        if (m_target)
            write(key, field);
        else if (m_isReading)
            read(m_source[key], field);
        return *this;
    }

    /// The field keeps its value when the member is missing. It is left out of the document unless `isStored` holds.
    template <class T>
    StoredFields& optional(std::string_view key, T& field, bool isStored = true)
    {
        return (m_isReading ? m_source.contains(key) : isStored) ? required(key, field) : *this;
    }

    /// A required sub-document in the record's JSON form.
    StoredFields& record(std::string_view key, bv::Serializable& field);

    /// A data entity, which is then stored whenever its owner is. Only the ID is required; without a key for the
    /// version, it can be loaded only through a model state.
    StoredFields& reference(std::string_view idKey, std::string_view versionKey, DataEntityLink& field);
    StoredFields& reference(std::string_view idKey, DataEntityLink& field) { return reference(idKey, {}, field); }
    /// The same, where a document without the ID refers to nothing.
    StoredFields& optionalReference(std::string_view idKey, std::string_view versionKey, DataEntityLink& field);

    /// Reading throws unless the containers, which were just listed, have equal lengths.
    template <class First, class... Others>
    StoredFields& sameLength(const First& first, const Others&... others)
    {
        if (m_isReading && ((first.size() != others.size()) || ...))
            throwUnequalLengths();
        return *this;
    }

private:
    template <class T>
    void write(std::string_view key, T& field)
    {
        if constexpr (requires { field.getBSON(); })
            m_target->append(key, field.getBSON());
        else if constexpr (requires { field.toUnderlying(); })
            m_target->append(key, field.toUnderlying());
        else
            m_target->append(key, field);
    }

    template <class T>
    static void read(const bv::bson::Element& member, T& field)
    {
        if constexpr (requires { field.getBSON(); })
            field.setFromBSON(member.getDocument());
        else if constexpr (requires { field.toUnderlying(); })
            field = T(member.getUInt64());
        else
            field = member.get<T>();
    }

    [[noreturn]] void throwUnequalLengths() const;

    EntityBase& m_owner;
    bv::bson::Builder* m_target = nullptr;
    bv::bson::View m_source;
    bool m_isReading = false;
};
