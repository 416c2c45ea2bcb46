#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Types/UID.h"
#include "BVServiceFoundation/Export.h"

#include <list>
#include <string>

namespace bv {

namespace bson {
class Document;
} // namespace bson

struct EntityIdentifier {
    UID id = 0;
    UID version = 0;

    bool operator==(const EntityIdentifier&) const = default;
};

/// The values 0 to 3 can be stored and read too, but no service logs them.
enum class TransactionType : int32_t { Refinement = 4, None = 5 };

/// Says that a user has derived one set of stored entities from another.
class BV_SERVICE_FOUNDATION_EXPORT TransactionEntry : public Serializable {
public:
    using Identifiers = std::list<EntityIdentifier>;

    /// The members with the two lists of [ID, version] pairs.
    static constexpr char fromKey[] = "from";
    static constexpr char toKey[] = "to";

    TransactionEntry() = default;
    TransactionEntry(std::string userName, TransactionType type, std::string settings, Identifiers from,
                     Identifiers to);

    const std::string& getUserName() const { return m_userName; }
    TransactionType getTransactionType() const { return m_type; }
    /// Free text.
    const std::string& getTransactionSettings() const { return m_settings; }
    const Identifiers& getEntityIdentifierFrom() const { return m_from; }
    const Identifiers& getEntityIdentifierTo() const { return m_to; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// The stored form, which has the present moment as its date.
    bson::Document toBSON() const;

private:
    friend struct json::FieldTable<TransactionEntry>;

    std::string m_userName;
    TransactionType m_type = TransactionType::None;
    std::string m_settings;
    Identifiers m_from;
    Identifiers m_to;
};

} // namespace bv
