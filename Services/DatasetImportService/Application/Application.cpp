#include "DatasetImportService/Application/Application.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"
#include "BVGui/Dialogs/OnePropertyDialogCfg.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Types/LockType.h"
#include "BVGuiAPI/Requests/Frontend.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <limits>
#include <thread>

namespace bv::datasetImport {

namespace {

constexpr char serviceName[] = "DatasetImportService";
constexpr char page[] = "Import Parameterized Data";
constexpr char dataImportGroup[] = "Data Import";
constexpr char classificationGroup[] = "Table Selection Classification";

constexpr char buttonPressed[] = "Button.Pressed";
constexpr char importTouchstoneData[] = "importTouchstoneData";
constexpr char setNumberOfPorts[] = "SetNumberOfPorts";

std::string describe(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an error of unknown kind";
    }
}

} // namespace

Application& Application::instance()
{
    // Detached actions may still run while the process ends, so the application is never destroyed.
    static Application* const application = new Application;
    return *application;
}

Application::Application()
    : ApplicationBase(serviceName, serviceName, std::make_unique<AbstractUiNotifier>(),
                      std::make_unique<AbstractModelNotifier>())
{}

void Application::uiConnected(components::UiComponent* ui)
{
    enableMessageQueuing(serviceNames::Ui, true);
    m_touchstoneHandler.setUIComponent(ui);
    ui->addMenuPage(page);
    ui->addMenuGroup(page, dataImportGroup);
    ui->addMenuGroup(page, classificationGroup);
    m_importTouchstoneButton =
        ToolBarButtonCfg(page, dataImportGroup, "Import Touchstone", "Default/regional-indicator-symbol-letter-s");
    m_importTouchstoneButton.setButtonLockFlags(LockType::ModelWrite);
    ui->addMenuButton(m_importTouchstoneButton);
    enableMessageQueuing(serviceNames::Ui, false);
}

void Application::modelConnected(components::ModelComponent* model) { m_touchstoneHandler.setModelComponent(model); }

std::string Application::processAction(const std::string& action, JsonDocument& document)
{
    std::thread(&Application::processActionDetached, this, action, std::move(document)).detach();
    return "OK";
}

void Application::processActionDetached(const std::string& action, JsonDocument document)
{
    const std::lock_guard lock(m_actionMutex);
    try {
        dispatch(action, document);
    } catch (const std::runtime_error& error) {
        showFailure(action, error.what());
    } catch (...) {
        // A file name such as "filter.txt" raises std::invalid_argument; no failure may end the service.
        showFailure(action, describe(std::current_exception()));
    }
}

void Application::showFailure(const std::string& action, const std::string& text) const
{
    BV_USER_LOG_AS("Application::ProcessActionDetached", ::bv::ERROR_LOG, "Failed to execute action " + action + ": " + text);
    if (components::UiComponent* ui = getUiComponent())
        ui->displayMessage("Failed to execute action " + action + " due to runtime error: " + text + "\n");
}

void Application::dispatch(const std::string& action, const JsonDocument& document)
{
    if (action == buttonPressed)
        pressButton(json::getString(document, keys::ui::Name, std::string()));
    else if (action == importTouchstoneData)
        receiveTouchstoneFile(document);
    else if (action == setNumberOfPorts)
        importTouchstoneFile(document);
}

void Application::pressButton(const std::string& name)
{
    if (name == m_importTouchstoneButton.getFullPath() && !name.empty())
        requestTouchstoneFile();
    else
        BV_USER_LOG_AS("Application::ProcessActionDetached", ::bv::WARNING_LOG, "ERROR: Unknown action");
}

void Application::requestTouchstoneFile()
{
    if (!Frontend::requestFileForReading(importTouchstoneData, "Import Touchstone File", "Touchstone files (*.s*p)",
                                         true, false))
        throw std::runtime_error("The desktop client cannot be asked for a file.");
}

void Application::receiveTouchstoneFile(const JsonDocument& document)
{
    using DataStorageAPI::DocumentAPI;
    const std::string fileName = json::getString(document, keys::ui::FileName);
    const GridFSFileInfo upload(json::getObject(document, keys::ui::FileContent));
    // Only the client of this session uploads into the project's own bucket; no other bucket is read or emptied.
    if (upload.getCollectionName().empty() || upload.getCollectionName() != getCollectionName())
        throw std::runtime_error("The uploaded file does not lie in the store of this project.");

    const bson::Value id = bson::ObjectId(upload.getDocumentId());
    const std::vector<uint8_t> bytes =
        DocumentAPI::GetDocumentUsingGridFs(id, upload.getCollectionName(), DataStorageAPI::c_projectsDatabase);
    DocumentAPI::DeleteGridFSData(id, upload.getCollectionName(), DataStorageAPI::c_projectsDatabase);

    const int32_t proposedPorts = TouchstoneToResultdata::getNumberOfPorts(fileName);
    m_touchstoneHandler.setFile(fileName, std::string(bytes.begin(), bytes.end()), upload.getUncompressedSize());

    auto ports = std::make_unique<PropertyInt>("Number of Ports:", proposedPorts, 2, std::numeric_limits<int>::max(),
                                               PropertyBase::AllowCustomValues);
    OnePropertyDialogCfg dialog(std::move(ports));
    dialog.setTitle("Select the number of ports");
    dialog.setName("Select the number of ports");

    JsonDocument request;
    request.add(keys::Action, "UI.OnePropertyDialog");
    request.getWriter().addMembersOf(getBasicServiceInformation());
    request.add(keys::ui::CallbackAction, setNumberOfPorts).add(keys::ui::Config, dialog);
    if (components::UiComponent* ui = getUiComponent())
        ui->sendMessage(request);
}

void Application::importTouchstoneFile(const JsonDocument& document)
{
    const int32_t ports = json::getInt(document, "Value", 0);
    const UILockWrapper lock(getUiComponent(), LockType::ModelWrite);
    m_touchstoneHandler.importTouchstoneFile(ports, *this);
}

} // namespace bv::datasetImport
