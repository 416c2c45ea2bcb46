/*
 * Answers a change notice from the model by building, storing and announcing the scenes of
 * visualisations. An event is unpacked into ID and version pairs, the documents are fetched
 * together, and the items are then handled one after another. For a visible item a driver turns
 * the source data into scene bytes, which are stored under a new entity ID before the model is
 * told of that ID and its version. A hidden item skips the build and is announced with zero IDs. A
 * failed build is reported and announces nothing, and the loop goes on with the next item.
 */
#include "VisualDataService/Application/Application.h"

#include "VisualDataService/DataSources/DataSourceManager.h"
#include "VisualDataService/Drivers/VtkDriver.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/Visualisations/EntityVis2D3D.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <tuple>

namespace bv::visual {

Application::Application() : ApplicationBase("VisualDataService")
{}

// A missing writer is logged here at start, and the service still starts.
void Application::initialize()
{
    if (!VtkDriver::canSerialise())
        BV_LOG_ERROR("No writer for binary scenes (the \"osgb\" plug-in of OpenSceneGraph) was found: field "
                     "pictures cannot be made");
}

void Application::propertyChanged(JsonDocument& event)
{
    // The two lists belong together by position: the first version is that of the first ID.
    const auto ids = json::getUInt64List(event, keys::model::IDList);
    const auto versions = json::getUInt64List(event, keys::model::VersionList);
    // An event without the flag counts as hidden, so its items are sent with no data.
    const bool visible =
        json::isBool(event, keys::modelSession::ItemsVisible) && json::getBool(event, keys::modelSession::ItemsVisible);
    createVisualizationItems(ids, versions, visible);
    // Sent once per event, after the whole list, also when the build of some items failed.
    ModelServiceAPI::modelChangeOperationCompleted("visualization item created / updated");
}

void Application::createVisualizationItems(const std::list<UID>& ids, const std::list<UID>& versions, bool visible)
{
    EntityVersions pairs;
    // The walk ends with the shorter list: three IDs with two versions give two pairs, and the
    // third ID is ignored.
    for (auto id = ids.begin(), version = versions.begin(); id != ids.end() && version != versions.end();
         ++id, ++version)
        pairs.emplace_back(*id, *version);
    // Must come before the loop, whose reads go one entity at a time; the prefetch asks for the
    // documents together.
    DataBase::instance().prefetchDocumentsFromStorage(pairs);
    for (const auto& [id, version] : pairs)
        createVisualizationItem(id, version, visible);
}

void Application::createVisualizationItem(UID id, UID version, bool visible)
{
    std::unique_ptr<EntityBase> entity = EntityAPI::readEntityFromEntityIDandVersion(id, version);
    // The cast gives null both for an entity that was not read and for one of another type; either
    // is passed over without a message.
    auto* visualisation = dynamic_cast<EntityVis2D3D*>(entity.get());
    if (!visualisation)
        return;

    // Stays at its defaults for a hidden item, so the update below carries data ID 0 and version
    // 0.
    Picture picture;
    if (visible) {
        try {
            picture = createVisualizationData(*visualisation);
        } catch (const std::exception& failure) {
            // Returning here keeps the empty picture from being sent, which the model could not
            // tell from a hidden item.
            reportFailure(visualisation->getName(), failure.what());
            return;
        } catch (...) {
            reportFailure(visualisation->getName(), "");
            return;
        }
    }
    sendVisualizationEntityUpdate(id, version, picture);
}

Application::Picture Application::createVisualizationData(EntityVis2D3D& visualisation)
{
    components::ModelComponent* model = getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected");
    const std::unique_ptr<VtkDriver> driver = VtkDriverFactory::createDriver(visualisation);
    driver->setProperties(&visualisation);
    // The item is a plain pointer that this method does not free; null means there is nothing to
    // draw from.
    DataSourceManagerItem* item =
        DataSourceManager::getDataItem(visualisation.getSourceID(), visualisation.getSourceVersion(),
                                       visualisation.getMeshID(), visualisation.getMeshVersion(), visualisation);
    if (!item)
        throw std::runtime_error("The result data cannot be read");
    Picture picture;
    // The build also fills in the colour ramp, and the found values are read from the driver after
    // it because the build is what determines them.
    std::string scene = driver->buildNode(item, picture.colorRamp);
    std::tie(picture.dataID, picture.dataVersion) = storeScene(std::move(scene), model->createEntityUID());
    picture.foundValues = driver->getFoundValues();
    return picture;
}

std::pair<UID, UID> Application::storeScene(std::string scene, UID id)
{
    // The viewer reads the scene up to its end, and the stored data carry one zero byte after it.
    scene.push_back('\0');
    // The size passed on includes the zero byte added above: a scene of 1000 bytes is stored as
    // 1001.
    EntityBinaryData data(id);
    data.setData(scene.data(), scene.size());
    data.storeToDataBase();
    // The version is asked for after the store, so that it names the stored state.
    return {data.getEntityID(), data.getEntityStorageVersion()};
}

void Application::sendVisualizationEntityUpdate(UID id, UID version, const Picture& picture)
{
    JsonDocument update;
    update.add(keys::Action, actions::modelSession::UpdateVisEntity)
        .add(keys::model::EntityID, id)
        .add(keys::model::EntityVersion, version)
        .add(keys::modelSession::DataID, picture.dataID)
        .add(keys::modelSession::DataVersion, picture.dataVersion)
        .add(keys::modelSession::ColorRamp, picture.colorRamp);
    // With no found values the key is left out altogether, rather than sent as an empty object.
    if (!picture.foundValues.empty()) {
        update.getWriter().addObject(keys::modelSession::FoundValues, [&](json::Writer& values) {
            for (const auto& [name, value] : picture.foundValues)
                values.add(name, value);
        });
    }
    sendMessage(false, "Model", update);
}

void Application::reportFailure(const std::string& name, const std::string& reason)
{
    // The reason follows on the same line, so that a refused setting is named where the user reads the error. A
    // logged error reaches the user too, so it is logged only while no user is there to be told.
    if (components::UiComponent* ui = getUiComponent()) {
        // An empty reason leaves just the fixed message; the log line says "unknown exception"
        // instead.
        ui->displayMessage(std::string(failureMessage) + (reason.empty() ? "" : " " + reason) + "\n");
        BV_LOG_INFO("The scene of \"" + name + "\" was not made: " + (reason.empty() ? "unknown exception" : reason));
    } else {
        BV_LOG_ERROR("The scene of \"" + name + "\" was not made: " + (reason.empty() ? "unknown exception" : reason));
    }
}

} // namespace bv::visual
