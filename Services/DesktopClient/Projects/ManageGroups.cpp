#include "DesktopClient/Projects/ManageGroups.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Style/IconManager.h"
#include "DesktopClient/Accounts/CredentialClient.h"
#include "DesktopClient/Accounts/SignOn.h"
#include "DesktopClient/Projects/ManageOwner.h"
#include "DesktopClient/Projects/MembershipTable.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

namespace groupActions = bv::actions::credentials;
namespace groupKeys = bv::keys::credentials;

namespace {

void showError(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

ManageGroups::ManageGroups(const LoginData& login, QWidget* parent)
    : MembershipDialog(login, parent), m_groupsFilter(createFilter()), m_membersFilter(createFilter()),
      m_groups(new MembershipTable({"Group Name", "Owner"}, true)),
      m_members(new MembershipTable({"In Group", "User Name"}, false)),
      m_membersOnly(new bv::CheckBox("Show group members only"))
{
    setWindowTitle("Manage User Groups");

    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 5);
    layout->addLayout(columns, 1);

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 10, 0);
    bv::Label* groupsTitle = createTitle("My Groups");
    auto* groupsRow = new QHBoxLayout;
    groupsRow->addWidget(groupsTitle);
    groupsRow->addStretch(1);
    const auto iconButton = [groupsRow](const char* icon, const char* toolTip) {
        auto* button = new bv::PushButton(bv::IconManager::getIcon(icon), {});
        button->setToolTip(toolTip);
        groupsRow->addWidget(button);
        return button;
    };
    bv::PushButton* add = iconButton("Default/NewGroup.png", "Create new group");
    m_rename = iconButton("Default/RenameGroup.png", "Rename selected group");
    m_changeOwner = iconButton("Default/ChangeGroupOwner.png", "Change owner of selected group");
    m_delete = iconButton("Default/DeleteGroup.png", "Delete selected group");
    left->addLayout(groupsRow);
    left->addWidget(m_groupsFilter);
    left->addWidget(m_groups, 1);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(10, 0, 0, 0);
    bv::Label* membersTitle = createTitle("Group Members");
    auto* membersRow = new QHBoxLayout;
    membersRow->addWidget(membersTitle);
    membersRow->addStretch(1);
    m_membersOnly->setChecked(true);
    m_membersOnly->setMinimumSize(0, 0);
    m_membersOnly->setContentsMargins(0, 0, 0, 0);
    membersRow->addWidget(m_membersOnly);
    right->addLayout(membersRow);
    right->addWidget(m_membersFilter);
    right->addWidget(m_members, 1);
    m_members->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
    columns->addLayout(right, 1);

    addCloseButton(*layout);
    const int unit = QFontMetrics(groupsTitle->font()).horizontalAdvance(groupsTitle->text());
    // On a small screen the dialog keeps within it, or its Close button could not be reached.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize room = shown ? shown->availableSize() * 9 / 10 : QSize(10 * unit, 8 * unit);
    setMinimumSize(QSize(10 * unit, 8 * unit).boundedTo(room));

    connect(add, &QPushButton::clicked, this, &ManageGroups::slotAddGroup);
    connect(m_rename, &QPushButton::clicked, this, &ManageGroups::slotRenameGroup);
    connect(m_changeOwner, &QPushButton::clicked, this, &ManageGroups::slotChangeGroupOwner);
    connect(m_delete, &QPushButton::clicked, this, &ManageGroups::slotDeleteGroup);
    connect(m_membersOnly, &QCheckBox::stateChanged, this, &ManageGroups::showMembers);
    connect(m_groupsFilter, &QLineEdit::textChanged, this, &ManageGroups::showGroups);
    connect(m_membersFilter, &QLineEdit::textChanged, this, &ManageGroups::showMembers);
    connect(m_groups, &MembershipTable::selectionHasChanged, this, &ManageGroups::slotFillMembersList);

    readUserList();
    slotFillGroupsList();
}

void ManageGroups::readUserList()
{
    m_users.clear();
    m_membership.clear();
    if (!bv::Authentication::ensureValidToken(m_login)) {
        BV_LOG_ERROR("Failed to validate/refresh sso token");
        return;
    }
    bv::JsonDocument request;
    request.add("action", std::string(groupActions::GetAllUsers));
    for (const auto& [name, ignored] : readRecordTexts(send("ManageGroups::readUserList", std::move(request)),
                                                       groupKeys::Users, groupKeys::NameOfUser)) {
        m_users.push_back(name);
        m_membership[name] = false;
    }
}

bool ManageGroups::selectGroup(const QString& name)
{
    for (int row = 0; row < m_groups->rowCount(); row++)
        if (m_groups->getText(row, 0) == name) {
            m_groups->selectRow(row);
            return true;
        }
    return false;
}

void ManageGroups::slotFillGroupsList()
{
    bv::JsonDocument request;
    request.add("action", std::string(groupActions::GetAllUserGroups));
    m_groupRecords = readRecordTexts(send("ManageGroups::slotFillGroupsList", std::move(request)), groupKeys::Groups,
                                     groupKeys::NameOfGroup, groupKeys::OwnerUsername);
    m_groupRecords.sort();
    showGroups();
}

void ManageGroups::showGroups()
{
    // A filter works on the last answer: typing sends nothing.
    m_groups->clearRows();
    const std::string filter = m_groupsFilter->text().toStdString();
    for (const auto& [name, owner] : m_groupRecords)
        if (matchesNameFilter(name, filter))
            m_groups->addRow(QString::fromStdString(name), QString::fromStdString(owner));
    slotFillMembersList();
}

void ManageGroups::slotFillMembersList()
{
    const int selected = m_groups->getSelectedRow();
    if (selected < 0 || !m_groups->item(selected, 0)) {
        m_members->clearRows();
        for (bv::PushButton* button : {m_rename, m_changeOwner, m_delete})
            button->setEnabled(false);
        return;
    }
    const std::string group = m_groups->getText(selected, 0).toStdString();
    bv::JsonDocument request;
    request.add("action", std::string(groupActions::GetGroupData)).add(groupKeys::GroupName, group);
    bv::JsonDocument reply;
    reply.parse(send("ManageGroups::slotFillMembersList", std::move(request)));
    for (auto& [name, member] : m_membership)
        member = false;
    if (reply.IsObject() && bv::json::isArray(reply, groupKeys::Users))
        for (const bv::JsonValue& name : reply[groupKeys::Users].GetArray())
            if (name.IsString())
                m_membership[name.GetString()] = true;
    showMembers();
}

void ManageGroups::showMembers()
{
    m_members->clearRows();
    const int selected = m_groups->getSelectedRow();
    if (selected < 0 || !m_groups->item(selected, 0))
        return;
    const std::string owner = m_groups->getText(selected, 1).toStdString();
    const bool isOwner = m_login.userName == owner;
    for (bv::PushButton* button : {m_rename, m_changeOwner, m_delete})
        button->setEnabled(isOwner);

    m_users.sort();
    const std::string filter = m_membersFilter->text().toStdString();
    for (const std::string& user : m_users) {
        if (!matchesNameFilter(user, filter) || (m_membersOnly->isChecked() && !m_membership[user]))
            continue;
        const int row = m_members->rowCount();
        m_members->addRow({}, QString::fromStdString(user));
        QCheckBox* box = m_members->addCheckBox(row, m_membership[user],
                                                [this, row](bool state) { slotMemberCheckBoxChanged(state, row); });
        box->setEnabled(isOwner && user != owner);
    }
}

void ManageGroups::slotMemberCheckBoxChanged(bool state, int row)
{
    const int selected = m_groups->getSelectedRow();
    if (selected < 0)
        return;
    const std::string group = m_groups->getText(selected, 0).toStdString();
    const std::string user = m_members->getText(row, 1).toStdString();
    bv::JsonDocument request;
    request.add("action", std::string(state ? groupActions::AddUserToGroup : groupActions::RemoveUserFromGroup))
        .add(groupKeys::GroupName, group)
        .add(bv::keys::login::Username, user);
    const std::string reply = send("ManageGroups::slotMemberCheckBoxChanged", std::move(request));
    if (!isReplySuccessful(reply)) {
        // A refusal must not look like a change: the list shows what the service keeps.
        showError(this, windowTitle(),
                  QString::fromStdString(describeRefusal(
                      "The membership of \"" + user + "\" in \"" + group + "\" was not changed.", reply)));
    }
    slotFillMembersList();
}

void ManageGroups::slotAddGroup()
{
    AddGroupDialog dialog(m_login, this);
    if (dialog.showDialog() == bv::Dialog::Ok)
        slotFillGroupsList();
}

void ManageGroups::slotRenameGroup()
{
    const int selected = m_groups->getSelectedRow();
    if (selected < 0)
        return;
    RenameGroupDialog dialog(m_groups->getText(selected, 0).toStdString(), m_login, this);
    if (dialog.showDialog() == bv::Dialog::Ok)
        slotFillGroupsList();
}

void ManageGroups::slotChangeGroupOwner()
{
    const int selected = m_groups->getSelectedRow();
    if (selected < 0)
        return;
    ManageGroupOwner dialog(m_login, m_groups->getText(selected, 0).toStdString(),
                            m_groups->getText(selected, 1).toStdString(), this);
    dialog.showDialog();
    slotFillGroupsList();
}

void ManageGroups::slotDeleteGroup()
{
    const int selected = m_groups->getSelectedRow();
    if (selected < 0)
        return;
    const std::string group = m_groups->getText(selected, 0).toStdString();
    QMessageBox question(
        QMessageBox::Warning, "Delete Group",
        QString::fromStdString("Are you sure to delete group: " + group + "\nThis operation can not be undone."),
        QMessageBox::Yes | QMessageBox::No, this);
    if (question.exec() != QMessageBox::Yes)
        return;
    bv::JsonDocument request;
    request.add("action", std::string(groupActions::RemoveGroup)).add(groupKeys::GroupName, group);
    if (const std::string reply = send("ManageGroups::slotDeleteGroup", std::move(request)); !isReplySuccessful(reply))
        showError(this, "Delete Group",
                  QString::fromStdString(describeRefusal("The group \"" + group + "\" was not deleted.", reply)));
    slotFillGroupsList();
}

GroupNameDialog::GroupNameDialog(const LoginData& login, const QString& title, const QString& label,
                                 const QString& name, const QString& confirmText, QWidget* parent)
    : bv::Dialog(parent), m_login(login), m_name(new bv::LineEdit(name))
{
    setWindowTitle(title);
    setWindowIcon(bv::IconManager::getApplicationIcon());
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new bv::Label(label);
    nameLabel->setBuddy(m_name);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_name, 1);
    layout->addLayout(nameRow);
    auto* buttons = new QHBoxLayout;
    auto* confirm = new bv::PushButton(confirmText);
    auto* cancel = new bv::PushButton("Cancel");
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_name, &QLineEdit::returnPressed, this, &GroupNameDialog::slotConfirm);
    connect(confirm, &QPushButton::clicked, this, &GroupNameDialog::slotConfirm);
    connect(cancel, &QPushButton::clicked, this, &GroupNameDialog::closeCancel);
}

void GroupNameDialog::slotConfirm()
{
    const std::string name = m_name->text().toStdString();
    QString problem;
    if (!checkName(name, problem)) {
        QMessageBox box(name.empty() ? QMessageBox::Critical : QMessageBox::Warning, windowTitle(), problem,
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    if (const std::optional<std::string> refusal = send(name))
        showError(this, windowTitle(), QString::fromStdString(describeRefusal(refusalText(), *refusal)));
    else
        closeOk();
}

AddGroupDialog::AddGroupDialog(const LoginData& login, QWidget* parent)
    : GroupNameDialog(login, "Create New Group", "Group name:", {}, "Ok", parent)
{}

bool AddGroupDialog::checkName(const std::string& name, QString& problem) const
{
    if (name.empty())
        problem = "Please specify a name for the new group";
    return !name.empty();
}

std::optional<std::string> AddGroupDialog::send(const std::string& name)
{
    bv::JsonDocument request;
    request.add("action", std::string(groupActions::CreateGroup)).add(groupKeys::GroupName, name);
    std::string text = CredentialClient(m_login).send("AddGroupDialog::slotConfirm", std::move(request));
    bv::JsonDocument reply;
    reply.parse(text);
    if (reply.IsObject() && !bv::json::exists(reply, groupKeys::Error))
        return std::nullopt;
    return text;
}

RenameGroupDialog::RenameGroupDialog(const std::string& groupName, const LoginData& login, QWidget* parent)
    : GroupNameDialog(login, "Rename Group", "Name", QString::fromStdString(groupName), "Confirm", parent),
      m_groupName(groupName)
{}

bool RenameGroupDialog::checkName(const std::string& name, QString& problem) const
{
    if (name.empty())
        problem = "Please specify a new name for the group";
    else if (name == m_groupName)
        problem = "The new name of the new group must be different from the original.";
    return problem.isEmpty();
}

std::optional<std::string> RenameGroupDialog::send(const std::string& name)
{
    bv::JsonDocument request;
    request.add("action", std::string(groupActions::ChangeGroupName))
        .add(groupKeys::GroupName, m_groupName)
        .add(groupKeys::NewGroupName, name);
    std::string reply = CredentialClient(m_login).send("RenameGroupDialog::slotConfirm", std::move(request));
    if (isReplySuccessful(reply))
        return std::nullopt;
    return reply;
}
