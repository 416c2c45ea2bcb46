#pragma once

#include "ModelService/Core/Model.h"

#include "BVGui/GraphicsEditor/GraphicsItemMap.h"

class EntityGraphicsScene;

namespace bv {
class DiagramEntity;
class EntityBlockConnection;
} // namespace bv

namespace bv::modelService {

/// Keeps the scenes' item maps, their wires and the client's graphics editors in step with the tree.
///
/// The client opens an editor for any element that it is sent, and does not say when the user closes one. So changed
/// elements are held back, and sent when the client, being asked, reports that their editor is open.
class Diagrams : public Topic {
public:
    explicit Diagrams(Model& model);

    /// The entity itself or the nearest of its ancestors. Null outside a scene.
    static EntityGraphicsScene* findScene(EntityBase& entity);

    /// Includes hidden elements. Null for a name that is no scene's, and good until the tree changes.
    const GraphicsItemMap* getItemMap(const std::string& sceneName);
    /// For a change of a block's connectors or of a wire's ends.
    void noteChange(EntityBase& entity);
    /// True for a message that draws elements, unless an editor has asked for them.
    bool holdsBack(const JsonDocument& message);

    void treeLoaded() override;
    void entityPlaced(EntityBase& entity) override { noteChange(entity); }
    void entityGone(UID id) override;
    void requestFinishing() override;
    void requestFinished() override;
    void projectShown() override { m_shownScenes.clear(); }

private:
    /// What must still be known of an element when it is gone.
    struct Element {
        UID scene = 0;
        bool isTerminal = false;
        /// Only for a wire.
        std::optional<GraphicsConnectionInfo> ends;

        bool operator==(const Element&) const = default;
    };

    static std::optional<Element> describe(EntityBase& entity);
    void noteNeighbours(const Element& element);
    void erase(UID id, const Element& element);
    void followBlocks();
    void followJunction(EntityBlockConnection& wire);
    void refreshSubcircuits();

    ReturnMessage provideItemMap(const Request& request);
    void showEditor(EntityBase& entity, const VisualisationCfg& request);
    void draw(const Entities& entities);

    std::map<UID, Element> m_elements;
    std::map<std::string, GraphicsItemMap> m_itemMaps;
    bool m_areItemMapsStale = false;

    // What the current request has left to do.
    std::set<UID> m_goneBlocks;
    bool m_haveJunctionsChanged = false;
    std::set<UID> m_scenesWithNewTerminals;
    std::set<UID> m_rewiredBlocks;
    std::set<UID> m_changedElements;

    /// For each scene that the client has got whole, the elements that have changed since.
    std::map<UID, std::set<UID>> m_shownScenes;
    bool m_isDrawing = false;
};

} // namespace bv::modelService
