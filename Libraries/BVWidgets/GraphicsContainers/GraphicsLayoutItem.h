#pragma once

#include "BVWidgets/GraphicsContainers/GraphicsLayoutItemWrapper.h"

namespace bv {

/// An item that places its children with a Qt layout.
///
/// A layout cannot be in a scene, so a wrapper stands for it there and comes between it and its parent. The two share
/// their settings and their state, and deleting either deletes both. The wrapper bears the name; this item has "_AL"
/// appended.
class BV_WIDGETS_EXPORT GraphicsLayoutItem : public GraphicsItem {
public:
    ~GraphicsLayoutItem() override;

    GraphicsLayoutItemWrapper* getLayoutWrapper() const { return m_wrapper; }

    QGraphicsItem* getQGraphicsItem() override { return m_wrapper; }
    const QGraphicsItem* getQGraphicsItem() const override { return m_wrapper; }
    QGraphicsLayoutItem* getQGraphicsLayoutItem() override { return m_wrapper; }
    void prepareGraphicsItemGeometryChange() override { m_wrapper->prepareGraphicsItemGeometryChange(); }
    QSizeF graphicsItemSizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;

    /// Adds the described children to those that are there.
    bool setupFromConfig(const GraphicsItemCfg* config) override;
    void finalizeGraphicsItem() override;
    void graphicsItemConfigurationChanged(const GraphicsItemCfg* config) override;
    void setGraphicsItemName(const std::string& name) override;
    void setGraphicsItemRequestedSize(const QSizeF& size) override;
    void setParentGraphicsItem(GraphicsItem* parent) override { m_wrapper->setParentGraphicsItem(parent); }

protected:
    /// The room between neighbours. It is fixed so that a diagram has the same geometry in every widget style.
    static constexpr double spacing = 4.0;

    GraphicsLayoutItem(std::unique_ptr<GraphicsItemCfg> config, std::unique_ptr<QGraphicsLayout> layout);

    /// False when a child cannot be built.
    virtual bool addChildren(const GraphicsItemCfg& config) = 0;

    /// Makes the item a child. The layout that the result is put into comes to own it.
    QGraphicsLayoutItem* adopt(std::unique_ptr<GraphicsItem> item);

    void descriptionEdited() override;
    void graphicsSceneSet(GraphicsScene* scene) override { m_wrapper->setGraphicsScene(scene); }
    void graphicsSceneRemoved() override { m_wrapper->setGraphicsScene(nullptr); }
    void graphicsElementStateChanged(const GraphicsElementStateFlags& state) override;

private:
    friend class GraphicsLayoutItemWrapper;

    static constexpr const char* nameSuffix = "_AL";

    void applyLayoutLimits();

    GraphicsLayoutItemWrapper* m_wrapper;
};

} // namespace bv
