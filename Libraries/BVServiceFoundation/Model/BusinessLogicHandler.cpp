#include "BVServiceFoundation/Model/BusinessLogicHandler.h"

#include "BVModelAPI/ModelServiceAPI.h"

#include <stdexcept>
#include <unordered_set>

void BusinessLogicHandler::setUIComponent(bv::components::UiComponent* ui)
{
    m_uiComponent = ui;
    UIComponentWasSet();
}

void BusinessLogicHandler::setModelComponent(bv::components::ModelComponent* model)
{
    m_modelComponent = model;
    ModelComponentWasSet();
}

std::string BusinessLogicHandler::createNewUniqueTopologyName(const std::string& folder, const std::string& name,
                                                              int startNumber, bool alwaysNumbered)
{
    return createNewUniqueTopologyNames(folder, name, 1, startNumber, alwaysNumbered).front();
}

std::vector<std::string> BusinessLogicHandler::createNewUniqueTopologyNames(const std::string& folder,
                                                                            const std::string& name, uint64_t count,
                                                                            int startNumber, bool alwaysNumbered)
{
    // A name that is only guessed to be free would replace the entity that has it.
    std::optional<std::list<std::string>> content = bv::ModelServiceAPI::tryGetListOfFolderItems(folder, false);
    if (!content)
        throw std::runtime_error("Cannot name a new entity: the model did not list the folder \"" + folder + '"');
    return createNewUniqueTopologyNames(*content, folder, name, count, startNumber, alwaysNumbered);
}

std::vector<std::string> BusinessLogicHandler::createNewUniqueTopologyNames(std::list<std::string>& folderContent,
                                                                            const std::string& folder,
                                                                            const std::string& name, uint64_t count,
                                                                            int startNumber, bool alwaysNumbered)
{
    const std::unordered_set<std::string_view> taken(folderContent.begin(), folderContent.end());
    const std::string plain = folder + '/' + name;

    std::vector<std::string> names;
    if (count > 0 && !alwaysNumbered && !taken.contains(plain))
        names.push_back(plain);
    for (int64_t number = startNumber; names.size() < count; ++number) {
        if (std::string numbered = plain + '_' + std::to_string(number); !taken.contains(numbered))
            names.push_back(std::move(numbered));
    }
    folderContent.insert(folderContent.end(), names.begin(), names.end());
    return names;
}
