#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Service/BasicServiceInformation.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Views/TextEditorView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"

namespace {

bv::TextEditor* editorNamed(AppBase& application, const std::string& name)
{
    bv::TextEditorView* view = application.findTextEditor(name, {});
    return view ? view->getTextEditor() : nullptr;
}

} // namespace

void ExternalServicesComponent::handleSetupTextEditor(bv::JsonDocument& action)
{
    bv::VisualisationCfg visualisation;
    visualisation.setFromJsonObject(bv::json::getObject(action, "Visualization.Config"));
    const std::list<bv::UID> entities = visualisation.getVisualisingEntities();
    bv::WidgetView::InsertFlags flags = visualisation.getSetAsActiveView()
                                            ? bv::WidgetView::InsertFlags(bv::WidgetView::QueueFocusUpdate)
                                            : bv::WidgetView::QueueFocusUpdate | bv::WidgetView::KeepCurrentTabs;
    bv::TextEditorCfg config;
    config.setFromJsonObject(bv::json::getObject(action, "Config"));
    const bool overwrite = visualisation.getOverrideViewerContent();
    const bool quiet = visualisation.getSupressViewHandling();
    const AppBase::ViewHandlingFlags previous = m_owner.getViewHandling();
    if (quiet) {
        AppBase::ViewHandlingFlags raised = previous;
        raised.set(AppBase::SkipViewHandling);
        m_owner.setViewHandling(raised);
        flags.set(bv::WidgetView::KeepCurrentTabs);
    }

    bv::TextEditorView* view = m_owner.findTextEditor(config.getEntityName(), entities);
    bool replaced = true;
    if (view) {
        view->getTextEditor()->setupFromConfig(config, overwrite);
        replaced = overwrite;
        if (!flags.has(bv::WidgetView::KeepCurrentTabs))
            m_owner.setAsCurrentViewTab(view, true);
    } else
        view = m_owner.createNewTextEditor(config, flags, entities);
    m_owner.setViewHandling(previous);

    // Text that the user typed and that the service did not replace stays marked, so that it is not lost unasked.
    if (view && replaced)
        view->getTextEditor()->setContentSaved();
}

void ExternalServicesComponent::handleSetTextEditorSaved(bv::JsonDocument& action)
{
    if (bv::TextEditor* editor = editorNamed(m_owner, bv::json::getString(action, "TextEditor.Name")))
        editor->setContentSaved();
}

void ExternalServicesComponent::handleSetTextEditorModified(bv::JsonDocument& action)
{
    if (bv::TextEditor* editor = editorNamed(m_owner, bv::json::getString(action, "TextEditor.Name")))
        editor->setContentChanged();
}

void ExternalServicesComponent::handleCloseTextEditor(bv::JsonDocument& action)
{
    m_owner.closeTextEditor(bv::json::getString(action, "TextEditor.Name"));
}

void ExternalServicesComponent::handleCloseAllTextEditors(bv::JsonDocument& action)
{
    bv::BasicServiceInformation owner;
    owner.setFromJsonObject(action.getConstObject());
    m_owner.closeAllTextEditors(owner);
}
