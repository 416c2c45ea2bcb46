/*
 * Gives tests a service that fills the model with script material, sends script orders and reads a
 * table range back. Store writes files, containers, selections and manifests to the database,
 * announces them in a single model change and returns their IDs. Run looks up the script service
 * in the session and sends it one order built from the request, and range loads a selection anew
 * to show what a script did to it. The entities must be stored before an order can refer to them.
 * The class keeps no state between actions; the IDs travel through the caller.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Scripts/PythonParameterBuilders.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/DataImport/EntityTableSelectedRanges.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Files/EntityFileCSV.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesInteger.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Scripts/EntityPythonManifest.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "BVServiceFoundation/Scripts/PythonServiceInterface.h"

namespace scriptProbe {

using namespace bv;

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("ScriptProbe")
    {
        connectAction("ScriptProbe.Store", this, &Application::store);
        connectAction("ScriptProbe.Run", this, &Application::run);
        connectAction("ScriptProbe.Range", this, &Application::range);
    }

private:
    // Stores the text as a binary data entity and then a file entity of the wanted type that
    // points to it. Both are listed in the caller's state, the data under the file, but the model
    // is not told yet; that is left to store. The returned entity is already in the database, so
    // its ID can be used at once.
    template <class File>
    static std::unique_ptr<File> storeFile(const std::string& name, const std::string& text, const std::string& type,
                                           NewModelStateInfo& state, const std::function<void(File&)>& configure = {})
    {
        EntityBinaryData data(EntityBase::createEntityUID());
        data.setData(text.data(), text.size());
        data.storeToDataBase();
        auto file = std::make_unique<File>(EntityBase::createEntityUID());
        file->setName(name);
        file->setDataEntity(data);
        // The file name is what follows the last slash: in "Scripts/add.py" the slash is at 7, so
        // the text from 8 on, "add.py", is taken. Without a slash, rfind gives npos, and adding 1
        // wraps to 0, which keeps the whole name.
        file->setFileProperties("", name.substr(name.rfind('/') + 1), type);
        file->setTextEncoding(TextEncoding::UTF8);
        // Runs before the file is stored, so that what it sets is stored too.
        if (configure)
            configure(*file);
        file->storeToDataBase();
        state.addTopologyEntity(*file);
        state.addDataEntity(*file, data);
        return file;
    }

    /// "Scripts" and "Tables" map names to texts; "Values" makes containers with the double "Value", the integers
    /// "Count" (0) and "Steps" (1, from 1 to 100) and the selection "Shape" of the options "Round" and "Square";
    /// "Manifests" map names to manifest texts. Returns the IDs by name, and a manifest's manifest ID under its name followed by " manifest ID".
    std::string store(JsonDocument& request)
    {
        // Collects every entity made below, so that the model gets them all in one change at the
        // end.
        NewModelStateInfo state;
        JsonDocument ids;
        std::map<std::string, std::string> scripts, tables, manifests;
        std::map<std::string, double> values;
        // Keys that are absent leave their maps empty, and the loops over them then do nothing.
        json::Reader reader(request);
        reader.readIfPresent("Scripts", scripts);
        reader.readIfPresent("Tables", tables);
        reader.readIfPresent("Values", values);
        reader.readIfPresent("Manifests", manifests);
        // The IDs of all kinds go into one flat object under the entity's name, so a name should
        // be used once per request, whatever the kind.
        for (const auto& [name, text] : scripts)
            ids.add(name, storeFile<EntityFileText>(name, text, "py", state)->getEntityID());
        for (const auto& [name, text] : tables)
            ids.add(name, storeFile<EntityFileCSV>(name, text, "csv", state, [](EntityFileCSV& table) {
                              // The texts in "Tables" are therefore to be written with commas
                              // between the columns.
                              table.setColumnDelimiter(",");
                          })->getEntityID());
        for (const auto& [name, value] : values) {
            EntityContainer entity(EntityBase::createEntityUID());
            entity.setName(name);
            EntityPropertiesDouble::createProperty("General", "Value", value, "", entity.getProperties());
            EntityPropertiesInteger::createProperty("General", "Count", 0, "", entity.getProperties());
            EntityPropertiesInteger::createProperty("General", "Steps", 1, 1, 100, "", entity.getProperties());
            EntityPropertiesSelection::createProperty("General", "Shape", {"Round", "Square"}, "Round", "",
                                                      entity.getProperties());
            entity.storeToDataBase();
            state.addTopologyEntity(entity);
            ids.add(name, entity.getEntityID());
        }
        // Each selection is [table name, top row, left column, bottom row, right column], counted as the user does,
        // with a header in the first row.
        if (json::exists(request, "Selections")) {
            // Comes after the loop over the tables because a selection needs its table's ID.
            for (const auto& member : json::getObject(request, "Selections")) {
                const JsonValue& wish = member.value;
                EntityTableSelectedRanges selection(EntityBase::createEntityUID());
                selection.setName(member.name.GetString());
                selection.createProperties("Scripts", 0, "", 0, "string");
                const std::string table = wish[0].GetString();
                // The ID is looked up among those gathered so far, so the table has to be stored
                // by the same request and named exactly as it is there.
                selection.setTableProperties(table, json::getUInt64(ids, table),
                                             TableCfg::toString(TableCfg::TableHeaderMode::FirstRow));
                selection.setRange(TableRange(wish[1].GetInt(), wish[2].GetInt(), wish[3].GetInt(), wish[4].GetInt()));
                selection.storeToDataBase();
                state.addTopologyEntity(selection);
                ids.add(member.name.GetString(), selection.getEntityID());
            }
        }
        for (const auto& [name, text] : manifests) {
            EntityPythonManifest manifest(EntityBase::createEntityUID());
            manifest.setName(name);
            manifest.setText(text);
            manifest.storeToDataBase();
            state.addTopologyEntity(manifest);
            ids.add(name, manifest.getEntityID());
            // The manifest ID is a value apart from the entity ID, and a test may need either, so
            // both are returned. A manifest "M" gives the keys "M" and "M manifest ID".
            ids.add(name + " manifest ID", manifest.getManifestID());
        }
        ModelServiceAPI::addEntitiesToModel(state, "stored for scripts", false, true, false);
        return ids.toJson();
    }

    /// "Scripts" with "Parameters" (names of calling entities), perhaps "Ports" (name to [data, metadata]) and
    /// "Manifest": one order, as a pipeline block sends it. The reply is the runner's, with the returned port data.
    std::string run(JsonDocument& request)
    {
        // The script service is found by name among the connected ones, so it has to be in the
        // session before this action; otherwise the reply is a failure and nothing is sent.
        const ServiceBase* host = getConnectedServiceByName(PythonServiceInterface::serviceName);
        if (!host)
            return ReturnMessage::toJson(ReturnMessage::Failed, "no script host in the session");
        PythonServiceInterface order(host->getServiceURL());
        const std::list<std::string> scripts = json::getStringList(request, "Scripts");
        // Scripts are added in the order of the list. Each gets its own caller, "Blocks/" and the
        // script's name, but the same values, since these come from the one request.
        for (const std::string& script : scripts)
            order.addScriptWithParameter(script, "", makeParameter("Blocks/" + script, request));
        JsonDocument ports(rapidjson::kObjectType);
        if (json::exists(request, "Ports")) {
            for (const auto& member : json::getObject(request, "Ports")) {
                const std::string name = member.name.GetString();
                // The pointers lead into the request, which outlives the order. Each port needs a
                // list of two entries, the data first and the metadata second.
                order.addPortData(name, &member.value[0], &member.value[1]);
            }
        }
        if (json::exists(request, "Manifest"))
            order.addManifestUID(json::getUInt64(request, "Manifest"));
        // This call sends the order; everything before it only gathers its content.
        return order.sendExecutionOrder().toJson();
    }

    /// "Generic" maps names to lists of integers, numbers and texts; "Comparisons" lists [name, comparator, value].
    static PythonParameter makeParameter(const std::string& caller, const JsonDocument& request)
    {
        if (json::exists(request, "Generic")) {
            PyhonParameterBuilderGeneric::ValuesByName values;
            for (const auto& member : json::getObject(request, "Generic"))
                for (const JsonValue& value : member.value.GetArray())
                    values[member.name.GetString()].push_back(value.IsString()
                                                                  ? Variable(std::string(value.GetString()))
                                                              : value.IsInt64() ? Variable(value.GetInt64())
                                                                                : Variable(value.GetDouble()));
            return PyhonParameterBuilderGeneric::create(caller, values);
        }
        if (json::exists(request, "Comparisons")) {
            PyhonParameterBuilderValueComparisons::Comparisons comparisons;
            // All three parts are read as texts, so a number to compare with has to be quoted, as
            // in ["Width", "<", "5"].
            for (const JsonValue& entry : json::getArray(request, "Comparisons"))
                comparisons.emplace_back(entry[0].GetString(), entry[1].GetString(), entry[2].GetString(), "string",
                                         "");
            return PyhonParameterBuilderValueComparisons::create(caller, comparisons);
        }
        PythonParameter parameter;
        parameter.setCallingEntity(caller);
        return parameter;
    }

    /// The current range of the selection "Name": [top row, left column, bottom row, right column].
    std::string range(JsonDocument& request)
    {
        // The selection is found by its name in the model and loaded from there, so the reply
        // shows the stored range and not the one that store was given.
        EntityInformation information;
        ModelServiceAPI::getEntityInformation(json::getString(request, "Name"), information);
        const auto selection = EntityAPI::require<EntityTableSelectedRanges>(information);
        const TableRange range = selection->getSelectedRange();
        return JsonDocument::of(std::vector<int>{range.getTopRow(), range.getLeftColumn(), range.getBottomRow(),
                                                 range.getRightColumn()})
            .toJson();
    }
};

} // namespace scriptProbe

// Makes the probe a service library of its own, which a session can load beside the script service
// it talks to.
BV_DEFINE_FOUNDATION_EXPORTS(scriptProbe::Application)
