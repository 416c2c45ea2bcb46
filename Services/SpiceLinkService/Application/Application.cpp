/*
 * Configures the generic link application for LTspice and defines what a commit stores. The
 * constructor supplies the names, texts and notifiers, and storeCommit stores the files, imports
 * the results through a ResultManager and then stores again under the version's description. A
 * failed import is logged and shown but does not stop the commit.
 */
#include "SpiceLinkService/Application/Application.h"

#include "BVCommunication/Actions/ToolLinks.h"
#include "BVCore/Logging/Log.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "SpiceLinkService/Results/ResultManager.h"

namespace bv::spiceLink {

namespace {

/// The notifiers of this service: the foundation's behaviour, unchanged.
class ModelNotifier : public AbstractModelNotifier {};
class UiNotifier : public AbstractUiNotifier {};

} // namespace

Application& Application::instance()
{
    // Constructed on the first call and shared by later ones.
    static Application application;
    return application;
}

Application::Application()
    : LinkApplication({.prefix = actions::toolLinks::Spice,
                       .serviceName = "SpiceLinkService",
                       .page = "LTSpice Project",
                       .setFileAction = actions::toolLinks::SetSpiceFile,
                       .toolName = "an LTSpice",
                       .commitDescription = "LTSpice project uploaded",
                       .iconPrefix = "Spice"},
                      std::make_unique<UiNotifier>(), std::make_unique<ModelNotifier>())
{}

// The message argument is not used; the version gets the fixed commitDescription instead.
void Application::storeCommit(const std::string&)
{
    components::ModelComponent& model = requireModel();
    model.storeNewEntities("", false, false);
    ResultManager results(*this);
    try {
        results.importResults(getSimpleFileName());
    } catch (const std::exception& error) {
        // The files are committed all the same. What the project shows afterwards depends on how far the import got.
        BV_LOG_ERROR(std::string("The LTspice results were not imported: ") + error.what());
        // An import may fail before or after the old results were removed, so the text asks the
        // ResultManager which of the two the user will see.
        showError(std::string("The results of the LTspice project could not be imported, so ") +
                  (results.hasRemovedPreviousResults() ? "this version has no LTspice results:\n"
                                                       : "they are those of the previous version:\n") +
                  error.what());
    }
    // Runs after a failed import as well, because the catch above does not rethrow.
    model.storeNewEntities(getDescription().commitDescription, false, true);
}

} // namespace bv::spiceLink
