#include "DesktopClient/Projects/MembershipDialog.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Style/IconManager.h"
#include "DesktopClient/Accounts/CredentialClient.h"

#include <QHBoxLayout>

MembershipDialog::MembershipDialog(const LoginData& login, QWidget* parent) : bv::Dialog(parent), m_login(login)
{
    setWindowIcon(bv::IconManager::getApplicationIcon());
}

bv::Label* MembershipDialog::createTitle(const QString& text)
{
    auto* title = new bv::Label(text);
    QFont font = title->font();
    font.setPointSize(font.pointSize() * 2);
    title->setFont(font);
    return title;
}

bv::LineEdit* MembershipDialog::createFilter()
{
    auto* filter = new bv::LineEdit;
    filter->setPlaceholderText("Filter...");
    return filter;
}

void MembershipDialog::addCloseButton(QBoxLayout& layout)
{
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 5);
    auto* close = new bv::PushButton("Close");
    bottom->addStretch(1);
    bottom->addWidget(close, 2);
    layout.addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &MembershipDialog::closeCancel);
}

std::string MembershipDialog::send(const std::string& origin, bv::JsonDocument request)
{
    CredentialClient client(m_login);
    std::string reply = client.send(origin, std::move(request));
    m_login.sessionToken = client.getLogin().sessionToken;
    return reply;
}
