#include "DesktopClient/Application/ClientStatusBar.h"

#include "BVCore/Logging/LogDispatcher.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Displays/DefaultStatusBar.h"
#include "BVWidgets/Style/IconManager.h"

#include <QMainWindow>

ClientStatusBar::ClientStatusBar(QMainWindow* window) : m_statusBar(new bv::DefaultStatusBar(window))
{
    if (window)
        window->setStatusBar(m_statusBar);
    m_icon = new bv::Label(m_statusBar);
    m_statusBar->addRightCornerWidget(new bv::Label("Log Intensity:", m_statusBar));
    m_statusBar->addRightCornerWidget(m_icon);
    updateLogIntensityInfo();
}

void ClientStatusBar::updateLogIntensityInfo()
{
    const bv::LogFlags flags = bv::LogDispatcher::instance().getLogFlags();
    if (flags.isEmpty()) {
        m_icon->setPixmap(bv::IconManager::getPixmap("Status/NoLogging.png"));
        m_icon->setToolTip("Logging is disabled.");
        return;
    }

    struct Line {
        bv::LogFlags flags;
        const char* text;
    };
    const Line lines[] = {
        {bv::INFORMATION_LOG, "\n - Info"},
        {bv::DETAILED_LOG, "\n - Detailed Info"},
        {bv::WARNING_LOG, "\n - Warning"},
        {bv::ERROR_LOG, "\n - Error"},
        {bv::LogFlags{bv::INBOUND_MESSAGE_LOG, bv::QUEUED_INBOUND_MESSAGE_LOG, bv::ONEWAY_TLS_INBOUND_MESSAGE_LOG},
         "\n - Inbound Messages"},
        {bv::OUTGOING_MESSAGE_LOG, "\n - Outbound Messages"},
        {bv::TEST_LOG, "\n - Testing"},
    };
    QString toolTip = "Currently enabled log flags:";
    for (const Line& line : lines)
        if (flags.hasAny(line.flags))
            toolTip += line.text;

    const bool basic = (flags & ~bv::LogFlags{bv::WARNING_LOG, bv::ERROR_LOG}).isEmpty();
    m_icon->setPixmap(bv::IconManager::getPixmap(basic ? "Status/BasicLogging.png" : "Status/FullLogging.png"));
    m_icon->setToolTip(toolTip);
}
