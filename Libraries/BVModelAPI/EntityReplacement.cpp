/*
 * Adds new entities to the model stage by stage, and only then removes the earlier entities that
 * they leave without a purpose. The earlier ones are listed before the first change, because both
 * the removal and the undoing need to know what was there. If a stage is refused, the stages
 * already taken are deleted and the earlier entities are put back. When something is replaced,
 * saving waits until after the removal, so that the model is saved once with both changes.
 */
#include "BVModelAPI/EntityReplacement.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/State/NewModelStateInfo.h"

#include <algorithm>
#include <set>
#include <vector>

namespace bv {

namespace {

// The slash keeps names apart that merely start alike: "A/B" lies within "A", but "AB" does not,
// and neither does "A" itself.
bool isWithin(const std::string& name, const std::string& folder)
{
    return name.size() > folder.size() && name.starts_with(folder) && name[folder.size()] == '/';
}

/// The named entities that the model holds, with everything below them.
ModelServiceAPI::Entities listEarlier(const ModelServiceAPI::Names& replaced)
{
    ModelServiceAPI::Entities earlier;
    if (replaced.empty() || !ModelServiceAPI::getEntityInformation(replaced, earlier))
        return {};
    // Collected apart from the list that the loop walks, so that only the named entities are asked
    // for what lies below them.
    ModelServiceAPI::Entities below;
    for (const EntityInformation& entity : earlier) {
        ModelServiceAPI::Entities children;
        if (ModelServiceAPI::getEntityChildInformation(entity.getEntityID(), children, true))
            below.splice(below.end(), children);
    }
    earlier.splice(earlier.end(), below);
    return earlier;
}

/// Of the earlier entities that are still in the model, those to remove: not the folders of new entities, and not what
/// lies below another that is removed, since that goes with it.
UIDList chooseLeftOver(const ModelServiceAPI::Entities& earlier, const NewModelStateInfo& entities)
{
    // One name may lie below another.
    std::set<UID> distinct;
    UIDList earlierIDs;
    for (const EntityInformation& entity : earlier) {
        if (distinct.insert(entity.getEntityID()).second)
            earlierIDs.push_back(entity.getEntityID());
    }
    ModelServiceAPI::Entities remaining, added;
    // Adding the new entities may already have displaced some earlier ones, so the model is asked
    // which of them it still holds.
    if (earlierIDs.empty() || !ModelServiceAPI::getEntityInformation(earlierIDs, remaining))
        return {};
    ModelServiceAPI::getEntityInformation(entities.getTopologyEntityIDs(), added);

    std::vector<std::string> names;
    for (const EntityInformation& entity : remaining) {
        if (!entity.getEntityName().empty())
            names.push_back(entity.getEntityName());
    }
    // A folder's name is a prefix of the names below it, so it sorts before them and is decided
    // first. Take the earlier "A", "A/B", "C" and "C/Old" and the new "C/D": "A" is chosen, "A/B"
    // goes with it, "C" stays because it holds "C/D", and "C/Old" is chosen by itself.
    std::ranges::sort(names);
    std::vector<std::string> chosen;
    for (const std::string& name : names) {
        const bool holdsNew = std::ranges::any_of(added, [&](const EntityInformation& entity) {
            return entity.getEntityName() == name || isWithin(entity.getEntityName(), name);
        });
        // All chosen names are searched, not just the last, since "A-x" sorts between "A" and
        // "A/B".
        const bool goesWithAnother =
            std::ranges::any_of(chosen, [&](const std::string& folder) { return isWithin(name, folder); });
        if (!holdsNew && !goesWithAnother)
            chosen.push_back(name);
    }

    UIDList ids;
    for (const EntityInformation& entity : remaining) {
        if (std::ranges::find(chosen, entity.getEntityName()) != chosen.end())
            ids.push_back(entity.getEntityID());
    }
    return ids;
}

/// Removes the entities of the stages that the model took, and puts back the earlier ones that they replaced.
void takeBack(const NewModelStateInfo& added, const ModelServiceAPI::Entities& earlier)
{
    if (!ModelServiceAPI::deleteEntitiesFromModel(added.getTopologyEntityIDs(), false))
        BV_LOG_ERROR("The model kept entities of a change that it refused in part");
    UIDList earlierIDs;
    for (const EntityInformation& entity : earlier)
        earlierIDs.push_back(entity.getEntityID());
    ModelServiceAPI::Entities remaining;
    if (earlierIDs.empty() || !ModelServiceAPI::getEntityInformation(earlierIDs, remaining))
        return;
    // Starts with what the model still holds. The insertion below then skips both those entities
    // and the repeats in the earlier list, so each missing entity is restored once, with the
    // version it had.
    std::set<UID> present;
    for (const EntityInformation& entity : remaining)
        present.insert(entity.getEntityID());
    NewModelStateInfo restored;
    for (const EntityInformation& entity : earlier) {
        if (present.insert(entity.getEntityID()).second)
            restored.addTopologyEntity(entity.getEntityID(), entity.getEntityVersion());
    }
    if (restored.hasEntities() && !ModelServiceAPI::addEntitiesToModel(restored, "Taken back", false, false, true))
        BV_LOG_ERROR("The model did not take back " + std::to_string(restored.getTopologyEntityIDs().size()) +
                     " entities that a refused change replaced");
}

} // namespace

bool addEntitiesInPlaceOf(const ModelServiceAPI::Names& replaced, const std::vector<NewModelStateInfo>& stages,
                          const std::string& description, bool askForBranchCreation, bool saveModel)
{
    // Must come before the first stage is added, which may change what the model holds under these
    // names.
    const ModelServiceAPI::Entities earlier = listEarlier(replaced);
    std::vector<const NewModelStateInfo*> nonEmpty;
    for (const NewModelStateInfo& stage : stages) {
        if (stage.hasEntities())
            nonEmpty.push_back(&stage);
    }
    NewModelStateInfo added;
    for (const NewModelStateInfo* stage : nonEmpty) {
        // With nothing to replace, the last stage is the plain change.
        const bool isPlain = earlier.empty() && stage == nonEmpty.back();
        if (ModelServiceAPI::addEntitiesToModel(*stage, description, askForBranchCreation, isPlain && saveModel,
                                                true)) {
            // Splices in a copy, because the caller's stages are const.
            added.splice(NewModelStateInfo(*stage));
            continue;
        }
        // If the very first stage is refused, the model has taken nothing and there is nothing to
        // undo.
        if (added.hasEntities())
            takeBack(added, earlier);
        return false;
    }
    if (earlier.empty())
        return true;
    // From here on the new entities are in the model. A failed removal or save is logged and does
    // not change the result.
    if (const UIDList leftOver = chooseLeftOver(earlier, added); !leftOver.empty()) {
        if (!ModelServiceAPI::deleteEntitiesFromModel(leftOver, false))
            BV_LOG_ERROR("The model kept " + std::to_string(leftOver.size()) + " entities that \"" + description +
                         "\" replaces");
    }
    if (saveModel && !ModelServiceAPI::modelChangeOperationCompleted(description))
        BV_LOG_ERROR("The model did not save \"" + description + "\"");
    return true;
}

} // namespace bv
