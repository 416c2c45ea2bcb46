#pragma once

#include "DesktopClient/Projects/MembershipDialog.h"

#include <list>
#include <map>
#include <string>

class MembershipTable;

namespace bv {
class CheckBox;
class LineEdit;
} // namespace bv

/// Which of the user's groups may access one project. A tick grants and a cleared box withdraws the access at
/// once; a refusal is shown and the box returns to the stored state.
class ManageAccess : public MembershipDialog {
    Q_OBJECT

public:
    ManageAccess(const LoginData& login, const std::string& projectName, QWidget* parent = nullptr);

    MembershipTable& getTable() const { return *m_table; }
    bv::LineEdit& getFilter() const { return *m_filter; }
    bv::CheckBox& getAccessOnly() const { return *m_accessOnly; }

    void readGroupsList();
    /// Reads which groups have access now, then shows them.
    void readProjectAccess();
    /// Shows the last answer through the current filters.
    void fillGroupsList();

public Q_SLOTS:
    void slotShowGroupsWithAccessOnly() { fillGroupsList(); }
    void slotGroupsFilter() { fillGroupsList(); }
    void slotGroupCheckBoxChanged(bool state, int row);

private:
    bv::LineEdit* m_filter;
    MembershipTable* m_table;
    bv::CheckBox* m_accessOnly;
    std::string m_projectName;
    std::list<std::string> m_groups;
    std::map<std::string, bool> m_access;
    /// False while the service refuses to describe the project: then no group is shown.
    bool m_projectKnown = false;
};
