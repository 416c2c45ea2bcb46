/*
 * Follows the diagram elements of the entity tree in `m_elements` and brings wires, subcircuits,
 * item maps and the client's editors into line with them. The tree's callbacks note in sets and
 * flags what a change affects, and removals go to the client at once. `requestFinishing` then
 * alters the model, and must run before `requestFinished`, which takes the noted elements and asks
 * once for each scene that has some. The answer arrives in `showEditor`, which draws.
 * `m_isDrawing` is set meanwhile, so that messages caused by drawing pass `holdsBack` and are not
 * noted as new changes.
 */
#include "ModelService/Diagrams/Diagrams.h"

#include "ModelService/Topics/Views.h"

#include "BVBlockEntities/Blocks/BlockHelper.h"
#include "BVBlockEntities/Blocks/EntityBlockConnection.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitConnector.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitSubcircuit.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitTerminal.h"
#include "BVCommunication/Actions/GraphicsEditor.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Guards/ValueRAII.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionPackage.h"
#include "BVGui/GraphicsEditor/GraphicsNewEditorPackage.h"
#include "BVGui/GraphicsEditor/GraphicsScenePackage.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelEntities/General/EntityGraphicsScene.h"

namespace bv::modelService {

Diagrams::Diagrams(Model& model) : Topic(model)
{
    model.onService(actions::model::GetGraphicsItemMap, this, &Diagrams::provideItemMap);
    // Both actions lead to the same handler, because `showEditor` decides for itself whether the
    // client needs the whole scene or only some elements.
    for (const char* action : {actions::graphics::CreateEditor, actions::graphics::AddItem})
        model.topic<Views>().addKind(action, std::bind_front(&Diagrams::showEditor, this));
}

EntityGraphicsScene* Diagrams::findScene(EntityBase& entity)
{
    for (EntityBase* next = &entity; next; next = next->getParent()) {
        if (auto* scene = dynamic_cast<EntityGraphicsScene*>(next))
            return scene;
    }
    return nullptr;
}

std::optional<Diagrams::Element> Diagrams::describe(EntityBase& entity)
{
    const EntityGraphicsScene* const scene = dynamic_cast<DiagramEntity*>(&entity) ? findScene(entity) : nullptr;
    if (!scene)
        return std::nullopt;

    Element element{scene->getEntityID(), dynamic_cast<EntityBlockCircuitTerminal*>(&entity) != nullptr, {}};
    // Only a wire gets ends. `erase` and `entityGone` rely on this to tell a wire from a block
    // when the entity itself can no longer be asked.
    if (const auto* wire = dynamic_cast<EntityBlockConnection*>(&entity))
        element.ends = wire->getConnectionCfg();
    return element;
}

const GraphicsItemMap* Diagrams::getItemMap(const std::string& sceneName)
{
    // Changes merely set the flag, so however many there are, the maps are dropped once, at the
    // next question.
    if (std::exchange(m_areItemMapsStale, false))
        m_itemMaps.clear();
    const auto* scene = dynamic_cast<EntityGraphicsScene*>(m_model.tree().find(sceneName));
    if (!scene)
        return nullptr;

    const auto [entry, isNew] = m_itemMaps.try_emplace(sceneName);
    GraphicsItemMap& map = entry->second;
    // A map is filled only when its entry is new. Otherwise the loop runs over an empty list and
    // the stored map is returned as it is.
    for (const EntityBase* entity : isNew ? EntityTree::getChildren(scene, true) : Entities()) {
        if (const auto* wire = dynamic_cast<const EntityBlockConnection*>(entity)) {
            map.addConnection(wire->getConnectionCfg());
        } else if (const auto* block = dynamic_cast<const EntityBlock*>(entity)) {
            // The block is entered before its connectors, which are filed under its ID.
            map.addItem(block->getEntityID());
            for (const auto& [name, connector] : block->getAllConnectors())
                map.addConnector(block->getEntityID(), name);
        }
    }
    return &map;
}

ReturnMessage Diagrams::provideItemMap(const Request& request)
{
    const EntityTree& tree = m_model.tree();
    const auto& scene = request.has(keys::model::Name)
                            ? tree.require<EntityGraphicsScene>(request.text(keys::model::Name))
                            : tree.require<EntityGraphicsScene>(request.id(keys::model::EditorUID));
    return ReturnMessage::ok(getItemMap(scene.getName())->toJson());
}

void Diagrams::treeLoaded()
{
    // The old elements are set aside and compared with those of the loaded tree. If a wire led
    // from block 1 to 7 and now leads to 8, the first comparison removes its picture and notes 1
    // and 7, the second notes 1 and 8. An element that is equal in both causes nothing.
    std::map<UID, Element> former = std::exchange(m_elements, {});
    for (EntityBase* entity : EntityTree::getChildren(&m_model.tree().getRoot(), true)) {
        if (std::optional<Element> element = describe(*entity))
            m_elements.emplace(entity->getEntityID(), std::move(*element));
    }
    m_areItemMapsStale = true;

    // A version is consistent in itself, so nothing of it is changed. Only its picture follows.
    for (const auto& [id, element] : former) {
        if (const auto now = m_elements.find(id); now == m_elements.end() || now->second != element)
            erase(id, element);
    }
    for (const auto& [id, element] : m_elements) {
        // Neighbours matter only to scenes that the client has, so without one this pass notes
        // nothing.
        if (const auto before = former.find(id);
            !m_shownScenes.empty() && (before == former.end() || before->second != element))
            noteNeighbours(element);
    }
    // Both passes may have noted terminals. Left in place, they would make `requestFinishing`
    // refresh the subcircuits and so alter the version that was just loaded.
    m_scenesWithNewTerminals.clear();
}

void Diagrams::noteChange(EntityBase& entity)
{
    // This comes before the check below, since a scene that is no element itself still makes the
    // maps stale.
    m_areItemMapsStale |= dynamic_cast<EntityGraphicsScene*>(&entity) != nullptr;
    const std::optional<Element> element = describe(entity);
    // A block may report its connectors from a copy, or while it is being drawn.
    if (!element || m_model.tree().find(entity.getEntityID()) != &entity)
        return;
    m_areItemMapsStale = true;
    // While drawing, only the maps go stale. Noting the element too would make `requestFinished`
    // ask for the scene that is being drawn.
    if (m_isDrawing)
        return;

    const auto [entry, isNew] = m_elements.try_emplace(entity.getEntityID(), *element);
    // A terminal counts as changed even if its element is equal, because the element holds neither
    // its name nor its connectors, and the pins of subcircuits depend on the terminals.
    if (isNew || entry->second != *element || element->isTerminal) {
        // Old and new ends are both noted. A wire moved from blocks 1 and 2 to 1 and 3 leaves 1, 2
        // and 3 to be told. For a new entry both are the same, and the sets absorb the repetition.
        noteNeighbours(std::exchange(entry->second, *element));
        noteNeighbours(*element);
    }
    m_haveJunctionsChanged |= dynamic_cast<EntityBlockCircuitConnector*>(&entity) != nullptr;
    m_changedElements.insert(entity.getEntityID());
}

void Diagrams::entityGone(UID id)
{
    // Once a scene is out of `m_shownScenes`, `erase` sends nothing for those of its elements that
    // go later.
    m_areItemMapsStale |= m_shownScenes.erase(id) > 0;
    // The entity is gone, so its scene and kind come from the entry, which leaves the map before
    // it is used.
    if (const auto entry = m_elements.extract(id)) {
        m_areItemMapsStale = true;
        erase(id, entry.mapped());
        // A block has no ends. Its wires are still in the tree and are removed by `followBlocks`.
        if (!entry.mapped().ends)
            m_goneBlocks.insert(id);
    }
}

void Diagrams::noteNeighbours(const Element& element)
{
    if (element.ends)
        m_rewiredBlocks.insert({element.ends->getOriginUid(), element.ends->getDestinationUid()});
    if (element.isTerminal)
        m_scenesWithNewTerminals.insert(element.scene);
}

void Diagrams::erase(UID id, const Element& element)
{
    noteNeighbours(element);
    if (m_shownScenes.contains(element.scene)) {
        m_model.client().send(
            element.ends ? makeRequest(actions::graphics::RemoveConnection).add(keys::graphics::ConnectionID, id)
                         : makeRequest(actions::graphics::RemoveItem).add(keys::graphics::ItemID, id));
    }
}

void Diagrams::requestFinishing()
{
    if (!m_goneBlocks.empty() || m_haveJunctionsChanged)
        followBlocks();
    if (!m_scenesWithNewTerminals.empty())
        refreshSubcircuits();
}

/// A wire ends with its blocks.
void Diagrams::followBlocks()
{
    // The set is emptied before wires are removed. A removed wire has ends, so `entityGone` adds
    // no block for it, and one pass is enough.
    const std::set<UID> gone = std::exchange(m_goneBlocks, {});
    m_haveJunctionsChanged = false;
    // The loop goes over a copy, because removing a wire or noting its change alters `m_elements`.
    for (const auto& [id, element] : std::map(m_elements)) {
        auto* const wire = dynamic_cast<EntityBlockConnection*>(m_model.tree().find(id));
        if (!wire)
            continue;
        // `describe` has given each wire its ends, so they can be read here without a check.
        if (gone.contains(element.ends->getOriginUid()) || gone.contains(element.ends->getDestinationUid()))
            m_model.tree().remove(*wire);
        else
            followJunction(*wire);
    }
}

/// The one connector of a junction has the junction's full name, which changes with that of its circuit.
void Diagrams::followJunction(EntityBlockConnection& wire)
{
    // Gives null for an end at an ordinary block, whose connector name therefore stays as it is.
    const auto findJunction = [this](UID id) {
        return dynamic_cast<EntityBlockCircuitConnector*>(m_model.tree().find(id));
    };
    const GraphicsConnectionCfg former = wire.getConnectionCfg();
    GraphicsConnectionCfg ends = former;
    if (const EntityBase* junction = findJunction(ends.getOriginUid()))
        ends.setOriginConnectable(junction->getName());
    if (const EntityBase* junction = findJunction(ends.getDestinationUid()))
        ends.setDestinationConnectable(junction->getName());
    // If a junction "A/j" has become "B/j", the wire's end still says "A/j" and is rewritten. A
    // wire whose ends already match is neither altered nor noted.
    if (!ends.isSameConnection(former)) {
        wire.setConnectionCfg(ends);
        noteChange(wire);
    }
}

/// A subcircuit takes its pins from the terminals of its circuit whenever it describes itself.
void Diagrams::refreshSubcircuits()
{
    // The set says only that some terminal has changed. The loop does not look at which scene it
    // was, and renews the subcircuits of all circuits.
    m_scenesWithNewTerminals.clear();
    for (const auto& [id, element] : std::map(m_elements)) {
        if (auto* subcircuit = dynamic_cast<EntityBlockCircuitSubcircuit*>(m_model.tree().find(id))) {
            subcircuit->createBlockCfg();
            // New pins do not show in a subcircuit's element, so it is put among the changed ones
            // by hand to be drawn again.
            m_changedElements.insert(id);
        }
    }
}

bool Diagrams::holdsBack(const JsonDocument& message)
{
    // What `draw` sends must pass, or the elements would be held back again and never reach the
    // editor. For a muted client nothing is noted either.
    if (m_isDrawing || m_model.client().isMuted)
        return false;

    const std::string action = json::getString(message, keys::Action);
    if (action == actions::graphics::AddItem) {
        const auto package = Request(message).record<GraphicsScenePackage>(keys::graphics::Package);
        // Only the IDs are kept of the message. The element is drawn afresh from the tree if its
        // editor turns out to be open.
        for (const auto& item : package.getItems())
            m_changedElements.insert(item->getUid());
        return true;
    }
    if (action == actions::graphics::AddConnection) {
        const auto package = Request(message).record<GraphicsConnectionPackage>(keys::graphics::Package);
        for (const GraphicsConnectionCfg& connection : package.getConnections())
            m_changedElements.insert(connection.getUid());
        return true;
    }
    return false;
}

void Diagrams::requestFinished()
{
    // Rewired blocks come first: what they send in answer may be held back, and then joins the
    // changed elements that the next loop takes.
    for (const UID id : std::exchange(m_rewiredBlocks, {})) {
        auto* const block = dynamic_cast<EntityBlock*>(m_model.tree().find(id));
        if (block && m_elements.contains(id) && m_shownScenes.contains(m_elements.at(id).scene))
            catchAll("Diagrams::requestFinished", [block] { block->connectionsHaveChanged(); });
    }

    std::set<UID> scenes;
    for (const UID id : std::exchange(m_changedElements, {})) {
        const auto element = m_elements.find(id);
        // Elements that are gone, or whose scene the client never got, are dropped here. The
        // latter are drawn with the whole scene when it is first opened.
        if (element != m_elements.end() && m_shownScenes.contains(element->second.scene)) {
            m_shownScenes.at(element->second.scene).insert(id);
            scenes.insert(element->second.scene);
        }
    }
    // If the editor is closed, the IDs stay in `m_shownScenes` and wait for the next `showEditor`.
    for (const UID scene : scenes)
        m_model.topic<Views>().showIfOpen(scene);
}

/// A request that the user's selection has caused names the selected entities. One that `showIfOpen` has caused names
/// none, and its editor lacks only what has changed.
void Diagrams::showEditor(EntityBase& entity, const VisualisationCfg& request)
{
    EntityGraphicsScene* const scene = findScene(entity);
    if (!scene)
        throw std::invalid_argument('"' + entity.getName() + "\" is no part of a diagram");

    const auto [shown, isNew] = m_shownScenes.try_emplace(scene->getEntityID());
    // The waiting IDs are taken in either case, since drawing the whole scene covers them too.
    const std::set<UID> changed = std::exchange(shown->second, {});
    Entities entities = EntityTree::getChildren(scene, true);
    // Only a known scene, asked for itself and without a selection, gets just its changes. With 40
    // elements of which 2 have changed, 2 are drawn and no editor is created. In other cases the
    // editor is created anew and all 40 follow.
    if (!isNew && scene == &entity && request.getVisualisingEntities().empty()) {
        std::erase_if(entities, [&](const EntityBase* element) { return !changed.contains(element->getEntityID()); });
    } else {
        m_model.client().send(makeRequest(actions::graphics::CreateEditor)
                                  .add(keys::graphics::VisualizationConfig, request)
                                  .add(keys::graphics::Package, *scene->getGraphicsEditorPackage()));
        BlockHelper::prefetchCoordinates(*scene);
    }
    draw(entities);
}

/// An element that cannot be drawn is reported, and does not keep the user from the others.
void Diagrams::draw(const Entities& entities)
{
    // The guard restores the flag even if an exception leaves this method. Otherwise `holdsBack`
    // would let later messages through.
    const ValueRAII<bool> drawing(m_isDrawing, true);
    for (EntityBase* entity : entities) {
        // Blocks are drawn before wires, because the ends of a wire refer to blocks by their IDs.
        if (auto* block = dynamic_cast<EntityBlock*>(entity))
            catchAll("Diagrams::draw", [block] { block->createBlockItem(); });
    }
    for (const EntityBase* entity : entities) {
        if (const auto* wire = dynamic_cast<const EntityBlockConnection*>(entity))
            catchAll("Diagrams::draw", [wire] { wire->createConnectionItem(); });
    }
}

} // namespace bv::modelService
