#pragma once

#include "ModelService/Core/Model.h"

#include "BVCore/Geometry/Point2D.h"

class EntityGraphicsScene;

namespace bv {
class EntityBlock;
class EntityBlockConnection;
class GraphicsConnectionCfg;
class GraphicsEditorEvent;
class GraphicsItemCfg;
} // namespace bv

namespace bv::modelService {

/// What the user does in a graphics editor. Drops, wires and clicks go to the service that owns the scene first, and
/// the model makes the blocks and wires that it ignores. Moves are always the model's own work.
class DiagramEditing : public Topic {
public:
    explicit DiagramEditing(Model& model);

private:
    /// The fallback runs under the lock, unless the owner has taken the event.
    void offerToOwner(const Request& request, const GraphicsEditorEvent& event,
                      std::function<void(EntityGraphicsScene&)> fallback);
    void click(const Request& request);
    void drop(const Request& request);
    void connect(const Request& request);
    void change(const Request& request);

    EntityBlock& addBlock(EntityGraphicsScene& scene, const std::string& className, const Point2DD& position);
    std::string nameBlock(const std::string& folder, const EntityBlock& block) const;
    void storePosition(EntityBlock& block, const Point2DD& position);
    void move(EntityBlock& block, const GraphicsItemCfg& item);

    void connectBlocks(EntityGraphicsScene& scene, GraphicsConnectionCfg drawn);
    /// Splits the wire at a new junction, at which the drawn one then ends.
    void connectToWire(EntityGraphicsScene& scene, GraphicsConnectionCfg drawn);
    void addWire(EntityGraphicsScene& scene, const GraphicsConnectionCfg& line);
    void setEnds(EntityBlockConnection& wire, const GraphicsConnectionCfg& line);

    /// Throws unless the scene has such an element.
    template <class T>
    T& requireIn(const EntityGraphicsScene& scene, UID id) const;
    const EntityBlock& requireConnector(const EntityGraphicsScene& scene, UID id, const std::string& connector) const;
};

} // namespace bv::modelService
