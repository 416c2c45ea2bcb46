/*
 * Assembles the model from its topics and forwards the events of the hosting service to it. The
 * constructor adds the topics, `initialize` then opens the model, and from there on connections of
 * the client and of other services are passed straight through. No state is kept here besides the
 * model itself, so a change in behaviour belongs in the model or in a topic.
 */
#include "ModelService/Application/Application.h"

#include "ModelService/Diagrams/DiagramEditing.h"
#include "ModelService/Diagrams/Diagrams.h"
#include "ModelService/Ports/FaceAnnotations.h"
#include "ModelService/Ports/RangePorts.h"
#include "ModelService/Topics/Changes.h"
#include "ModelService/Topics/Clipboard.h"
#include "ModelService/Topics/Comparison.h"
#include "ModelService/Topics/DataLake.h"
#include "ModelService/Topics/Editing.h"
#include "ModelService/Topics/Files.h"
#include "ModelService/Topics/OtherProjects.h"
#include "ModelService/Topics/Parameters.h"
#include "ModelService/Topics/ProjectDescription.h"
#include "ModelService/Topics/Properties.h"
#include "ModelService/Topics/Queries.h"
#include "ModelService/Topics/Results.h"
#include "ModelService/Topics/Selection.h"
#include "ModelService/Topics/Shapes.h"
#include "ModelService/Topics/Shelf.h"
#include "ModelService/Topics/ToolBar.h"
#include "ModelService/Topics/Versions.h"
#include "ModelService/Topics/Views.h"

#include "BVCommunication/Actions/Service.h"

namespace bv::modelService {

// The base class is constructed before m_model, so the reference passed on here already refers to
// a complete ApplicationBase.
Application::Application() : ApplicationBase(serviceNames::Model), m_model(*this)
{
    // A topic's constructor may use those before it. Their buttons appear in this order.
    m_model.addTopic<ToolBar>();
    m_model.addTopic<Selection>();
    m_model.addTopic<Changes>();
    m_model.addTopic<Queries>();
    m_model.addTopic<Versions>();
    m_model.addTopic<Editing>();
    m_model.addTopic<Parameters>();
    m_model.addTopic<Properties>();
    m_model.addTopic<Views>();
    m_model.addTopic<Shapes>();
    m_model.addTopic<Results>();
    m_model.addTopic<OtherProjects>();
    m_model.addTopic<DataLake>();
    m_model.addTopic<Files>();
    m_model.addTopic<ProjectDescription>();
    m_model.addTopic<Comparison>();
    m_model.addTopic<Clipboard>();
    m_model.addTopic<Diagrams>();
    m_model.addTopic<DiagramEditing>();
    m_model.addTopic<FaceAnnotations>();
    m_model.addTopic<RangePorts>();
    m_model.addTopic<Shelf>();
}

void Application::initialize()
{
    // Opened here and not in the constructor, so all topics have been added by then.
    m_model.open();
}

void Application::uiConnected(components::UiComponent* ui)
{
    // The pointer is dereferenced unchecked: the caller must pass a component.
    m_model.clientConnected(*ui);
}

void Application::uiDisconnected(const components::UiComponent*)
{
    m_model.clientDisconnected();
}

void Application::serviceConnected(const ServiceBase& service)
{
    m_model.serviceConnected(service);
}

void Application::serviceDisconnected(const ServiceBase& service)
{
    m_model.serviceDisconnected(service);
}

void Application::addDebugInformation(JsonObject& object, JsonAllocator& allocator)
{
    // The lambda borrows `object` and `allocator` by reference, so it must not outlive this call.
    m_model.run([&] {
        json::Writer(object, allocator)
            .add("ServiceState", m_model.getModelServiceState())
            .addObject("ModelState",
                       [&](json::Writer& state) { m_model.state().getDebugInformation(state.getObject(), allocator); });
    });
}

} // namespace bv::modelService
