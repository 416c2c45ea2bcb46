#include "DesktopClient/Projects/ManageAccess.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "DesktopClient/Accounts/CredentialClient.h"
#include "DesktopClient/Projects/MembershipTable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

namespace accessKeys = bv::keys::credentials;

ManageAccess::ManageAccess(const LoginData& login, const std::string& projectName, QWidget* parent)
    : MembershipDialog(login, parent), m_filter(createFilter()),
      m_table(new MembershipTable({"Access", "User Group"}, false)),
      m_accessOnly(new bv::CheckBox("Show groups with access only")), m_projectName(projectName)
{
    setWindowTitle(QString::fromStdString("Manage Access To Project: " + projectName));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    bv::Label* title = createTitle("User Groups");
    top->addWidget(title);
    top->addStretch(1);
    m_accessOnly->setChecked(true);
    m_accessOnly->setMinimumSize(0, 0);
    m_accessOnly->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_accessOnly);
    layout->addLayout(top);
    layout->addWidget(m_filter);
    layout->addWidget(m_table, 1);
    m_table->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
    addCloseButton(*layout);
    const int side = 4 * QFontMetrics(title->font()).horizontalAdvance(title->text());
    setMinimumSize(side, side);

    connect(m_accessOnly, &QCheckBox::stateChanged, this, &ManageAccess::slotShowGroupsWithAccessOnly);
    connect(m_filter, &QLineEdit::textChanged, this, &ManageAccess::slotGroupsFilter);

    readGroupsList();
    readProjectAccess();
}

void ManageAccess::readGroupsList()
{
    m_groups.clear();
    m_access.clear();
    bv::JsonDocument request;
    request.add("action", std::string(bv::actions::credentials::GetAllUserGroups));
    for (const auto& [name, ignored] : readRecordTexts(send("ManageAccess::readGroupsList", std::move(request)),
                                                       accessKeys::Groups, accessKeys::NameOfGroup)) {
        m_groups.push_back(name);
        m_access[name] = false;
    }
    m_groups.sort();
}

void ManageAccess::readProjectAccess()
{
    bv::JsonDocument request;
    request.add("action", std::string(bv::actions::credentials::GetProjectData))
        .add(bv::keys::login::ProjectName, m_projectName);
    const bv::ReturnMessage reply =
        bv::ReturnMessage::fromJson(asReturnMessage(send("ManageAccess::fillGroupsList", std::move(request))));
    bv::JsonDocument record;
    record.parse(reply.getWhat());
    for (auto& [name, access] : m_access)
        access = false;
    m_projectKnown = reply.isOk() && record.IsObject();
    if (m_projectKnown) {
        const bv::ProjectInformation project(record.getConstObject());
        for (const std::string& group : project.getUserGroups())
            m_access[group] = true;
    }
    fillGroupsList();
}

void ManageAccess::fillGroupsList()
{
    m_table->clearRows();
    if (!m_projectKnown)
        return;
    const std::string filter = m_filter->text().toStdString();
    for (const std::string& group : m_groups) {
        if (!matchesNameFilter(group, filter) || (m_accessOnly->isChecked() && !m_access[group]))
            continue;
        const int row = m_table->rowCount();
        m_table->addRow({}, QString::fromStdString(group));
        m_table->addCheckBox(row, m_access[group], [this, row](bool state) { slotGroupCheckBoxChanged(state, row); });
    }
}

void ManageAccess::slotGroupCheckBoxChanged(bool state, int row)
{
    const std::string group = m_table->getText(row, 1).toStdString();
    bv::JsonDocument request;
    request
        .add("action", std::string(state ? bv::actions::credentials::AddGroupToProject
                                         : bv::actions::credentials::RemoveGroupFromProject))
        .add(accessKeys::GroupName, group)
        .add(bv::keys::login::ProjectName, m_projectName);
    const std::string reply = send("ManageAccess::slotGroupCheckBoxChanged", std::move(request));

    // A refusal must not look like a change: the box shows what the service keeps.
    if (!isReplySuccessful(reply)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        QString::fromStdString(
                            describeRefusal(state ? "The access of the group \"" + group + "\" was not granted."
                                                  : "The access of the group \"" + group + "\" was not withdrawn.",
                                            reply)),
                        QMessageBox::Ok, this);
        box.exec();
    }
    readProjectAccess();
}
