/*
 * Hides and shows parts of the diagram when an expander is clicked, and shows everything on
 * request. A click leads from the element name to a side of the block, then to the elements
 * reached through that side's connector, and ends in a single model update with the clicked block
 * and the elements that changed. The functions keep no state between calls: the connector states
 * stored in the blocks decide whether a click expands or collapses, and which nested parts stay
 * hidden when a larger part is expanded.
 */
#include "BVCore/Logging/Log.h"
#include "BVGui/Events/GraphicsClickEvent.h"
#include "BVGui/GraphicsEditor/GraphicsItemMap.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "ProjectTreeService/Diagram/EntityHandler.h"

#include <algorithm>
#include <unordered_set>

namespace projectTree {

namespace {

using Builder = bv::GraphicsHierarchicalItemBuilder;
using ExpanderState = Builder::ExpanderState;
using HierarchicalBlock = bv::EntityBlockHierarchicalBase;
using Subtree = bv::GraphicsItemMap::GraphicsSubTreeResult;

constexpr bv::Alignment sides[] = {bv::Alignment::Top, bv::Alignment::Bottom, bv::Alignment::Left,
                                   bv::Alignment::Right};

// The callers read the entities one by one from the returned list, so its order is also the order
// in which they handle the elements.
std::list<bv::EntityInformation> prefetch(const bv::UIDList& ids)
{
    std::list<bv::EntityInformation> entities;
    bv::ModelServiceAPI::getEntityInformation(ids, entities);
    bv::EntityAPI::prefetchEntities(entities);
    return entities;
}

std::unique_ptr<HierarchicalBlock> readClickedBlock(bv::UID id)
{
    bv::EntityInformation information;
    if (!bv::ModelServiceAPI::getEntityInformation(id, information)) {
        BV_LOG_ERROR("Could not determine entity information for clicked item with UID: " << id);
        return nullptr;
    }
    std::unique_ptr<EntityBase> entity = bv::EntityAPI::readEntityFromEntityIDandVersion(information);
    if (!entity) {
        BV_LOG_ERROR("Could not read entity from database for clicked item with UID: " << id);
        return nullptr;
    }
    // The cast takes over the entity, so the error below has to name the type from the information
    // instead.
    auto block = entityCast<HierarchicalBlock>(std::move(entity));
    if (!block) {
        BV_LOG_ERROR("Clicked item entity is not of expected type { \"ItemUID\": "
                     << id << ", \"EntityType\": \"" << information.getEntityType() << "\" }");
    }
    return block;
}

std::vector<std::unique_ptr<bv::DiagramEntity>> readSubtree(const Subtree& subtree)
{
    // Connections are requested together with the items, because both carry a hidden flag and must
    // change together. An element that cannot be read is logged and left out, and the others are
    // still handled.
    bv::UIDList ids(subtree.connections.begin(), subtree.connections.end());
    ids.insert(ids.end(), subtree.items.begin(), subtree.items.end());

    std::vector<std::unique_ptr<bv::DiagramEntity>> elements;
    for (const bv::EntityInformation& information : prefetch(ids)) {
        if (auto element = bv::EntityAPI::read<bv::DiagramEntity>(information)) {
            elements.push_back(std::move(element));
        } else {
            BV_LOG_ERROR("Could not read entity from database { \"EntityID\": "
                         << information.getEntityID() << ", \"EntityVersion\": " << information.getEntityVersion()
                         << " }");
        }
    }
    return elements;
}

/// Adds what hangs off the block's side to the elements that stay hidden, if that side is collapsed.
void removeSubtreeIfCollapsed(const bv::GraphicsItemMap& itemMap, HierarchicalBlock& block, bv::Alignment side,
                              std::unordered_set<bv::UID>& stayHidden)
{
    if (block.getConnectorState(side) != ExpanderState::Collapsed)
        return;

    // The search covers everything behind this side, including what lies beyond further blocks, so
    // one collapsed side accounts for all the elements below it.
    const Subtree subtree = itemMap.findSubTree(block.getEntityID(), Builder::createConnectorItemName(side));
    if (subtree.cycleFound) {
        BV_LOG_DETAILED("Cycle in child subtree detected (this should not happen), resetting connector state to "
                        "expanded { \"Block\": \""
                        << block.getName() << "\", \"Alignment\": \"" << bv::toString(side) << "\" }");
        // This changes the element that expandCollapseSubtree holds, so its check for modified
        // elements also covers the reset. Nothing is added to the hidden set, and what hangs off
        // this side is shown.
        block.setConnectorState(side, ExpanderState::Expanded);
        return;
    }
    stayHidden.insert(subtree.items.begin(), subtree.items.end());
    stayHidden.insert(subtree.connections.begin(), subtree.connections.end());
}

/// The elements come nearest first, so a block that stays hidden is never asked for its own sides.
std::unordered_set<bv::UID> findCollapsedParts(const bv::GraphicsItemMap& itemMap,
                                               const std::vector<std::unique_ptr<bv::DiagramEntity>>& elements)
{
    // Example: A is expanded, B hangs off A and C hangs off B, and B's side towards C is
    // collapsed. B is asked first and puts C and their connection into the set, so B appears while
    // those two stay hidden. C is then skipped.
    std::unordered_set<bv::UID> stayHidden;
    for (const auto& element : elements) {
        auto* block = dynamic_cast<HierarchicalBlock*>(element.get());
        if (!block || stayHidden.contains(block->getEntityID()))
            continue;
        for (const bv::Alignment side : sides)
            removeSubtreeIfCollapsed(itemMap, *block, side, stayHidden);
    }
    return stayHidden;
}

} // namespace

// expandCollapseSubtree derives the side from the element name without a check of its own, so this
// is the test to make before calling it.
bool EntityHandler::isExpander(const std::string& elementName)
{
    return std::ranges::any_of(
        sides, [&](bv::Alignment side) { return elementName == Builder::createExpanderItemName(side); });
}

// Toggles the connector state of the clicked block and then gives the elements behind it the
// matching hidden flag. A cycle, an empty subtree or an unreadable block ends the call before
// anything is changed.
void EntityHandler::expandCollapseSubtree(const bv::GraphicsClickEvent& click, const bv::GraphicsItemMap& itemMap)
{
    const bv::Alignment side = Builder::expanderAlignmentFromItemName(click.getElementName());
    const Subtree subtree = itemMap.findSubTree(click.getItemUid(), Builder::createConnectorItemName(side));
    if (subtree.cycleFound) {
        BV_USER_LOG_WARNING("Cannot expand/collapse subtree, as it contains a cycle.");
        return;
    }
    if (subtree.items.empty() && subtree.connections.empty())
        return;
    const std::unique_ptr<HierarchicalBlock> block = readClickedBlock(click.getItemUid());
    if (!block)
        return;

    // Any state other than collapsed counts as expanded, so the click then collapses.
    const bool expands = block->getConnectorState(side) == ExpanderState::Collapsed;
    bv::NewModelStateInfo changed;
    block->setConnectorState(side, expands ? ExpanderState::Expanded : ExpanderState::Collapsed);
    // The clicked block is stored in every case. The update at the end therefore has at least one
    // entity and needs no check like the one in showAll.
    storeElement(*block, changed);

    const auto elements = readSubtree(subtree);
    // Collapsing knows no exceptions. The connector states of the nested blocks are left alone,
    // which is what lets a later expansion find the parts that were collapsed before.
    const std::unordered_set<bv::UID> stayHidden =
        expands ? findCollapsedParts(itemMap, elements) : std::unordered_set<bv::UID>();
    for (const auto& element : elements) {
        if (!stayHidden.contains(element->getEntityID()))
            element->setHidden(!expands);
        // Elements that already had the wanted flag need no new version, so only those that report
        // a change are stored.
        if (element->getModified())
            storeElement(*element, changed);
    }
    bv::ModelServiceAPI::updateTopologyEntities(changed, expands ? "Expanded subtree" : "Collapsed subtree", true,
                                                false);
}

// Goes through all IDs of the scene instead of following connectors, so cycles and the order of
// the elements do not matter here.
void EntityHandler::showAll(const bv::GraphicsItemMap& itemMap)
{
    bv::NewModelStateInfo changed;
    for (const bv::EntityInformation& information : prefetch(itemMap.getAllIDs())) {
        // The opening quote is part of the text, so that it fits behind the name key in both
        // messages: an entity Plant with ID 7 gives "Plant", "ID": 7.
        const std::string names =
            '"' + information.getEntityName() + "\", \"ID\": " + std::to_string(information.getEntityID());
        const std::unique_ptr<EntityBase> entity = bv::EntityAPI::readEntityFromEntityIDandVersion(information);
        if (!entity) {
            BV_LOG_ERROR("Failed to read entity { \"Name\": " << names << " }");
            continue;
        }
        // Only a view of the entity, which keeps the ownership until the end of this pass.
        auto* element = dynamic_cast<bv::DiagramEntity*>(entity.get());
        if (!element) {
            BV_LOG_ERROR("Unexpected entity in scene { \"Name\": " << names << ", \"Type\": \""
                                                                   << information.getEntityType() << "\" }");
            continue;
        }

        element->setHidden(false);
        if (auto* block = dynamic_cast<HierarchicalBlock*>(element)) {
            // All sides have to follow, or a block would still report a collapsed side whose
            // elements are visible, and the next click there would expand instead of collapse.
            for (const bv::Alignment side : sides)
                block->setConnectorState(side, ExpanderState::Expanded);
        }
        if (element->getModified())
            storeElement(*element, changed);
    }
    // Without this check, a scene that is already fully shown would be sent as an empty update.
    if (changed.hasEntities())
        bv::ModelServiceAPI::updateTopologyEntities(changed, "Expanded all items in scene", true, false);
}

} // namespace projectTree
