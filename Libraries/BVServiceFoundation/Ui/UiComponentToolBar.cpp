/*
 * Builds and maintains a service's entries in the client's tool bar. The addMenu methods ask the
 * project template whether an entry is visible, build the request and give it to addEntry, which
 * sends it and records the full name. Overloads without a subgroup forward an empty one, so each
 * kind of control is built in one place. Enabling has two paths: setControlsEnabledState sends at
 * once and records nothing, whereas setControlState records a wish that sendUpdatedControlState
 * later compares with the state last sent. The mutex guards the names and both state maps.
 */
#include "BVServiceFoundation/Ui/UiComponent.h"

#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

#include <algorithm>

namespace bv::components {

namespace {

// Asked anew at each use, so no reference to the manager is kept between calls.
const TemplateDefaultManager& projectTemplate()
{
    return TemplateDefaultManager::getTemplateDefaultManager();
}

} // namespace

std::string UiComponent::getFullName(const std::string& page, const std::string& group)
{
    return page + ':' + group;
}

// The colons are not escaped, so a part that contains one reads like an additional level.
std::string UiComponent::getFullName(const std::string& page, const std::string& group, const std::string& name)
{
    return page + ':' + group + ':' + name;
}

std::string UiComponent::getFullName(const std::string& page, const std::string& group, const std::string& subgroup,
                                     const std::string& name)
{
    // Folds the subgroup into the name, so both forms share one rule: Heal, Run, Options, Sew
    // gives "Heal:Run:Options:Sew", and with an empty subgroup "Heal:Run:Sew", without a doubled
    // colon.
    return getFullName(page, group, subgroup.empty() ? name : subgroup + ':' + name);
}

void UiComponent::addControlNameToList(Names& names, const std::string& page, const std::string& group,
                                       const std::string& name)
{
    names.push_back(getFullName(page, group, name));
}

void UiComponent::addControlNameToList(Names& names, const std::string& page, const std::string& group,
                                       const std::string& subgroup, const std::string& name)
{
    names.push_back(getFullName(page, group, subgroup, name));
}

void UiComponent::addEntry(const JsonDocument& request, const std::string& fullName)
{
    // Sent before the lock is taken, so other threads can use the names and states while the
    // request is under way.
    sendMessage(request);

    const std::lock_guard lock(m_mutex);
    // Duplicates are not filtered: a name added twice is recorded twice.
    m_controlNames.push_back(fullName);
    // A new control starts enabled in the client, which is what a missing entry means. Without
    // this, a control that was disabled, removed and added again would still count as shown
    // disabled, and the next sendUpdatedControlState would see no difference and leave it enabled.
    // The requested state is kept, so the wish is sent again.
    m_sentStates.erase(fullName);
}

// Fills in the fields that buttons, check boxes and line edits have in common; the callers add
// what is particular to each kind.
JsonDocument UiComponent::createControlRequest(const char* action, const std::string& page, const std::string& group,
                                               const std::string& subgroup, const std::string& name,
                                               const std::string& text, LockTypes locks) const
{
    JsonDocument request = createRequest(action);
    request.add(keys::ui::PageName, page).add(keys::ui::GroupName, group);
    // Without a subgroup the field is left out rather than sent empty.
    if (!subgroup.empty())
        request.add(keys::ui::SubgroupName, subgroup);
    request.add(keys::ui::ObjectName, name)
        .add(keys::ui::ObjectText, text)
        .add(keys::ui::LockTypes, toStringList(locks));
    return request;
}

void UiComponent::addMenuPage(const std::string& page)
{
    // A hidden page is neither sent nor recorded, so controlNameExists does not find it. The full
    // name of a page is just its own name.
    if (projectTemplate().isUIMenuPageVisible(page))
        addEntry(createRequest(actions::ui::AddPage).add(keys::ui::PageName, page), page);
}

void UiComponent::addMenuGroup(const std::string& page, const std::string& group)
{
    if (!projectTemplate().isUIMenuGroupVisible(page, group))
        return;
    addEntry(createRequest(actions::ui::AddGroup).add(keys::ui::PageName, page).add(keys::ui::GroupName, group),
             getFullName(page, group));
}

void UiComponent::addMenuSubGroup(const std::string& page, const std::string& group, const std::string& subgroup)
{
    // A subgroup is not looked up by its own name; it is shown or hidden with its group.
    if (!projectTemplate().isUIMenuGroupVisible(page, group))
        return;
    JsonDocument request = createRequest(actions::ui::AddSubgroup);
    request.add(keys::ui::PageName, page).add(keys::ui::GroupName, group).add(keys::ui::SubgroupName, subgroup);
    // The subgroup takes the place of the name here, so its full name is the beginning of the full
    // names of its controls.
    addEntry(request, getFullName(page, group, subgroup));
}

void UiComponent::addMenuButton(const ToolBarButtonCfg& button)
{
    // Splits the path at the last slash: "Icons/Solver/Run.png" gives the folder "Icons/Solver"
    // and the icon "Run.png", whereas "Heal.png" has no slash, is used whole and gets the folder
    // "Default".
    const std::string& path = button.getButtonIconPath();
    const size_t slash = path.rfind('/');
    const bool hasFolder = slash != std::string::npos;
    addMenuButton(button.getPage(), button.getGroup(), button.getSubGroup(), button.getButtonName(),
                  button.getButtonText(), button.getButtonLockFlags(), hasFolder ? path.substr(slash + 1) : path,
                  hasFolder ? path.substr(0, slash) : "Default", button.getButtonKeySequence());
}

void UiComponent::addMenuButton(const std::string& page, const std::string& group, const std::string& name,
                                const std::string& text, LockTypes locks, const std::string& iconName,
                                const std::string& iconFolder, const std::string& keySequence)
{
    // The empty subgroup selects the longer overload; without it the call would choose this same
    // function again and never end.
    addMenuButton(page, group, std::string(), name, text, locks, iconName, iconFolder, keySequence);
}

void UiComponent::addMenuButton(const std::string& page, const std::string& group, const std::string& subgroup,
                                const std::string& name, const std::string& text, LockTypes locks,
                                const std::string& iconName, const std::string& iconFolder,
                                const std::string& keySequence)
{
    // The template has a separate query for actions inside a subgroup, so an empty subgroup must
    // not be passed to it.
    const bool isVisible = subgroup.empty() ? projectTemplate().isUIMenuActionVisible(page, group, name)
                                            : projectTemplate().isUIMenuActionVisible(page, group, subgroup, name);
    if (!isVisible)
        return;

    JsonDocument request = createControlRequest(actions::ui::AddButton, page, group, subgroup, name, text, locks);
    request.add(keys::ui::IconName, iconName).add(keys::ui::IconFolder, iconFolder);
    // A button without a shortcut has no such field in its request.
    if (!keySequence.empty())
        request.add(keys::ui::KeySequence, keySequence);
    addEntry(request, getFullName(page, group, subgroup, name));
}

void UiComponent::addMenuCheckbox(const std::string& page, const std::string& group, const std::string& name,
                                  const std::string& text, bool checked, LockTypes locks)
{
    addMenuCheckbox(page, group, std::string(), name, text, checked, locks);
}

void UiComponent::addMenuCheckbox(const std::string& page, const std::string& group, const std::string& subgroup,
                                  const std::string& name, const std::string& text, bool checked, LockTypes locks)
{
    // Templates name check boxes and line edits, unlike buttons, without their subgroup.
    if (!projectTemplate().isUIMenuActionVisible(page, group, name))
        return;
    JsonDocument request = createControlRequest(actions::ui::AddCheckBox, page, group, subgroup, name, text, locks);
    addEntry(request.add(keys::ui::Checked, checked), getFullName(page, group, subgroup, name));
}

void UiComponent::addMenuLineEdit(const std::string& page, const std::string& group, const std::string& name,
                                  const std::string& label, const std::string& text, LockTypes locks)
{
    addMenuLineEdit(page, group, std::string(), name, label, text, locks);
}

void UiComponent::addMenuLineEdit(const std::string& page, const std::string& group, const std::string& subgroup,
                                  const std::string& name, const std::string& label, const std::string& text,
                                  LockTypes locks)
{
    if (!projectTemplate().isUIMenuActionVisible(page, group, name))
        return;
    // ObjectText carries the content of the edit field here, not a caption as for the other
    // controls; the caption follows as LabelText.
    JsonDocument request = createControlRequest(actions::ui::AddLineEdit, page, group, subgroup, name, text, locks);
    addEntry(request.add(keys::ui::LabelText, label), getFullName(page, group, subgroup, name));
}

void UiComponent::activateMenuPage(const std::string& page) const
{
    // The page goes out as TabName here but as PageName in switchMenuTab. Neither method checks
    // the template or the recorded names.
    sendMessage(createRequest(actions::ui::ActivateTab).add(keys::ui::TabName, page));
}

void UiComponent::switchMenuTab(const std::string& page) const
{
    sendMessage(createRequest(actions::ui::SwitchTab).add(keys::ui::PageName, page));
}

void UiComponent::addShortcut(const std::string& keySequence) const
{
    sendMessage(createRequest(actions::ui::AddShortcut).add(keys::ui::KeySequence, keySequence));
}

void UiComponent::setCheckboxValues(const std::string& fullName, bool checked) const
{
    // ObjectName holds the full name here, whereas the requests that add a control put the bare
    // name there, next to its page and group.
    sendMessage(createRequest(actions::ui::SetCheckBoxValues)
                    .add(keys::ui::ObjectName, fullName)
                    .add(keys::ui::Checked, checked));
}

void UiComponent::setLineEditValues(const std::string& fullName, const std::string& text, bool error) const
{
    sendMessage(createRequest(actions::ui::SetLineEditValues)
                    .add(keys::ui::ObjectName, fullName)
                    .add(keys::ui::ObjectText, text)
                    .add(keys::ui::Error, error));
}

void UiComponent::setControlToolTip(const std::string& fullName, const std::string& toolTip) const
{
    sendMessage(
        createRequest(actions::ui::SetToolTip).add(keys::ui::ObjectName, fullName).add(keys::ui::ObjectText, toolTip));
}

void UiComponent::setControlToolTip(const std::string& page, const std::string& group, const std::string& name,
                                    const std::string& toolTip) const
{
    setControlToolTip(getFullName(page, group, name), toolTip);
}

void UiComponent::setControlToolTip(const std::string& page, const std::string& group, const std::string& subgroup,
                                    const std::string& name, const std::string& toolTip) const
{
    setControlToolTip(getFullName(page, group, subgroup, name), toolTip);
}

void UiComponent::removeUIElements(const Names& fullNames)
{
    // All names are sent, including those that were never recorded here.
    sendMessage(createRequest(actions::ui::RemoveElements).add(keys::ui::ObjectNames, fullNames));

    const std::lock_guard lock(m_mutex);
    for (const std::string& name : fullNames) {
        // Each listed name takes out one record at most, and an unknown name is skipped.
        if (const auto entry = std::ranges::find(m_controlNames, name); entry != m_controlNames.end())
            m_controlNames.erase(entry);
    }
}

void UiComponent::removeAllUIElements()
{
    std::unique_lock lock(m_mutex);
    // Takes the list out under the lock and then releases it, because removeUIElements locks the
    // same mutex, which is not recursive. The local copy also keeps the names intact while that
    // method changes m_controlNames.
    const Names names = std::exchange(m_controlNames, {});
    lock.unlock();
    removeUIElements(names);
}

bool UiComponent::controlNameExists(const std::string& fullName) const
{
    const std::lock_guard lock(m_mutex);
    return std::ranges::count(m_controlNames, fullName) != 0;
}

void UiComponent::setControlsEnabledState(const Names& enabled, const Names& disabled) const
{
    // Leaves m_sentStates as it is, so sendUpdatedControlState goes on comparing with the state
    // that it sent itself. It must not lock m_mutex either, since that method calls it with the
    // lock held.
    sendMessage(createRequest(actions::ui::EnableDisableControls)
                    .add(keys::ui::EnabledList, enabled)
                    .add(keys::ui::DisabledList, disabled));
}

void UiComponent::setControlsEnabled(const Names& controls, bool enabled) const
{
    if (enabled)
        setControlsEnabledState(controls, {});
    else
        setControlsEnabledState({}, controls);
}

void UiComponent::setControlState(const std::string& fullName, bool enabled)
{
    const std::lock_guard lock(m_mutex);
    // A later call overwrites an earlier one, so only the last wish before sendUpdatedControlState
    // counts.
    m_requestedStates[fullName] = enabled;
}

void UiComponent::sendUpdatedControlState()
{
    // Sending under the lock makes the differences of two threads arrive in the order in which they were taken.
    const std::lock_guard lock(m_mutex);
    Names enabled;
    Names disabled;
    for (const auto& [name, requested] : m_requestedStates) {
        // A control seen for the first time is entered as enabled, so a first wish to enable it
        // causes no message.
        bool& shown = m_sentStates.try_emplace(name, true).first->second;
        // Stores the new state and compares the old one in a single step. For a new control with
        // the wish false, the exchange returns true, which differs, so the name goes to the
        // disabled list; on the next call it returns false and the name is left out.
        if (std::exchange(shown, requested) != requested)
            (requested ? enabled : disabled).push_back(name);
    }
    // If nothing differs, both lists are empty and the request is still sent.
    setControlsEnabledState(enabled, disabled);
}

} // namespace bv::components
