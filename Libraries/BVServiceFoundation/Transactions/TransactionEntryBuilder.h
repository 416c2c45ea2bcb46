#pragma once

#include "BVServiceFoundation/Transactions/TransactionCollectionAccess.h"

#include <optional>

namespace bv {

/// Collects the entities that the steps of one operation read and write, and logs them as one entry. It serves one
/// operation at a time, and has no lock.
class BV_SERVICE_FOUNDATION_EXPORT TransactionEntryBuilder {
public:
    static TransactionEntryBuilder& INSTANCE();

    /// Starts an operation without entities. The type and the description stay, and so do the collection and the user
    /// of the first call.
    void initiate(const std::string& projectCollection, const std::string& userName);

    void addFromEntity(const EntityIdentifier& entity) { m_from.push_back(entity); }
    void addToEntity(const EntityIdentifier& entity) { m_to.push_back(entity); }
    void setTransactionType(TransactionType type) { m_type = type; }
    void setTransactionDescription(std::string description) { m_description = std::move(description); }

    /// Does nothing unless both sides have entities. Throws when the entry cannot be stored.
    void log() const;

private:
    TransactionEntryBuilder() = default;

    std::optional<TransactionCollectionAccess> m_collection;
    std::string m_userName;
    TransactionType m_type = TransactionType::None;
    std::string m_description;
    TransactionEntry::Identifiers m_from;
    TransactionEntry::Identifiers m_to;
};

} // namespace bv
