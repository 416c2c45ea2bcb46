/*
 * One tree row whose switch asks the site session service to turn a service's debug mode on or
 * off. A click or toggle() moves the switch, and its signal runs debugToggled(), which sends the
 * request and waits for the reply. m_confirmed holds the last state that the site agreed to, and
 * the switch returns to it when a request fails.
 */
#include "BVServiceDebugSwitch/SDSServiceEntry.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVServiceDebugSwitch/DebugSwitchRequests.h"
#include "BVWidgets/Controls/OnOffSlider.h"
#include "BVWidgets/Trees/TreeWidget.h"

#include <QGridLayout>

using debugswitch::report;

SDSServiceEntry::SDSServiceEntry(bv::TreeWidget* tree, std::string siteUrl, std::string name, bool debug)
    : m_siteUrl(std::move(siteUrl)), m_name(std::move(name)), m_confirmed(debug), m_switch(new bv::OnOffSlider)
{
    setText(0, QString::fromStdString(m_name));
    auto* cell = new QWidget;
    auto* layout = new QGridLayout(cell);
    layout->setContentsMargins(2, 2, 2, 2);
    // The layout makes the cell the parent of the switch, so both end together.
    layout->addWidget(m_switch, 0, 0, Qt::AlignCenter);
    // Set before the connection, so that building the row sends nothing.
    m_switch->setChecked(debug);
    connect(m_switch, &bv::OnOffSlider::toggled, this, &SDSServiceEntry::debugToggled);
    setFlags(Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    // The tree takes ownership of the row here. This must come before setItemWidget(), which needs
    // an item that is already in the tree.
    tree->addTopLevelItem(this);
    tree->setItemWidget(this, 1, cell);
}

void SDSServiceEntry::toggle()
{
    m_switch->toggle();
}

void SDSServiceEntry::debugToggled(bool on)
{
    // Setting the switch back after a failure raises the signal again. Say m_confirmed is false
    // and turning on fails: setChecked(false) calls this slot with false, which equals
    // m_confirmed, so no second request goes out.
    if (on == m_confirmed) {
        return;
    }
    const std::string action =
        on ? bv::actions::session::EnableServiceDebug : bv::actions::session::DisableServiceDebug;
    const QString name = QString::fromStdString(m_name);
    const QString url = QString::fromStdString(m_siteUrl);
    std::string reply;
    if (!debugswitch::send(m_siteUrl, action, reply, bv::keys::service::Name, m_name)) {
        report(bvtoolkit::APIInterface::Error, "Failed to send \"" + QString::fromStdString(action) +
                                                   "\" request for service \"" + name + "\" to SSS at \"" + url + "\"");
        m_switch->setChecked(m_confirmed);
        return;
    }
    const bv::ReturnMessage result = bv::ReturnMessage::fromJson(reply);
    const QString verb = on ? "enable" : "disable";
    if (result.getStatus() != bv::ReturnMessage::Ok) {
        report(bvtoolkit::APIInterface::Error, "Failed to " + verb + " debug for service \"" + name + "\" (SSS: " +
                                                   url + "): " + QString::fromStdString(result.getWhat()));
        m_switch->setChecked(m_confirmed);
        return;
    }
    report(bvtoolkit::APIInterface::Information,
           "Successfully " + verb + "d debug for service \"" + name + "\" (SSS: " + url + ")");
    // Set only after the site has agreed, so the early returns above still find the old state to
    // go back to.
    m_confirmed = on;
}
