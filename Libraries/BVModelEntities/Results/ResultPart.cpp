/*
 * Lets an owner entity treat a binary data entity as a part that may be absent, loaded, or only
 * referred to. The owner is passed into each call.
 */
#include "BVModelEntities/Results/ResultPart.h"

#include "BVModelEntities/Storage/DataBase.h"
#include "BVSystem/Exceptions/Exception.h"

void ResultPart::prefetch(const EntityBase& owner, std::initializer_list<const ResultPart*> parts)
{
    EntityVersions documents;
    for (const ResultPart* part : parts) {
        if (!part->isLoaded() && part->isAvailable(owner))
            documents.emplace_back(part->getID(), part->getVersion(owner));
    }
    if (!documents.empty())
        DataBase::instance().prefetchDocumentsFromStorage(documents);
}

bool ResultPart::isAvailable(const EntityBase& owner) const
{
    // A loaded part counts even without a stored ID and version.
    return isLoaded() || (isSet() && getVersion(owner) != bv::invalidUID);
}

void ResultPart::replace(EntityBase& owner, std::unique_ptr<EntityBinaryData> data)
{
    // Clearing first makes null mean absent instead of keeping the old data.
    clear();
    if (data)
        adopt(owner, std::move(data));
    owner.setModified();
}

const std::vector<char>* ResultPart::findBytes(EntityBase& owner)
{
    try {
        // Only a document that is not found turns into null; other exceptions reach the caller.
        return isAvailable(owner) ? &load(owner).getData() : nullptr;
    } catch (const bv::ObjectNotFoundException&) {
        return nullptr;
    }
}
