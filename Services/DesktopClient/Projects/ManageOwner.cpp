#include "DesktopClient/Projects/ManageOwner.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "DesktopClient/Accounts/CredentialClient.h"
#include "DesktopClient/Projects/MembershipTable.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QVBoxLayout>

namespace ownerActions = bv::actions::credentials;
namespace ownerKeys = bv::keys::credentials;

ManageOwner::ManageOwner(const LoginData& login, const std::string& kind, const std::string& subject,
                         const std::string& owner, QWidget* parent)
    : MembershipDialog(login, parent), m_kind(kind), m_subject(subject), m_owner(owner), m_filter(createFilter()),
      m_table(new MembershipTable({"Owner", "Users"}, false))
{
    setWindowTitle(QString::fromStdString("Manage Owner of " + kind + ": " + subject));

    auto* layout = new QVBoxLayout(this);
    bv::Label* title = createTitle(QString::fromStdString(kind + " Owner"));
    layout->addWidget(title);
    layout->addWidget(m_filter);
    layout->addWidget(m_table, 1);
    m_table->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
    addCloseButton(*layout);
    const int side = 4 * QFontMetrics(title->font()).horizontalAdvance(title->text());
    setMinimumSize(side, side);
    connect(m_filter, &QLineEdit::textChanged, this, &ManageOwner::slotGroupsFilter);

    readUserList();
    fillOwnerTable();
}

void ManageOwner::readUserList()
{
    m_users.clear();
    bv::JsonDocument request;
    request.add("action", std::string(ownerActions::GetAllUsers));
    for (const auto& [name, ignored] : readRecordTexts(send("ManageOwner::readUserList", std::move(request)),
                                                       ownerKeys::Users, ownerKeys::NameOfUser))
        m_users.push_back(name);
    m_users.sort();
}

void ManageOwner::fillOwnerTable()
{
    m_table->clearRows();
    const bool mayChange = m_login.userName == m_owner;
    const std::string filter = m_filter->text().toStdString();
    for (const std::string& user : m_users) {
        if (!matchesNameFilter(user, filter))
            continue;
        const int row = m_table->rowCount();
        m_table->addRow({}, QString::fromStdString(user));
        QCheckBox* box = m_table->addCheckBox(row, user == m_owner,
                                              [this, row](bool state) { slotGroupCheckBoxChanged(state, row); });
        box->setEnabled(mayChange);
    }
}

void ManageOwner::slotGroupCheckBoxChanged(bool /*state*/, int row)
{
    const std::string chosen = m_table->getText(row, 1).toStdString();
    QMessageBox question(QMessageBox::Warning, "Change Owner", confirmationText(), QMessageBox::Yes | QMessageBox::No,
                         this);
    if (question.exec() == QMessageBox::Yes) {
        if (const std::optional<std::string> detail = changeOwner(chosen)) {
            // The reason in the text itself: a detail behind a button is easily missed.
            QMessageBox box(QMessageBox::Critical, "Change Owner",
                            QString::fromStdString(detail->empty() ? "The owner could not be changed."
                                                                   : "The owner could not be changed.\n\n" + *detail),
                            QMessageBox::Ok, this);
            box.exec();
        } else {
            m_owner = chosen;
        }
    }
    fillOwnerTable();
}

QString ManageGroupOwner::confirmationText() const
{
    return "After changing the owner, you will no longer be able to modify the group's properties.\n\n"
           "Are you sure to proceed?";
}

std::optional<std::string> ManageGroupOwner::changeOwner(const std::string& newOwner)
{
    bv::JsonDocument request;
    request.add("action", std::string(ownerActions::ChangeGroupOwner))
        .add(ownerKeys::GroupName, m_subject)
        .add(ownerKeys::NewGroupOwner, newOwner);
    const std::string reply = send("ManageGroupOwner::slotGroupCheckBoxChanged", std::move(request));
    if (isReplySuccessful(reply))
        return std::nullopt;
    return readRefusal(reply);
}

QString ManageProjectOwner::confirmationText() const
{
    return "After changing the owner, you might no longer be able to access the project.\n\n"
           "Are you sure to proceed?";
}

std::optional<std::string> ManageProjectOwner::changeOwner(const std::string& newOwner)
{
    bv::JsonDocument request;
    request.add("action", std::string(ownerActions::ChangeProjectOwner))
        .add(bv::keys::login::ProjectName, m_subject)
        .add(ownerKeys::NewProjectOwner, newOwner);
    // A refusal is no return message: read as one, it would pass for a failure without a reason.
    const std::string reply = send("ManageProjectOwner::slotGroupCheckBoxChanged", std::move(request));
    if (const std::string reason = readRefusal(reply);
        !reason.empty() || !bv::ReturnMessage::fromJson(asReturnMessage(reply)).isOk())
        return reason;
    return std::nullopt;
}
