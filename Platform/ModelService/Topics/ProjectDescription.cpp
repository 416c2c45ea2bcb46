/*
 * Puts an "Information" entry into the tool bar that asks the client for a dialog, and stores in
 * the model state the picture and description that come back. Asking and storing are two separate
 * requests, so nothing is kept in this topic between them.
 */
#include "ModelService/Topics/ProjectDescription.h"

#include "ModelService/Topics/ToolBar.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVGui/Projects/ExtendedProjectInformation.h"

namespace bv::modelService {

namespace {

// Both the handler's registration and the dialog request use this name. If they differed, the
// dialog's answer would not reach storeInformation.
constexpr char informationAction[] = "Model.ProjectInformation.Set";

} // namespace

ProjectDescription::ProjectDescription(Model& model) : Topic(model)
{
    model.onClient(informationAction, this, &ProjectDescription::storeInformation);
    model.topic<ToolBar>().add({"Project", "Information", "ProjectInformation",
                                "Edit the description and the picture of the project.",
                                [this] { askForInformation(); }});
}

void ProjectDescription::askForInformation()
{
    Client& client = m_model.client();
    client.send(client.createDialogRequest(actions::modelSession::EditProjectInformation, informationAction));
}

void ProjectDescription::storeInformation(const Request& request)
{
    const auto information = request.record<ExtendedProjectInformation>(keys::model::Config);
    ModelState& state = m_model.state();
    bool isStored = true;
    // An empty field means removal, so the record must be complete: one with only a description
    // deletes the stored picture.
    if (information.getImageData().empty())
        state.removePreviewImage();
    else
        isStored &= state.addPreviewImage(std::vector(information.getImageData()), information.getImageFormat());
    if (information.getDescription().empty())
        state.removeProjectDescription();
    else
        isStored &= state.addProjectDescription(information.getDescription(), information.getDescriptionSyntax());

    // Committed before the refusal is thrown, so the half that could be stored is kept when the
    // other fails.
    m_model.commit("Edited the project's information");
    if (!isStored)
        throw Refusal("The project's information could not be stored.");
}

} // namespace bv::modelService
