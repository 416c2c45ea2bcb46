#pragma once

#include "BVSystem/Types/Flags.h"
#include "BVWidgets/Export.h"

#include <QPointF>

#include <list>

class QGraphicsItem;
class QPen;

namespace bv {

class GraphicsScene;

/// Anything that lives in the scene of a graphics editor: an item or a connection. For the GUI thread only.
class BV_WIDGETS_EXPORT GraphicsElement {
public:
    enum GraphicsElementState : uint64_t { NoState = 0, HoverState = 0x1, SelectedState = 0x2, DestroyingState = 0x4 };
    friend BV_FLAG_OPERATORS(GraphicsElementState)
    using GraphicsElementStateFlags = Flags<GraphicsElementState>;

    GraphicsElement() = default;
    virtual ~GraphicsElement();

    GraphicsElement(const GraphicsElement&) = delete;
    GraphicsElement& operator=(const GraphicsElement&) = delete;

    /// The Qt item that stands for the element in the scene.
    virtual QGraphicsItem* getQGraphicsItem() = 0;
    virtual const QGraphicsItem* getQGraphicsItem() const = 0;

    /// Negative when the scene point is out of reach.
    virtual double calculateShortestDistanceToPoint(const QPointF& /*point*/) const { return -1.0; }

    /// The element itself, followed by its descendants.
    virtual std::list<GraphicsElement*> getAllGraphicsElements() { return {this}; }
    virtual std::list<GraphicsElement*> getAllDirectChildElements() { return {}; }

    virtual GraphicsScene* getGraphicsScene() const { return m_scene; }

    /// To be called after the Qt item was added to the scene, or removed from it.
    void setGraphicsScene(GraphicsScene* scene);

    const GraphicsElementStateFlags& getGraphicsElementState() const { return m_state; }
    void setGraphicsElementState(GraphicsElementState state, bool active);
    void setGraphicsElementStateFlags(const GraphicsElementStateFlags& state);
    void setGraphicsElementDestroying() { setGraphicsElementState(DestroyingState, true); }

protected:
    virtual void graphicsSceneSet(GraphicsScene* /*scene*/) {}
    virtual void graphicsSceneRemoved() {}
    virtual void graphicsElementStateChanged(const GraphicsElementStateFlags& /*state*/) {}

    /// Gives the pen the colour of hovering or, failing that, of selection, while the element is in that state.
    void applyStateColor(QPen& pen) const;

private:
    GraphicsScene* m_scene = nullptr;
    GraphicsElementStateFlags m_state;
};

} // namespace bv
