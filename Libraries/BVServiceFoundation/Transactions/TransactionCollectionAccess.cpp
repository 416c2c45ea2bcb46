#include "BVServiceFoundation/Transactions/TransactionCollectionAccess.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Json.h"

namespace bv {

namespace {

bson::Document createEdgeFilter(const EntityIdentifier& entity, TransactionCollectionAccess::EdgeDirection direction)
{
    const bson::Document holdsEntity =
        bson::document("$elemMatch", bson::document("$eq", bson::array(entity.id, entity.version)));
    const bson::Document from = bson::document(TransactionEntry::fromKey, holdsEntity);
    const bson::Document to = bson::document(TransactionEntry::toKey, holdsEntity);

    using enum TransactionCollectionAccess::EdgeDirection;
    if (direction == Both)
        return bson::document("$or", bson::array(from, to));
    return direction == From ? from : to;
}

} // namespace

void TransactionCollectionAccess::log(const TransactionEntry& entry) const
{
    m_partition.getCollection().insertOne(entry.toBSON());
}

std::list<TransactionEntry> TransactionCollectionAccess::searchEntry(TransactionType, const EntityIdentifier& entity,
                                                                     EdgeDirection direction) const
{
    std::list<TransactionEntry> entries;
    for (const bson::Document& found : m_partition.getCollection().find(createEdgeFilter(entity, direction)))
        entries.emplace_back().setFromJsonObject(bson::toJsonDocument(found).getConstObject());
    return entries;
}

} // namespace bv
