#pragma once

#include "BVWidgets/Dialogs/Dialog.h"
#include "DesktopClient/Accounts/LoginData.h"
#include "DesktopClient/Projects/MembershipDialog.h"

#include <list>
#include <map>
#include <optional>
#include <string>

class MembershipTable;

namespace bv {
class CheckBox;
class LineEdit;
class PushButton;
} // namespace bv

/// The user groups of which the user is a member, with their owners and members. Their owner creates, renames,
/// hands over and deletes them and changes their members; every change goes to the credential service at once.
class ManageGroups : public MembershipDialog {
    Q_OBJECT

public:
    explicit ManageGroups(const LoginData& login, QWidget* parent = nullptr);

    MembershipTable& getGroupsTable() const { return *m_groups; }
    MembershipTable& getMembersTable() const { return *m_members; }
    bv::CheckBox& getMembersOnly() const { return *m_membersOnly; }
    bv::PushButton& getDeleteButton() const { return *m_delete; }
    /// Selects the row of the group in the groups table.
    bool selectGroup(const QString& name);

    void readUserList();

public Q_SLOTS:
    void slotFillGroupsList();
    void slotFillMembersList();
    void slotMemberCheckBoxChanged(bool state, int row);
    void slotAddGroup();
    void slotRenameGroup();
    void slotChangeGroupOwner();
    void slotDeleteGroup();

private Q_SLOTS:
    /// Both show the last answers through the current filters.
    void showGroups();
    void showMembers();

private:
    bv::LineEdit* m_groupsFilter;
    bv::LineEdit* m_membersFilter;
    MembershipTable* m_groups;
    MembershipTable* m_members;
    bv::CheckBox* m_membersOnly;
    bv::PushButton* m_rename;
    bv::PushButton* m_changeOwner;
    bv::PushButton* m_delete;
    std::list<std::string> m_users;
    std::map<std::string, bool> m_membership;
    /// Name and owner of each group of the last answer, sorted.
    std::list<std::pair<std::string, std::string>> m_groupRecords;
};

/// Asks for the name of a new group, or the new name of one, and closes only when the service took it.
class GroupNameDialog : public bv::Dialog {
    Q_OBJECT

public:
    bv::LineEdit& getNameEdit() const { return *m_name; }

public Q_SLOTS:
    void slotConfirm();

protected:
    GroupNameDialog(const LoginData& login, const QString& title, const QString& label, const QString& name,
                    const QString& confirmText, QWidget* parent);

    /// False with a text to show when the name cannot be sent.
    virtual bool checkName(const std::string& name, QString& problem) const = 0;
    /// Nothing when the service took the name; otherwise its reply.
    virtual std::optional<std::string> send(const std::string& name) = 0;
    /// What was not done, told before the service's reason.
    virtual std::string refusalText() const = 0;

    LoginData m_login;
    bv::LineEdit* m_name;
};

class AddGroupDialog : public GroupNameDialog {
    Q_OBJECT

public:
    AddGroupDialog(const LoginData& login, QWidget* parent = nullptr);

protected:
    bool checkName(const std::string& name, QString& problem) const override;
    std::optional<std::string> send(const std::string& name) override;
    std::string refusalText() const override { return "The new group was not created."; }
};

class RenameGroupDialog : public GroupNameDialog {
    Q_OBJECT

public:
    RenameGroupDialog(const std::string& groupName, const LoginData& login, QWidget* parent = nullptr);

protected:
    bool checkName(const std::string& name, QString& problem) const override;
    std::optional<std::string> send(const std::string& name) override;
    std::string refusalText() const override { return "The group \"" + m_groupName + "\" was not renamed."; }

private:
    std::string m_groupName;
};
