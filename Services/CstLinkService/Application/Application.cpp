/*
 * Sorts the tool actions of the CST link to their importers and ties the link's information to
 * uploads and commits. The base class gets the link's names and texts from the constructor, and
 * its hooks are filled in here. completeUpload and prepareCommit share m_information: the first
 * reads it afresh, the second writes it back together with the shapes to delete.
 */
#include "CstLinkService/Application/Application.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ToolLinks.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVServiceFoundation/Model/ModelComponent.h"

namespace bv::cstLink {

namespace {

namespace links = actions::toolLinks;
namespace linkKeys = keys::toolLinks;

class ModelNotifier : public AbstractModelNotifier {};
class UiNotifier : public AbstractUiNotifier {};

} // namespace

Application& Application::instance()
{
    static Application application;
    return application;
}

Application::Application()
    : LinkApplication({.prefix = links::Cst,
                       .serviceName = "CstLinkService",
                       .page = "CST Studio Suite Project",
                       .setFileAction = links::SetCstFile,
                       .toolName = "a Studio Suite",
                       .commitDescription = "Studio Suite project uploaded",
                       .iconPrefix = "Cst"},
                      std::make_unique<UiNotifier>(), std::make_unique<ModelNotifier>())
{
    m_information.reset(*this);
}

// An empty string tells the caller that the action was handled, nullopt that it is none of this
// tool's.
std::optional<std::string> Application::processToolAction(const std::string& action, JsonDocument& document)
{
    // Read on demand, as the 1D results and the triangles take the whole document instead.
    const auto content = [&document] { return json::getString(document, linkKeys::FileContent); };
    if (action == actionName(links::UnitsInformation))
        importUnits(content());
    else if (action == actionName(links::MaterialsInformation))
        importMaterials(content());
    else if (action == actionName(links::ParametersInformation))
        importParameters(content());
    else if (action == actionName(links::HistoryInformation))
        importHistory(content());
    else if (action == actionName(links::ShapesInformation))
        importShapesInformation(content());
    else if (action == actionName(links::Result1D))
        importResult1D(document);
    else if (action == actionName(links::ShapesTriangles))
        importShapesTriangles(document);
    else if (action == actionName(links::HarnessData))
        importHarnessData(content(), json::getString(document, linkKeys::FileHash));
    else
        return std::nullopt;
    return std::string();
}

void Application::completeUpload(JsonDocument& upload)
{
    // The reset comes before the read, so that the ID and version added to the upload belong to
    // the information just read.
    m_information.reset(*this);
    m_information.readInformation();
    upload.add(keys::model::EntityID, m_information.getDataID())
        .add(keys::model::EntityVersion, m_information.getDataVersion());
}

void Application::prepareCommit(std::list<std::string>& deletions)
{
    m_information.writeInformation();
    m_information.addDeletedShapeNames(deletions);
}

} // namespace bv::cstLink
