#pragma once

#include "DesktopClient/Projects/MembershipDialog.h"

#include <list>
#include <string>

class MembershipTable;

namespace bv {
class LineEdit;
}

/// Hands a group or a project to another user: every user with a box, the owner's ticked; only the owner may tick
/// another, and confirms it first.
class ManageOwner : public MembershipDialog {
    Q_OBJECT

public:
    const std::string& getOwner() const { return m_owner; }
    MembershipTable& getTable() const { return *m_table; }
    bv::LineEdit& getFilter() const { return *m_filter; }

public Q_SLOTS:
    void slotGroupsFilter() { fillOwnerTable(); }
    virtual void slotGroupCheckBoxChanged(bool state, int row);

protected:
    ManageOwner(const LoginData& login, const std::string& kind, const std::string& subject, const std::string& owner,
                QWidget* parent);

    void readUserList();
    void fillOwnerTable();

    virtual QString confirmationText() const = 0;
    /// Empty when the service made the change; otherwise the detail to show, which may itself be empty.
    virtual std::optional<std::string> changeOwner(const std::string& newOwner) = 0;

    std::string m_kind;
    std::string m_subject;
    std::string m_owner;
    bv::LineEdit* m_filter;
    MembershipTable* m_table;
    std::list<std::string> m_users;
};

class ManageGroupOwner : public ManageOwner {
    Q_OBJECT

public:
    ManageGroupOwner(const LoginData& login, const std::string& group, const std::string& owner,
                     QWidget* parent = nullptr)
        : ManageOwner(login, "Group", group, owner, parent)
    {}

protected:
    QString confirmationText() const override;
    std::optional<std::string> changeOwner(const std::string& newOwner) override;
};

class ManageProjectOwner : public ManageOwner {
    Q_OBJECT

public:
    ManageProjectOwner(const LoginData& login, const std::string& project, const std::string& owner,
                       QWidget* parent = nullptr)
        : ManageOwner(login, "Project", project, owner, parent)
    {}

protected:
    QString confirmationText() const override;
    std::optional<std::string> changeOwner(const std::string& newOwner) override;
};
