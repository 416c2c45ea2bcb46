// Usage: ModelStateShell ADDRESS USER PASSWORD COLLECTION
// Reads one JSON array [command, arguments...] from each line, and answers it with "= " and a JSON value.

#include "../SampleCampaign.h"
#include "BVCore/Json/Json.h"
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVModelEntities/Files/EntityFileCSV.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/General/EntityGraphicsScene.h"
#include "BVModelEntities/Metadata/EntityMetadataCampaign.h"
#include "BVModelEntities/Metadata/EntityMetadataSeries.h"
#include "BVModelEntities/Metadata/MetadataEntityInterface.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVModelEntities/Storage/DataBase.h"

#include <iostream>

using namespace bv;

namespace {

JsonDocument describe(const ModelState& state)
{
    JsonDocument information;
    state.getDebugInformation(information, information.GetAllocator());
    return information;
}

// Stores a scene under the caller's ID and answers with the version that storing assigned, which
// is why the version is read last.
JsonDocument storeScene(ModelState& state, UID id)
{
    EntityGraphicsScene scene(id, nullptr, nullptr, &state);
    scene.setName("Circuits/Filter");
    scene.setSceneFlags(EntityGraphicsScene::Circuit);
    scene.registerCallbacks(EntityBase::ownerCallbacks, "Owner");
    scene.storeToDataBase();
    return JsonDocument::of(scene.getEntityStorageVersion());
}

void useUidGenerator()
{
    // EntityBase is given a pointer, so the generator has to outlive this call. Being static, it
    // is also built once and keeps its state over repeated calls.
    static UniqueUIDGenerator generator(3, 3);
    EntityBase::setUidGenerator(&generator);
}

using Rows = std::vector<std::vector<std::string>>;

/// A stored CSV file in UTF-8 whose cells are separated by the delimiter.
std::unique_ptr<EntityFileCSV> storeCsvFile(ModelState& state, const std::string& text, const std::string& delimiter)
{
    useUidGenerator();
    EntityBinaryData data(EntityBase::createEntityUID(), nullptr, nullptr, &state);
    data.setData(text.data(), text.size());
    // The data is stored before the file entity receives it, so that the file refers to something
    // already in the database.
    data.storeToDataBase();

    auto file = std::make_unique<EntityFileCSV>(EntityBase::createEntityUID(), nullptr, nullptr, &state);
    file->setName("Files/Table");
    file->setFileProperties("", "Table.csv", "csv");
    file->setDataEntity(data);
    file->setTextEncoding(TextEncoding::UTF8);
    file->setColumnDelimiter(delimiter);
    file->storeToDataBase();
    return file;
}

// Reads every cell as a string into a full rectangle: a table of 2 rows and 3 columns gives two
// lists of three strings, and one without rows gives an empty list.
Rows getRows(EntityFileCSV& file)
{
    const GenericDataStructMatrix table = file.getTable();
    Rows rows(table.getNumberOfRows());
    for (uint32_t row = 0; row < rows.size(); ++row) {
        for (uint32_t column = 0; column < table.getNumberOfColumns(); ++column)
            rows[row].push_back(table.getValue({row, column}).getString());
    }
    return rows;
}

/// The cells of the text, split as the file entity splits them.
JsonDocument readCsv(ModelState& state, const std::string& text, const std::string& delimiter)
{
    return JsonDocument::of(getRows(*storeCsvFile(state, text, delimiter)));
}

/// The text that the file entity stores for the rows, and the cells of the file read back from the database.
JsonDocument writeCsv(ModelState& state, const Rows& rows, const std::string& delimiter)
{
    std::unique_ptr<EntityFileCSV> file = storeCsvFile(state, {}, delimiter);
    // The first row sets the number of columns, so the rows must be equally long:
    // [["a","b"],["c","d"]] makes a 2 by 2 table. An empty list of rows throws std::out_of_range
    // at at(0).
    GenericDataStructMatrix table(static_cast<uint32_t>(rows.size()), static_cast<uint32_t>(rows.at(0).size()));
    for (uint32_t row = 0; row < rows.size(); ++row) {
        for (uint32_t column = 0; column < rows[row].size(); ++column)
            table.setValue({row, column}, rows[row][column]);
    }
    file->setTable(table);

    EntityMap loaded;
    // The version is asked for after setTable, so the reload reads what that call left in the
    // database and not the empty file from storeCsvFile.
    const auto reloaded = entityCast<EntityFileCSV>(
        file->readEntityFromEntityIDAndVersion(nullptr, file->getEntityID(), file->getEntityStorageVersion(), loaded));
    JsonDocument result(rapidjson::kArrayType);
    result.PushBack(json::makeValue(file->getText(), result.GetAllocator()), result.GetAllocator());
    result.PushBack(json::makeValue(getRows(*reloaded), result.GetAllocator()), result.GetAllocator());
    return result;
}

/// The campaign's series and overviews as JSON text, followed by its free metadata as JSON text.
JsonDocument describeCampaign(const MetadataCampaign& campaign)
{
    // Both parts are strings that hold JSON, not nested objects, so the receiver has to parse them
    // a second time.
    return JsonDocument::of(std::vector<std::string>{campaign.toJson(), campaign.getMetadata().toJson()});
}

/// The sample campaign with both its series, as the pairs of ID and version of the stored entities.
JsonDocument storeCampaign()
{
    useUidGenerator();
    const MetadataCampaign campaign = test::createSampleCampaign();
    const NewModelStateInfo stored = MetadataEntityInterface().storeCampaign(
        campaign, {&campaign.getSeriesMetadata().front(), &campaign.getSeriesMetadata().back()}, false);

    JsonDocument entities(rapidjson::kArrayType);
    auto version = stored.getTopologyEntityVersions().begin();
    for (const UID id : stored.getTopologyEntityIDs()) {
        JsonValue entity(rapidjson::kArrayType);
        // Each pair has the form that readCampaign expects, ID first, and the campaign's pair
        // comes before those of the series.
        entity.PushBack(id, entities.GetAllocator()).PushBack(*version++, entities.GetAllocator());
        entities.PushBack(entity, entities.GetAllocator());
    }
    return entities;
}

/// The campaign that the first of the entities and its series give.
JsonDocument readCampaign(const ConstJsonArray& entities)
{
    // Owns the entities, while the list of series holds bare pointers to them, so it must stay
    // alive until createCampaign has returned.
    std::vector<std::unique_ptr<EntityBase>> read;
    for (const JsonValue& entity : entities) {
        EntityMap loaded;
        read.push_back(EntityMetadataCampaign().readEntityFromEntityIDAndVersion(nullptr, entity[0].GetUint64(),
                                                                                 entity[1].GetUint64(), loaded));
    }
    std::list<EntityMetadataSeries*> series;
    // The first pair has to be the campaign and all later ones series, otherwise the dynamic_cast
    // to a reference throws std::bad_cast. A campaign without series gives an empty list.
    for (auto entity = std::next(read.begin()); entity != read.end(); ++entity)
        series.push_back(&dynamic_cast<EntityMetadataSeries&>(**entity));
    const MetadataCampaign campaign =
        MetadataEntityInterface().createCampaign(&dynamic_cast<EntityMetadataCampaign&>(*read.at(0)), series);
    return describeCampaign(campaign);
}

// Runs one command. Commands with a result return it at once, the others share the final answer
// true. Exceptions, such as the one for an unknown command, are not caught in main and end the
// process.
JsonDocument execute(ModelState& state, const JsonDocument& line)
{
    const std::string command = json::getString(line, 0);
    // Arguments are read when asked for, with index 0 being the command itself, so a line needs
    // just the arguments that its command uses.
    const auto number = [&line](int index) { return json::getUInt64(line, index); };
    const auto text = [&line](int index) { return json::getString(line, index); };

    if (command == "open")
        return JsonDocument::of(state.openProject(text(1)));
    if (command == "load")
        return JsonDocument::of(state.loadModelState(text(1), json::getBool(line, 2)));
    // The first true saves a version even if nothing has changed.
    if (command == "save")
        return JsonDocument::of(state.saveModelState(true, false, "Saved"));
    if (command == "undo")
        return JsonDocument::of(state.undoLastOperation());
    if (command == "redo")
        return JsonDocument::of(state.redoNextOperation());
    if (command == "version")
        return JsonDocument::of(state.getModelStateVersion());
    if (command == "count")
        return JsonDocument::of(state.getEntities().size());
    if (command == "describe")
        return describe(state);
    if (command == "scene")
        return storeScene(state, number(1));
    if (command == "campaign")
        return storeCampaign();
    if (command == "readcampaign")
        return readCampaign(json::getArray(line, 1));
    if (command == "readcsv")
        return readCsv(state, text(1), text(2));
    if (command == "writecsv")
        return writeCsv(state, json::get<Rows>(line, 1), text(2));
    if (command == "samplecampaign")
        return describeCampaign(test::createSampleCampaign());

    if (command == "store") {
        state.storeEntity(number(1), number(2), number(3), static_cast<ModelState::tEntityType>(number(4)));
    } else if (command == "fill") {
        // IDs start at 1 and serve as the third argument too: ["fill", 3] stores the entities 1, 2
        // and 3, and 0 stores none.
        for (UID id = 1; id <= number(1); ++id)
            state.storeEntity(id, 0, id, ModelStateEntity::TOPOLOGY);
    } else if (command == "change") {
        state.modifyEntityVersion(number(1), number(2));
    } else if (command == "move") {
        state.modifyEntityParent(number(1), number(2));
    } else if (command == "remove") {
        state.removeEntity(number(1), true);
    } else if (command == "upgrade") {
        state.checkAndUpgradeDataBaseSchema();
    } else {
        throw std::invalid_argument("Unknown command " + command);
    }
    return JsonDocument::of(true);
}

} // namespace

int main(int argc, char* argv[])
{
    // The program name counts as the first of the five. Exit code 2 stands for a wrong call, 1 for
    // a failed connection.
    if (argc != 5)
        return 2;
    ModelState state(2, 2);
    DataBase& dataBase = DataBase::instance();
    dataBase.setUserCredentials(argv[2], argv[3]);
    dataBase.setCollectionName(argv[4]);
    if (!dataBase.initializeConnection(argv[1]))
        return 1;
    dataBase.createIndexIfNecessary();

    // One state serves all lines until the input ends, so each command builds on those before it.
    for (std::string text; std::getline(std::cin, text);) {
        JsonDocument line;
        line.fromJson(text);
        const std::string answer = execute(state, line).toJson();
        // The leading line break starts the answer on a line of its own even after unfinished
        // output, and std::endl flushes it for a caller that waits on a pipe.
        std::cout << "\n= " << answer << std::endl;
    }
}
