#pragma once

#include "BVCore/Types/UID.h"
#include "BVGui/Types/LockType.h"
#include "BVServiceFoundation/Export.h"

#include <set>
#include <string>

namespace bv {

class ApplicationBase;

namespace components {
class UiComponent;
}

/// An interactive operation with a tool-bar page of its own. Destroying it ends it, and removes what it has added.
///
/// It can be created only while a client is connected. The derived constructor ends by calling setupUI.
class BV_SERVICE_FOUNDATION_EXPORT ModalCommandBase {
public:
    /// The action is the full name of the button that starts the command, and that is disabled while it lives.
    ModalCommandBase(ApplicationBase* application, std::string returnPage, std::string actionName);
    virtual ~ModalCommandBase();

    ModalCommandBase(const ModalCommandBase&) = delete;
    ModalCommandBase& operator=(const ModalCommandBase&) = delete;

    /// The command's own work, which it binds to one of its buttons.
    virtual void executeAction() = 0;

    /// Called before the application's own hook.
    virtual void modelSelectionChanged(const UIDList& selectedEntities) = 0;

protected:
    /// Adds the controls with the functions below, and returns the page to show. Controls that change the model take
    /// the second set of locks.
    virtual std::string initializeAndCreateUI(LockTypes readLocks, LockTypes writeLocks) = 0;

    void setupUI();

    ApplicationBase* getApplication() const { return m_application; }

    void addMenuPage(const std::string& page);
    void addMenuGroup(const std::string& page, const std::string& group);
    void addMenuSubgroup(const std::string& page, const std::string& group, const std::string& subgroup);
    void addMenuAction(const std::string& page, const std::string& group, const std::string& name,
                       const std::string& text, LockTypes locks, const std::string& iconName,
                       const std::string& iconFolder = "Default");
    void addMenuAction(const std::string& page, const std::string& group, const std::string& subgroup,
                       const std::string& name, const std::string& text, LockTypes locks, const std::string& iconName,
                       const std::string& iconFolder = "Default");
    void addMenuCheckBox(const std::string& page, const std::string& group, const std::string& subgroup,
                         const std::string& name, const std::string& text, bool checked, LockTypes locks);
    void addMenuLineEdit(const std::string& page, const std::string& group, const std::string& subgroup,
                         const std::string& name, const std::string& text, const std::string& label, LockTypes locks);

    void setMenuCheckBox(const std::string& page, const std::string& group, const std::string& subgroup,
                         const std::string& name, bool checked);
    void setMenuLineEdit(const std::string& page, const std::string& group, const std::string& subgroup,
                         const std::string& name, const std::string& text, bool error);

private:
    void removeUI();

    ApplicationBase* m_application;
    components::UiComponent* m_ui;
    std::string m_returnPage;
    std::string m_actionName;
    std::set<std::string> m_pages;
    std::set<std::string> m_groups;
    std::set<std::string> m_subgroups;
    std::set<std::string> m_controls;
};

} // namespace bv
