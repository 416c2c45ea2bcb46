/*
 * Copies the selected entities to the client as JSON text and builds new entities from such text.
 * copy() writes an entity ahead of its children, and paste() relies on that order: a child finds
 * its parent's new name in a map that the parent has already filled. Pasting runs in two stages.
 * First the entities are restored, given a folder and named while still outside the tree, so that
 * a Refusal there leaves the tree as it was. Then blocks are shifted, the parts are tied to the
 * model state, and the entities are placed, selected and committed.
 */
#include "ModelService/Topics/Clipboard.h"

#include "ModelService/Topics/Selection.h"

#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/Text/EntityName.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/General/EntityCoordinates2D.h"
#include "BVModelEntities/General/EntityGraphicsScene.h"
#include "BVModelEntities/Plots/IVisualisationCurve.h"
#include "BVModelEntities/Plots/IVisualisationPlot1D.h"
#include "BVModelEntities/Storage/DataBase.h"

namespace bv::modelService {

namespace {

/// How far a block that is pasted without a position lies from its original.
constexpr double pasteOffset = 20.0;

void copyWithChildren(EntityBase& entity, CopyInformation& clipboard)
{
    // Returning here leaves out the whole subtree as well, since the children are visited further
    // down.
    if (!entity.getIsCopyable())
        return;
    // An entity with empty text is skipped, but its children are still visited. When pasted, they
    // find no copied parent and get a folder of their own from chooseFolder().
    if (std::string text = entity.serialiseAsJSON(); !text.empty())
        clipboard.addEntity(entity.getEntityID(), entity.getName(), std::move(text));
    // A body has its operands in its own text.
    if (!dynamic_cast<EntityGeometry*>(&entity)) {
        for (EntityBase* child : EntityTree::getChildren(&entity, false))
            copyWithChildren(*child, clipboard);
    }
}

// Climbs from the entity itself towards the root and stops at the first one of the wanted kind.
// Null goes in and comes out as null, so callers can pass a missing target.
template <class Kind>
const EntityBase* findAtOrAbove(const EntityBase* entity)
{
    while (entity && !dynamic_cast<const Kind*>(entity))
        entity = entity->getParent();
    return entity;
}

} // namespace

Clipboard::Clipboard(Model& model) : Topic(model)
{
    model.onClient(actions::modelSession::Copy, this, &Clipboard::copy);
    model.onClient(actions::modelSession::Paste, this, &Clipboard::paste);
}

ReturnMessage Clipboard::copy(const Request& request) const
{
    // The client's own record is filled and sent back as the reply. Entities that it already holds
    // must go first, or they would mix with the new ones.
    auto clipboard = request.record<CopyInformation>(keys::model::Config);
    clipboard.clearEntities();

    // In a plot or a diagram, the entity of the view itself is selected only because the view has the focus.
    const EntityBase* const view = m_model.tree().find(clipboard.getOriginViewInfo().getEntityName());
    const Selection& selection = m_model.topic<Selection>();
    Entities entities = selection.getTopmost();
    if (view && view->getParent()) {
        // The full selection is needed here. If the view's entity is selected along with blocks
        // inside it, the topmost list could hold just the view, which the filter below removes.
        entities = selection.get();
        std::erase_if(entities, [&](const EntityBase* entity) {
            return entity == view || EntityTree::isFolder(*entity) ||
                   !EntityName::isChildOf(entity->getName(), view->getName());
        });
    }

    for (EntityBase* entity : entities)
        copyWithChildren(*entity, clipboard);
    if (clipboard.getEntities().empty())
        return ReturnMessage::failed("Nothing is selected that can be copied");
    return ReturnMessage::ok(clipboard.toJson());
}

/// Without a model state, so that a container doesn't read the children of its original.
Clipboard::Pasted Clipboard::restore(const CopyEntityInformation& copied, const CopyInformation& clipboard) const
{
    // The type key in the text decides which class the factory creates. Text that isn't JSON
    // leaves the entity null, which ends in the same Refusal as a failed read or an empty name;
    // paste() derives the new name from the old one and needs it.
    JsonDocument document;
    Pasted pasted;
    if (document.fromJson(copied.getRawData()))
        pasted.entity = EntityFactory::instance().create(json::getString(document, DataBase::schemaTypeKey));
    if (pasted.entity)
        pasted.entity->setObserver(&m_model);
    if (!pasted.entity || !pasted.entity->deserialiseFromJSON(document.getConstObject(), clipboard, pasted.parts) ||
        pasted.entity->getName().empty())
        throw Refusal('"' + copied.getName() + "\" cannot be pasted.");
    return pasted;
}

std::string Clipboard::chooseFolder(const EntityBase& entity, const CopyInformation& clipboard) const
{
    const EntityTree& tree = m_model.tree();
    const std::string formerFolder = EntityName::getParentPath(entity.getName());
    const Entities selected = m_model.topic<Selection>().getTopmost();
    const EntityBase* target = tree.find(clipboard.getDestinationViewInfo().getEntityName());
    // The destination view counts if its entity exists and has a parent. Otherwise a single
    // selected item takes its place, and with none or several selected there is no target.
    if (!target || !target->getParent())
        target = selected.size() == 1 ? selected.front() : nullptr;

    if (dynamic_cast<const IVisualisationCurve*>(&entity)) {
        if (const EntityBase* plot = findAtOrAbove<IVisualisationPlot1D>(target))
            return plot->getName();
        throw Refusal("Select the plot into which the curves are to be pasted.");
    }

    // A block stays in its kind of diagram, and in the same folder of that.
    const auto isOfSameKind = [&](const EntityBase& place) {
        return EntityName::getSubName(place.getName(), 0) == EntityName::getSubName(entity.getName(), 0);
    };
    if (dynamic_cast<const EntityBlock*>(&entity)) {
        const EntityBase* const scene = findAtOrAbove<EntityGraphicsScene>(target);
        if (!scene || !isOfSameKind(*scene))
            throw Refusal("Blocks can be pasted only into the kind of diagram that they come from.");
        // A block from a subfolder of its diagram goes to the like-named subfolder of the target:
        // from "D/one/Parts" into the scene "D/two" gives "D/two/Parts". One that lay directly in
        // "D/one" goes directly into "D/two".
        const size_t depth = EntityName::getTopologyLevel(scene->getName());
        return EntityName::getTopologyLevel(formerFolder) > depth
                   ? EntityName::changeParentPath(formerFolder, scene->getName())
                   : scene->getName();
    }

    // The name comparison keeps a folder from being pasted into itself when it is still selected
    // after copying; the copy then lands beside it.
    if (target && EntityTree::isFolder(*target) && isOfSameKind(*target) && target->getName() != entity.getName())
        return target->getName();
    // A copy of an operand is a body of its own.
    const EntityBase* folder = tree.find(formerFolder);
    while (dynamic_cast<const EntityGeometry*>(folder))
        folder = folder->getParent();
    return folder ? folder->getName() : formerFolder;
}

void Clipboard::arrangeBlocks(const std::vector<Pasted>& pasted, const CopyInformation& clipboard)
{
    // The first position met fixes one shift for all blocks, which keeps their distances. With a
    // destination of (100, 50) and a first block at (30, 20), the shift is (70, 30), and a second
    // block at (60, 20) lands at (130, 50).
    std::optional<Point2DD> shift;
    for (const Pasted& one : pasted) {
        for (const auto& [id, part] : one.parts) {
            auto* const position = dynamic_cast<EntityCoordinates2D*>(part);
            if (!position)
                continue;
            if (!shift) {
                shift = clipboard.getDestinationScenePosSet()
                            ? clipboard.getDestinationScenePos() - position->getCoordinates()
                            : Point2DD(pasteOffset, pasteOffset);
            }
            position->setCoordinates(position->getCoordinates() + *shift);
        }
    }
}

void Clipboard::paste(const Request& request)
{
    const auto clipboard = request.record<CopyInformation>(keys::model::Config);
    if (clipboard.getEntities().empty())
        throw std::invalid_argument("The clipboard holds no entities");

    // Parents come before their children, which follow them to their new names.
    EntityTree& tree = m_model.tree();
    std::vector<Pasted> pasted;
    std::map<std::string, std::string> newNames;
    std::set<std::string> takenNames;
    std::vector<UID> topmost;
    for (const CopyEntityInformation& copied : clipboard.getEntities()) {
        EntityBase& entity = *pasted.emplace_back(restore(copied, clipboard)).entity;
        const std::string formerName = entity.getName();
        // A parent is found here only if it was pasted in this same run. Entities without one
        // count as topmost: they are the ones selected at the end and counted in the commit text.
        const auto parent = newNames.find(EntityName::getParentPath(formerName));
        if (parent == newNames.end())
            topmost.push_back(entity.getEntityID());

        const std::string wanted =
            (parent == newNames.end() ? chooseFolder(entity, clipboard) : parent->second) + '/' + entity.getNameOnly();
        std::string name = wanted;
        // The tree doesn't know the entities of this run yet, so their names are tracked in
        // takenNames. If "F/a" and "F/a_1" are in use, the copy becomes "F/a_2".
        for (int number = 1; tree.find(name) || !takenNames.insert(name).second; ++number)
            name = wanted + '_' + std::to_string(number);
        newNames[formerName] = name;
        // Swaps the leading path of the members: with "F/a" becoming "F/a_1", "F/a/x" becomes
        // "F/a_1/x". The min() keeps substr() from throwing for a name shorter than the former
        // one.
        for (EntityBase* member : EntityTree::getSubtree(entity))
            member->setName(name + member->getName().substr(std::min(formerName.size(), member->getName().size())));
        // The copy of a protected entity can be deleted, whatever its original allowed.
        entity.setDeletable(true);
    }

    arrangeBlocks(pasted, clipboard);
    for (Pasted& one : pasted) {
        // The entity joins its own parts so that the loop below reaches it too. The model state is
        // set only now because restore() has to read without one.
        one.parts[one.entity->getEntityID()] = one.entity.get();
        for (const auto& [id, part] : one.parts) {
            part->setObserver(&m_model);
            part->setModelState(&m_model.state());
        }
        tree.place(std::move(one.entity));
    }
    for (const UID id : topmost)
        m_model.client().select(id);
    m_model.commit("Pasted " + (topmost.size() == 1 ? tree.require(topmost.front()).getName()
                                                    : std::to_string(topmost.size()) + " items"));
}

} // namespace bv::modelService
