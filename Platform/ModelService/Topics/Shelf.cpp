#include "ModelService/Topics/Shelf.h"

#include "ModelService/Topics/Properties.h"
#include "ModelService/Topics/Selection.h"
#include "ModelService/Topics/ToolBar.h"

#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Shelf.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Sending/Send.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/Library/EntityBlockLibraryInterface.h"
#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/Library/LibraryElementRequest.h"
#include "BVModelEntities/Library/LibraryElementSelectionCfg.h"
#include "BVModelEntities/Library/LibraryEntityInterface.h"
#include "BVModelEntities/Library/UserLibraryElement.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace bv::modelService {

namespace {

constexpr char shelfIsAbsent[] = "The library cannot be reached.";

/// Tells the netlist whether a circuit model is a ".MODEL" or a ".SUBCKT".
void addModelType(const LibraryElement& element, EntityBase& entity)
{
    constexpr char key[] = "ModelType";
    const std::string type =
        element.hasAdditionalInfo(key) ? element.getAdditionalInfoValue(key) : element.getMetaDataValue(key);
    if (!type.empty())
        PropertyDefiner(entity.getProperties(), "Library Info").addString(key, type).setReadOnly(true);
}

} // namespace

Shelf::Shelf(Model& model) : Topic(model)
{
    model.onService(actions::shelf::ElementChosen, this, &Shelf::takeChoice);
    model.onService(actions::shelf::ChoiceCancelled, this, &Shelf::dropChoice);
    model.topic<ToolBar>().add({"Library", "Add to Library", "AddToLibrary",
                                "Offer the selected text file to the library as an element of your own.",
                                [this] { addToLibrary(); }, "", [this] { return selectedTextFile() != nullptr; }});
}

std::string Shelf::userCollectionFor(const std::string& fileName, const std::string& text)
{
    const std::string extension = std::filesystem::path(fileName).extension().string();
    std::string start = text.substr(0, 4096);
    std::ranges::transform(start, start.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (extension == ".py")
        return "PythonScripts_User";
    if (extension == ".lib" || extension == ".cir" || extension == ".mod" ||
        start.find(".MODEL") != std::string::npos || start.find(".SUBCKT") != std::string::npos)
        return "CircuitData_User";
    return "PythonEnvironments_User";
}

EntityFileText* Shelf::selectedTextFile() const
{
    const Entities selected = m_model.topic<Selection>().get();
    return selected.size() == 1 ? dynamic_cast<EntityFileText*>(selected.front()) : nullptr;
}

void Shelf::addToLibrary()
{
    EntityFileText* const file = selectedTextFile();
    if (!file)
        throw Refusal("Select one text file to add it to the library.");
    const components::UiComponent* const ui = m_model.application().getUiComponent();
    UserLibraryElement element;
    std::string name = file->getName().substr(file->getName().rfind('/') + 1);
    element.setName(name);
    element.setFileName(file->getFileName());
    element.setData(file->getText());
    element.setCollectionName(userCollectionFor(file->getFileName(), element.getData()));
    element.addMetaData("Description", "Added from the project " + m_model.application().getProjectName());

    // The shelf takes the owner from the login, and answers in the client's output.
    JsonDocument request = makeRequest(actions::shelf::AddUserElements);
    request.add(keys::shelf::Config, std::vector<UserLibraryElement>{element})
        .add(keys::login::DatabaseUsername, m_model.application().getDataBaseUserName())
        .add(keys::login::DatabasePassword, m_model.application().getDataBaseUserPassword())
        .add(keys::hub::DatabaseUrl, m_model.application().getDataBaseURL())
        .add(keys::service::Url, ui ? ui->getServiceURL() : std::string());
    m_model.afterwards([url = m_model.application().getSFSUrl(), message = request.toJson()] {
        std::string reply;
        if (url.empty() || !msg::send({}, url, MessageType::Execute, message, reply, msg::NoticeTimeout))
            throw Refusal(shelfIsAbsent);
    });
}

JsonDocument Shelf::createShelfRequest(const char* action, const Serializable& config) const
{
    const ApplicationBase& application = m_model.application();
    JsonDocument request = makeRequest(action);
    request.add(keys::shelf::Config, config)
        .add(keys::login::DatabaseUsername, application.getDataBaseUserName())
        .add(keys::login::DatabasePassword, application.getDataBaseUserPassword())
        .add(keys::hub::DatabaseUrl, application.getDataBaseURL());
    return request;
}

void Shelf::offerElements(const LibraryElementSelectionCfg& selection)
{
    const ApplicationBase& application = m_model.application();
    const components::UiComponent* const ui = application.getUiComponent();
    if (!ui || m_model.client().isMuted)
        return;

    JsonDocument request = createShelfRequest(actions::shelf::CreateConfig, selection);
    request.add(keys::ui::SenderUrl, application.getServiceURL()).add(keys::service::Url, ui->getServiceURL());
    m_openDialogs.push_back({selection.getRequestingEntityID(), selection.getPropertyName(),
                             selection.getCollectionName(), selection.getEntityType(), selection.getNewEntityFolder()});
    m_model.afterwards([url = application.getSFSUrl(), message = request.toJson()] {
        std::string reply;
        if (url.empty() || !msg::send({}, url, MessageType::Execute, message, reply, msg::NoticeTimeout))
            throw Refusal(shelfIsAbsent);
    });
}

std::string Shelf::fetchElement(const LibraryElementRequest& request) const
{
    const std::string url = m_model.application().getSFSUrl();
    const std::string message = createShelfRequest(actions::shelf::RequestElement, request).toJson();
    std::string reply;
    if (url.empty() || !msg::send({}, url, MessageType::Execute, message, reply, msg::NoticeTimeout))
        return ReturnMessage::toJson(ReturnMessage::Failed, shelfIsAbsent);
    return reply;
}

void Shelf::closeDialog(const LibraryElement& answer)
{
    const OpenDialog answered{answer.getRequestingEntityID(), answer.getPropertyName(), answer.getCollectionName(),
                              answer.getEntityType(), answer.getNewEntityFolder()};
    const auto open = std::ranges::find(m_openDialogs, answered);
    if (open == m_openDialogs.end())
        throw Refusal("The model has asked for no such choice from the library.");
    m_openDialogs.erase(open);
}

void Shelf::takeChoice(const Request& request)
{
    const auto chosen = request.record<LibraryElement>(keys::shelf::Config);
    closeDialog(chosen);
    EntityBase& requester = m_model.tree().require(chosen.getRequestingEntityID());

    // Each property is set once, so elements that need each other come to an end.
    std::set<std::string> assigned;
    for (std::list<LibraryElement> pending{chosen}; !pending.empty(); pending.pop_front()) {
        if (assigned.insert(pending.front().getPropertyName()).second)
            pending.splice(pending.end(), assign(pending.front(), requester));
    }

    auto& properties = m_model.topic<Properties>();
    properties.refreshGrid();
    properties.announce({requester.getEntityID()}, false, "Loaded " + chosen.getName() + " from the library");
}

void Shelf::dropChoice(const Request& request)
{
    closeDialog(request.record<LibraryElement>(keys::shelf::Config));
}

std::list<LibraryElement> Shelf::assign(const LibraryElement& element, EntityBase& requester)
{
    auto& choice = requester.getProperties().require<EntityPropertiesEntityList>(element.getPropertyName());
    EntityBase& entity = findOrCreateEntity(element);

    // The requester reads the entity from the database.
    m_model.store();
    choice.setValueName(entity.getName());
    choice.setValueID(entity.getEntityID());
    requester.setModified();
    requester.updateFromProperties();

    // What entities with a model state store is in the model already.
    NewModelStateInfo stored;
    auto* const user = dynamic_cast<EntityBlockLibraryInterface*>(&requester);
    return user ? user->libraryElementWasSet(element, &entity, stored) : std::list<LibraryElement>();
}

EntityBase& Shelf::findOrCreateEntity(const LibraryElement& element)
{
    std::unique_ptr<EntityBase> entity = EntityFactory::instance().create(element.getEntityType());
    auto* const content = dynamic_cast<LibraryEntityInterface*>(entity.get());
    if (!content || element.getName().empty() || element.getNewEntityFolder().empty())
        throw std::invalid_argument("No entity can be made of the library element \"" + element.getName() + '"');

    EntityTree& tree = m_model.tree();
    std::string shortName = element.getName();
    std::ranges::replace(shortName, '/', '_');
    const std::string stem = element.getNewEntityFolder() + '/' + shortName;
    std::string name = stem;
    for (int number = 1; EntityBase* existing = tree.find(name); name = stem + '_' + std::to_string(number++)) {
        auto* const candidate = dynamic_cast<LibraryEntityInterface*>(existing);
        if (candidate && existing->getClassName() == element.getEntityType() &&
            candidate->checkIfLibraryElementContentMatches(element))
            return *existing;
    }

    entity->setEntityID(EntityBase::createEntityUID());
    entity->setName(name);
    entity->setObserver(&m_model);
    entity->setModelState(&m_model.state());
    NewModelStateInfo stored;
    content->setLibraryElement(element, stored);
    content->setLibraryElementID(element.getLibraryElementID(), entity.get());
    addModelType(element, *entity);
    return tree.place(std::move(entity));
}

} // namespace bv::modelService
