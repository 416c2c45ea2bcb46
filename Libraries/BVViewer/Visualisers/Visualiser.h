#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVViewer/Export.h"
#include "BVViewer/Visualisers/VisualiserState.h"

#include <memory>

namespace bv {
class VisualisationTypes;
}

namespace bv::viewer {

/// A node's agent for one kind of 2D view. It asks the model service for the view's data, and knows whether the view is
/// open. Its end closes the view.
class BV_VIEWER_EXPORT Visualiser {
public:
    using ViewType = WidgetViewBase::ViewType;

    /// One for each of the types that has a visualiser, with that type's view flags. The node needs its tree item.
    static std::vector<std::unique_ptr<Visualiser>> createAll(SceneNodeBase& node, const VisualisationTypes& types);

    Visualiser(SceneNodeBase& node, ViewType viewType);
    virtual ~Visualiser();

    Visualiser(const Visualiser&) = delete;
    Visualiser& operator=(const Visualiser&) = delete;

    /// These return whether they have asked for data.
    virtual bool requestVisualization(const VisualiserState& state, HandledVisualisers& handled) = 0;
    virtual bool requestNextDataChunk(uint64_t /*startIndex*/) { return false; }
    virtual bool requestRemainingData(uint64_t /*startIndex*/) { return false; }

    /// The node was selected or deselected while the view is open.
    virtual void showVisualisation(const VisualiserState&, HandledVisualisers&) {}
    virtual void hideVisualisation(const VisualiserState&, HandledVisualisers&) {}

    virtual void nodeVisibilityChanged(bool /*visible*/) {}
    virtual void childAdded(SceneNodeBase* /*child*/) {}
    virtual void childRemoved(SceneNodeBase* /*child*/) {}

    /// The name of the entity that owns the view, which for a curve is its plot.
    virtual std::string getViewEntityName() const;

    virtual bool getViewIsOpen() const { return m_viewIsOpen; }
    virtual void setViewIsOpen(bool open) { m_viewIsOpen = open; }

    virtual void getDebugInformation(JsonValue& object, JsonAllocator& allocator) const;
    virtual std::string getVisualiserTypeName() const = 0;

    SceneNodeBase& getNode() const { return m_node; }
    UID getEntityID() const { return m_entityID; }
    ViewType getViewType() const { return m_viewType; }
    bool getMayVisualise() const { return m_mayVisualise; }

    /// Keeps a plot from being handled again for each of its selected curves.
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }

protected:
    /// With a filter, only the selected nodes of that branch count as visualising.
    VisualisationCfg createVisualisationCfg(const VisualiserState& state, const SceneNodeBase* filter) const;

    /// The answer reaches the client as the action that is given here.
    void sendRequest(VisualisationCfg config, const char* action) const;

private:
    bool m_busy = false;
    UID m_entityID;
    SceneNodeBase& m_node;
    bool m_mayVisualise = true;
    bool m_viewIsOpen = false;
    ViewType m_viewType;
    std::optional<WidgetViewBase::ViewFlags> m_customViewFlags;
};

} // namespace bv::viewer
