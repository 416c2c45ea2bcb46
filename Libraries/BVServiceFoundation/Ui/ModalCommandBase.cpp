/*
 * Ties the tool-bar elements of an interactive command to the lifetime of an object. The
 * constructor registers the command with the application, and setupUI then lets the derived class
 * build its controls through the add functions, which record the full name of each element. The
 * destructor unregisters the command and hands the recorded names to the client for removal. An
 * element added directly through the UI component is not recorded, and so is not removed here.
 */
#include "BVServiceFoundation/Ui/ModalCommandBase.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVServiceFoundation/Application/MessageQueuingScope.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

namespace bv {

ModalCommandBase::ModalCommandBase(ApplicationBase* application, std::string returnPage, std::string actionName)
    : m_application(application), m_ui(application->getUiComponent()), m_returnPage(std::move(returnPage)),
      m_actionName(std::move(actionName))
{
    // Thrown before the registration: the destructor doesn't run for an object whose constructor
    // failed, so nothing would undo it.
    if (!m_ui)
        throw std::runtime_error("A modal command needs a connected client");
    m_application->addModalCommand(this);
}

ModalCommandBase::~ModalCommandBase()
{
    // Comes before removeUI, which triggers a change of selection: the derived part is already
    // destroyed, so its modelSelectionChanged must not be called any more.
    m_application->removeModalCommand(this);
    // If the client has gone or another one has taken its place, m_ui is no longer the one that
    // holds the elements, and nothing is removed. An exception must not leave the destructor, as
    // that would end the process.
    if (m_application->getUiComponent() == m_ui)
        catchAll(BV_FUNCTION_NAME, [this] { removeUI(); });
}

// Can't be called from the base constructor, where the derived initializeAndCreateUI is not yet
// reachable. If it throws in the derived constructor, the base destructor still runs and removes
// the elements recorded so far.
void ModalCommandBase::setupUI()
{
    const MessageQueuingScope queuing(*m_application, m_ui->getServiceName());
    const std::string page = initializeAndCreateUI(LockType::ModelRead, LockType::ModelWrite);
    m_ui->setControlState(m_actionName, false);
    m_ui->activateMenuPage(page);
    m_application->modelSelectionChanged();
    // Comes last, so that it follows both the disabling of the start button and the changes that
    // the new selection makes to control states.
    m_ui->sendUpdatedControlState();
}

void ModalCommandBase::removeUI()
{
    {
        const MessageQueuingScope queuing(*m_application, m_ui->getServiceName());
        std::list<std::string> names;
        // Lists the contents before their containers: controls, subgroups, groups, and pages at
        // the end.
        for (const std::set<std::string>* entries : {&m_controls, &m_subgroups, &m_groups, &m_pages})
            names.insert(names.end(), entries->begin(), entries->end());
        m_ui->removeUIElements(names);
        m_ui->setControlState(m_actionName, true);
        m_application->modelSelectionChanged();
        m_ui->sendUpdatedControlState();
    }
    // Stands outside the block, so the queuing scope has ended before the return page is
    // activated.
    m_ui->activateMenuPage(m_returnPage);
}

void ModalCommandBase::addMenuPage(const std::string& page)
{
    m_ui->addMenuPage(page);
    // Recorded only once the component has accepted the page; if that call throws, there is no
    // name to remove. The other add functions keep the same order.
    m_pages.insert(page);
}

void ModalCommandBase::addMenuGroup(const std::string& page, const std::string& group)
{
    m_ui->addMenuGroup(page, group);
    m_groups.insert(m_ui->getFullName(page, group));
}

void ModalCommandBase::addMenuSubgroup(const std::string& page, const std::string& group, const std::string& subgroup)
{
    m_ui->addMenuSubGroup(page, group, subgroup);
    m_subgroups.insert(m_ui->getFullName(page, group, subgroup));
}

void ModalCommandBase::addMenuAction(const std::string& page, const std::string& group, const std::string& name,
                                     const std::string& text, LockTypes locks, const std::string& iconName,
                                     const std::string& iconFolder)
{
    addMenuAction(page, group, std::string(), name, text, locks, iconName, iconFolder);
}

void ModalCommandBase::addMenuAction(const std::string& page, const std::string& group, const std::string& subgroup,
                                     const std::string& name, const std::string& text, LockTypes locks,
                                     const std::string& iconName, const std::string& iconFolder)
{
    m_ui->addMenuButton(page, group, subgroup, name, text, locks, iconName, iconFolder);
    // The full name is the key for removal, and is built from the same parts that were given to
    // the component.
    m_controls.insert(m_ui->getFullName(page, group, subgroup, name));
}

void ModalCommandBase::addMenuCheckBox(const std::string& page, const std::string& group, const std::string& subgroup,
                                       const std::string& name, const std::string& text, bool checked, LockTypes locks)
{
    m_ui->addMenuCheckbox(page, group, subgroup, name, text, checked, locks);
    m_controls.insert(m_ui->getFullName(page, group, subgroup, name));
}

void ModalCommandBase::addMenuLineEdit(const std::string& page, const std::string& group, const std::string& subgroup,
                                       const std::string& name, const std::string& text, const std::string& label,
                                       LockTypes locks)
{
    m_ui->addMenuLineEdit(page, group, subgroup, name, label, text, locks);
    m_controls.insert(m_ui->getFullName(page, group, subgroup, name));
}

void ModalCommandBase::setMenuCheckBox(const std::string& page, const std::string& group, const std::string& subgroup,
                                       const std::string& name, bool checked)
{
    // The four parts have to be those given to addMenuCheckBox, or the full name denotes another
    // control.
    m_ui->setCheckboxValues(m_ui->getFullName(page, group, subgroup, name), checked);
}

void ModalCommandBase::setMenuLineEdit(const std::string& page, const std::string& group, const std::string& subgroup,
                                       const std::string& name, const std::string& text, bool error)
{
    m_ui->setLineEditValues(m_ui->getFullName(page, group, subgroup, name), text, error);
}

} // namespace bv
