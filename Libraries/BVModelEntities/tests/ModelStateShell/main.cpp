// Usage: ModelStateShell ADDRESS USER PASSWORD COLLECTION
// Reads one JSON array [command, arguments...] from each line, and answers it with "= " and a JSON value.

#include "BVCore/Json/Json.h"
#include "BVModelEntities/General/EntityGraphicsScene.h"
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

JsonDocument storeScene(ModelState& state, UID id)
{
    EntityGraphicsScene scene(id, nullptr, nullptr, &state);
    scene.setName("Circuits/Filter");
    scene.setSceneFlags(EntityGraphicsScene::Circuit);
    scene.registerCallbacks(EntityBase::ownerCallbacks, "Owner");
    scene.storeToDataBase();
    return JsonDocument::of(scene.getEntityStorageVersion());
}

JsonDocument execute(ModelState& state, const JsonDocument& line)
{
    const std::string command = json::getString(line, 0);
    const auto number = [&line](int index) { return json::getUInt64(line, index); };
    const auto text = [&line](int index) { return json::getString(line, index); };

    if (command == "open")
        return JsonDocument::of(state.openProject(text(1)));
    if (command == "load")
        return JsonDocument::of(state.loadModelState(text(1), json::getBool(line, 2)));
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

    if (command == "store") {
        state.storeEntity(number(1), number(2), number(3), static_cast<ModelState::tEntityType>(number(4)));
    } else if (command == "fill") {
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
    if (argc != 5)
        return 2;
    ModelState state(2, 2);
    DataBase& dataBase = DataBase::instance();
    dataBase.setUserCredentials(argv[2], argv[3]);
    dataBase.setCollectionName(argv[4]);
    if (!dataBase.initializeConnection(argv[1]))
        return 1;
    dataBase.createIndexIfNecessary();

    for (std::string text; std::getline(std::cin, text);) {
        JsonDocument line;
        line.fromJson(text);
        const std::string answer = execute(state, line).toJson();
        std::cout << "\n= " << answer << std::endl;
    }
}
