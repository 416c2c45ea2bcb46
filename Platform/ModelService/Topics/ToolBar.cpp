/*
 * Builds the client's page of buttons from what the topics have added, runs a button when the
 * client reports it as pressed, and keeps the enabled states current. Changes in the model only
 * mark the states as stale; requestFinished then asks the buttons and sends the states, so a
 * request with several changes costs one update.
 */
#include "ModelService/Topics/ToolBar.h"

#include "ModelService/Core/ProjectType.h"

#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVGui/Types/LockType.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

namespace bv::modelService {

namespace {

constexpr char pageName[] = "Model";

std::string pathOf(const ToolBar::Button& button)
{
    return components::UiComponent::getFullName(pageName, button.group, button.name);
}

} // namespace

ToolBar::ToolBar(Model& model) : Topic(model)
{
    model.onClient(actions::uiEvent::ButtonPressed, this, &ToolBar::press);
}

void ToolBar::clientConnected(components::UiComponent& ui)
{
    const ProjectType type = ProjectType::named(m_model.application().getProjectType());
    // Removed for good, not only hidden: press finds no such button afterwards either.
    std::erase_if(m_buttons, [&](const Button& button) { return button.features != 0 && !type.has(button.features); });

    ui.addMenuPage(pageName);
    std::set<std::string> groups;
    for (const Button& button : m_buttons) {
        // The insertion succeeds only for the first button of a group, so buttons of one group
        // need not be added next to each other.
        if (groups.insert(button.group).second)
            ui.addMenuGroup(pageName, button.group);
        ui.addMenuButton(pageName, button.group, button.name, button.name, LockType::ModelWrite, button.icon, "Default",
                         button.shortcut);
        ui.setControlToolTip(pathOf(button), button.toolTip);
    }
    m_areStatesStale = true;
}

void ToolBar::requestFinished()
{
    components::UiComponent* const ui = m_model.application().getUiComponent();
    const bool isModified = m_model.state().isModified();
    m_areStatesStale |= std::exchange(m_wasModified, isModified) != isModified;
    // Without a UI the exchange is not reached, so the mark stays set for a later request that has
    // one.
    if (!ui || !std::exchange(m_areStatesStale, false))
        return;
    for (const Button& button : m_buttons) {
        if (button.isEnabled)
            ui->setControlState(pathOf(button), button.isEnabled());
    }
    ui->sendUpdatedControlState();
}

void ToolBar::press(const Request& request)
{
    const std::string path = request.text(keys::ui::Name);
    const auto button = std::ranges::find(m_buttons, path, pathOf);
    if (button == m_buttons.end())
        throw std::invalid_argument("There is no button \"" + path + '"');
    // A shortcut that is held down can be faster than the news that its button is disabled.
    if (!button->isEnabled || button->isEnabled())
        button->press();
}

} // namespace bv::modelService
