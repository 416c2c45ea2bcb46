/*
 * Creates a node's visualisers from its visualisation types and holds what they share: building a
 * configuration from the selection and sending it to the model service. Derived classes decide
 * whether to ask, call createVisualisationCfg, adjust the result and pass it to sendRequest with
 * the action for the answer. The node is held by reference, and its name is needed until the
 * visualiser has ended.
 */
#include "BVViewer/Visualisers/Visualiser.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVGui/Views/VisualisationTypes.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Scene/SceneNodeBase.h"
#include "BVViewer/Visualisers/GraphicsVisualisers.h"
#include "BVViewer/Visualisers/PlotVisualisers.h"
#include "BVViewer/Visualisers/TableVisualisers.h"
#include "BVViewer/Visualisers/TextVisualiser.h"

namespace bv::viewer {

namespace {

template <typename Kind>
std::unique_ptr<Visualiser> createVisualiser(SceneNodeBase& node)
{
    return std::make_unique<Kind>(node);
}

// The order here is the order of a node's visualisers. A type without an entry gets none.
constexpr std::pair<VisualisationTypes::VisualisationType, std::unique_ptr<Visualiser> (*)(SceneNodeBase&)>
    visualiserKinds[] = {
        {VisualisationTypes::Table, createVisualiser<TableVisualiser>},
        {VisualisationTypes::Text, createVisualiser<TextVisualiser>},
        {VisualisationTypes::Plot1D, createVisualiser<PlotVisualiser>},
        {VisualisationTypes::Curve, createVisualiser<CurveVisualiser>},
        {VisualisationTypes::Range, createVisualiser<RangeVisualiser>},
        {VisualisationTypes::GraphicsView, createVisualiser<GraphicsVisualiser>},
        {VisualisationTypes::GraphicsItem, createVisualiser<GraphicsItemVisualiser>},
        {VisualisationTypes::GraphicsConnection, createVisualiser<GraphicsConnectionVisualiser>},
};

} // namespace

std::vector<std::unique_ptr<Visualiser>> Visualiser::createAll(SceneNodeBase& node, const VisualisationTypes& types)
{
    std::vector<std::unique_ptr<Visualiser>> visualisers;
    for (const auto& [type, create] : visualiserKinds) {
        // emplace_back returns the new element, so the flags can be set on it directly. They
        // belong to the type, and a node with two types may have different flags for each.
        if (types.hasVisualisation(type))
            visualisers.emplace_back(create(node))->m_customViewFlags = types.getCustomViewFlags(type);
    }
    return visualisers;
}

Visualiser::Visualiser(SceneNodeBase& node, ViewType viewType)
    : m_entityID(node.getModelEntityID()), m_node(node), m_viewType(viewType)
{}

Visualiser::~Visualiser()
{
    // The node's own name is used, since a virtual call in this destructor would no longer reach
    // an override in a derived class. The node must still exist here.
    FrontendAPI::client().closeView(m_node.getName(), m_viewType);
}

std::string Visualiser::getViewEntityName() const
{
    return m_node.getName();
}

void Visualiser::getDebugInformation(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("MayVisualize", m_mayVisualise)
        .add("ViewIsOpen", getViewIsOpen())
        .add("ViewType", WidgetViewBase::toString(m_viewType))
        .add("Type", getVisualiserTypeName());
}

VisualisationCfg Visualiser::createVisualisationCfg(const VisualiserState& state, const SceneNodeBase* filter) const
{
    std::list<UID> entities;
    for (const SceneNodeBase* node : state.selectedNodes) {
        // Without a filter every selected node counts. With one, the filter node itself and all
        // nodes below it do: a table's filter drops a second branch that is selected too.
        if (!filter || node == filter || node->isDescendantOf(filter))
            entities.splice(entities.end(), node->getVisualisingEntities());
    }
    // This drops repeats that are neighbours and keeps the order: 7, 7, 9 becomes 7, 9, while 7,
    // 9, 7 stays as it is.
    entities.unique();

    VisualisationCfg config;
    config.setAsActiveView(state.setAsActiveView);
    config.setVisualisingEntities(std::move(entities));
    config.setSupressViewHandling(
        state.selectionData.getKeyboardModifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier));
    if (m_customViewFlags)
        config.setCustomViewFlags(*m_customViewFlags);
    return config;
}

void Visualiser::sendRequest(VisualisationCfg config, const char* action) const
{
    // Two actions travel in one message. The outer one asks the service for visualisation data,
    // and this one, inside the configuration, names what the client does with the answer.
    config.setVisualisationType(action);
    FrontendAPI::client().messageModelService(JsonDocument()
                                                  .add(keys::Action, actions::modelSession::GetVisualisationData)
                                                  .add(keys::model::EntityID, m_entityID)
                                                  .add(keys::modelSession::VisualizationConfig, config)
                                                  .toJson());
}

} // namespace bv::viewer
