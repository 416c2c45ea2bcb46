/*
 * Plays a service beside the model, so that tests can store entities, build or replace results and
 * see what reaches a service. The "Probe" actions have handlers, connected in the constructor;
 * actions without one end in processAction, which only records them. Changed properties arrive at
 * propertyChanged, which reads the entity, notes its origin and adds a container to the model. The
 * notes collect in m_origins and m_otherRequests, so a test acts first and asks for the report
 * afterwards.
 */
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCore/Json/Json.h"
#include "BVModelAPI/ModelAPIManager.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVModelEntities/Plots/EntityResult1DPlot.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Setup/EntityCoordinateSystem.h"
#include "BVModelEntities/Setup/EntityMaterial.h"
#include "BVModelEntities/Setup/EntityParameter.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Plots/PlotBuilder.h"
#include "BVResultDataAccess/Queries/DataLakeAccessor.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "Samples.h"
#include "Support/Results/SampleResults.h"

namespace probe {

using namespace bv;

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("ProbeService")
    {
        connectAction("Probe.Store", this, &Application::store);
        connectAction("Probe.Report", this, &Application::report);
        connectAction("Probe.Plot", this, &Application::plot);
        connectAction("Probe.Replace", this, &Application::replace);
        connectAction("Probe.ReadCurve", this, &Application::readCurve);
    }

private:
    template <class T>
    static void createProperties(EntityBase& entity)
    {
        // An entity of another class is left alone, so store can call this for one class after the
        // other and only a matching one acts.
        if (auto* cast = dynamic_cast<T*>(&entity))
            cast->createProperties();
    }

    /// Each of "Entities" has a "Class" and a "Name", and may have an "ID" and "Texts" for its properties. A body
    /// refers to its "Brep" and "Facets". "Inputs" are IDs, on whose version 1 it depends. "Owner" replaces this
    /// service, and a coordinate system may be "Active".
    std::string store(JsonDocument& request)
    {
        std::vector<UID> ids, versions;
        DataBase::instance().setWritingQueueEnabled(true);
        for (const ConstJsonObject& wish : json::getObjectList(request, "Entities")) {
            const std::unique_ptr<EntityBase> entity = EntityFactory::instance().create(json::getString(wish, "Class"));
            // A test that chooses the ID itself can refer to the entity, for example in "Inputs",
            // without waiting for the reply.
            entity->setEntityID(json::exists(wish, "ID") ? json::getUInt64(wish, "ID") : EntityBase::createEntityUID());
            entity->setName(json::getString(wish, "Name"));
            entity->setTreeItemEditable(true);
            entity->registerDefaultCallbacks(json::exists(wish, "Owner") ? json::getString(wish, "Owner")
                                                                         : getServiceName());
            EntityVersions inputs;
            for (const UID input : json::exists(wish, "Inputs") ? json::getUInt64List(wish, "Inputs") : UIDList())
                inputs.emplace_back(input, 1);
            entity->setInputDependency(inputs);
            // The properties are created before the "Texts" are written, because each text goes
            // into a property that is looked up by its key.
            createProperties<EntityCoordinateSystem>(*entity);
            createProperties<EntityMaterial>(*entity);
            createProperties<EntityParameter>(*entity);
            createProperties<EntityResult1DPlot>(*entity);
            createProperties<EntityResult1DCurve>(*entity);
            // The mere presence of "Active" counts and its value is not read; leaving it out means
            // not active.
            if (auto* system = dynamic_cast<EntityCoordinateSystem*>(entity.get()))
                system->setActive(json::exists(wish, "Active"));
            // A body gets its properties here, since its createProperties takes arguments that the
            // template does not pass. "Brep" and "Facets" are read without asking whether they
            // exist, so a body has to bring both.
            if (auto* body = dynamic_cast<EntityGeometry*>(entity.get())) {
                body->createProperties(0, 0, 0, "Geometry", 0, "Materials", 0);
                body->replaceBrepStorageID(json::getUInt64(wish, "Brep"));
                body->replaceFacetsStorageID(json::getUInt64(wish, "Facets"));
            }

            std::map<std::string, std::string> texts;
            json::Reader(wish).readIfPresent("Texts", texts);
            for (const auto& [key, text] : texts)
                entity->getProperties().require<EntityPropertiesString>(key).setValue(text);
            // Comes after all setters, so that what they set is stored, and before the version is
            // read. IDs and versions are collected in the order of "Entities", so a test can pair
            // them by position.
            entity->storeToDataBase();
            ids.push_back(entity->getEntityID());
            versions.push_back(entity->getEntityStorageVersion());
        }
        DataBase::instance().setWritingQueueEnabled(false);
        return JsonDocument().add("IDs", ids).add("Versions", versions).toJson();
    }

    /// Like a modeller: asks the model, reads the changed entity, and adds what follows from it without saving.
    void propertyChanged(JsonDocument& event) override
    {
        for (const UID id : json::getUInt64List(event, "Model.Entities.IDList")) {
            EntityInformation changed;
            ModelServiceAPI::getEntityInformation(id, changed);
            const auto entity = EntityAPI::require<EntityBase>(changed);
            // The visibility is read only for this type, so an event without such entities need
            // not carry it.
            if (changed.getEntityType() == "EntityVis2D3D" && json::getBool(event, "Model.Action.ItemsVisible"))
                computePicture(id);
            // Entities without this property end here: they get neither a note nor a rebuilt
            // container.
            const auto* x = entity->getProperties().getProperty<EntityPropertiesDouble>("#X", "Origin");
            if (!x)
                continue;
            m_origins[changed.getEntityName()] = x->getValue();

            EntityContainer result(EntityBase::createEntityUID());
            result.setName("Rebuilt/" + entity->getNameOnly());
            // Stored before the model is told of it, so that the entity is in the database when
            // its announcement arrives.
            result.storeToDataBase();
            NewModelStateInfo stored;
            stored.addTopologyEntity(result);
            ModelServiceAPI::addEntitiesToModel(stored, "", false, false, true);
        }
    }

    static void computePicture(UID id)
    {
        EntityBinaryData scene(EntityBase::createEntityUID());
        // Has to come before the update is built, which refers to the scene by its ID and storage
        // version.
        scene.storeToDataBase();
        JsonDocument update;
        update.add("action", "Model.Entities.UpdateVisEntity")
            .add("Model.Entity.ID", id)
            .add("Model.Entities.DataID", scene.getEntityID())
            .add("Model.Entities.DataVersion", scene.getEntityStorageVersion())
            .add("Model.Entities.ColorRamp", "ramp");
        std::string reply;
        ModelAPIManager::sendToModel(MessageType::Execute, update, reply);
        // Completes the operation, whereas propertyChanged adds its container and leaves the
        // change open.
        ModelServiceAPI::modelChangeOperationCompleted("Picture computed");
    }

    /// The series "Dataset/<Name>" with that many "Points" of a low pass, and its curve "Plots/<Name>/Gain".
    void plot(JsonDocument& request)
    {
        const std::string name = json::getString(request, "Name");
        DatasetDescription dataset = test::createLowPass(json::getUInt64(request, "Points"));
        // Taken before the dataset is moved into the builder, because the local object cannot be
        // relied on to hold its description afterwards.
        const MetadataQuantity& quantity = dataset.getQuantityDescription()->getMetadataQuantity();

        ResultCollectionExtender extender(this);
        PlotBuilder builder(extender, this);
        Plot1DCurveCfg curve = EntityResult1DCurve::createDefaultConfig("Plots/" + name, "Gain");
        builder.addCurve(std::move(dataset), curve, name, quantity);
        Plot1DCfg plot;
        plot.setEntityName("Plots/" + name);
        builder.buildPlot(plot);
    }

    /// Like a solver's run that replaces the results of the run before: the series "Dataset/<Name>" with that many
    /// "Points" of a low pass, and its plot "Plots/<Name>" with the curve "Gain"; with "Extra", also the series
    /// "Dataset/<Name> extra" and its curve "Extra" in that plot. With "Fail": "points", the database
    /// refuses the last point (a document above its limit); with "Fail": "model", the model refuses an entity of the
    /// change (a name that ends in "/").
    void replace(JsonDocument& request)
    {
        const std::string name = json::getString(request, "Name");
        const std::string failure = json::exists(request, "Fail") ? json::getString(request, "Fail") : "";
        // A list keeps its elements in place, so the reference to the first one's quantity stays
        // valid when emplace_back adds a second. A vector could move them.
        std::list<DatasetDescription> datasets;
        datasets.push_back(test::createLowPass(json::getUInt64(request, "Points")));
        const MetadataQuantity& quantity = datasets.front().getQuantityDescription()->getMetadataQuantity();
        if (failure == "points") {
            auto oversized = std::make_unique<QuantityDescriptionCurve>();
            oversized->setName("Mode");
            oversized->defineQuantityAsSingle("string", "");
            // 17 << 20 is 17,825,792 bytes, above MongoDB's limit of 16 MiB (16,777,216) for one
            // document. The values belong to f = 1 and f = 2, and this dataset stands behind the
            // low pass, so the refusal hits the end of the series.
            oversized->setDataPoints({std::string("fast"), std::string(17 << 20, 'x')});
            DatasetDescription& dataset = datasets.emplace_back();
            dataset.addParameterDescription(test::createParameter("f", "Hz", {1.0, 2.0}));
            dataset.setQuantityDescription(std::move(oversized));
        }

        ResultCollectionExtender extender(this);
        extender.replaceSeries("Dataset/" + name);
        // Named even when this run has no "Extra", so that an extra series of the run before is
        // part of the replacement too.
        extender.replaceSeries("Dataset/" + name + " extra");
        PlotBuilder builder(extender, this);
        Plot1DCurveCfg curve = EntityResult1DCurve::createDefaultConfig("Plots/" + name, "Gain");
        builder.addCurve(std::move(datasets), curve, name, quantity);
        if (json::exists(request, "Extra")) {
            DatasetDescription extra = test::createLowPass(3);
            const MetadataQuantity& extraQuantity = extra.getQuantityDescription()->getMetadataQuantity();
            Plot1DCurveCfg extraCurve = EntityResult1DCurve::createDefaultConfig("Plots/" + name, "Extra");
            builder.addCurve(std::move(extra), extraCurve, name + " extra", extraQuantity);
        }
        Plot1DCfg plot;
        plot.setEntityName("Plots/" + name);
        // The change comes back as an object, so that an entity can still be added to it before
        // storeCampaignChanges passes it on.
        NewModelStateInfo shown = builder.storePlot(plot);
        if (failure == "model") {
            EntityContainer refused(EntityBase::createEntityUID());
            // For the name "Run" this gives "Plots/Run/". It joins the plot in one change, so the
            // model's refusal meets a change that holds good entities too.
            refused.setName("Plots/" + name + "/");
            refused.storeToDataBase();
            shown.addTopologyEntity(refused);
        }
        extender.storeCampaignChanges(shown, {"Plots/" + name});
    }

    /// Finds the points of a curve that the client has got.
    std::string readCurve(JsonDocument& request)
    {
        // Runs the query from the curve's own configuration, so a test checks what the client was
        // sent and not a query put together here.
        return DataLakeAccessor::executeQuery(json::get<Plot1DCurveCfg>(request, "Curve").getDataAccessConfig())
            .toJson();
    }

    std::string processAction(const std::string& action, JsonDocument& request) override
    {
        // Assignment overwrites, so of two requests with the same action only the later one is
        // kept.
        m_otherRequests[action] = request.toJson();
        return {};
    }

    // Clears nothing: notes of earlier steps appear in later reports as well.
    std::string report()
    {
        return JsonDocument()
            .add("Origins", m_origins)
            .add("Selected", getSelectedEntityInfos())
            .add("Other", m_otherRequests)
            .toJson();
    }

    // The X last read for each entity, by the entity's name; a second change overwrites the first.
    std::map<std::string, double> m_origins;
    /// The latest of each action that has no handler.
    std::map<std::string, std::string> m_otherRequests;
    Samples m_samples;
};

} // namespace probe

BV_DEFINE_FOUNDATION_EXPORTS(probe::Application)
