// Requests that scripts send to the services of the session, through the same relay as the connectors.

#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"

// The script gets an object with two keys, "success" and "response". The response text is handed
// over as it stands after the call, also when "success" is false, so a script must test "success"
// first.
QVariantMap AppBase::slotSendExecuteMessageToUrl(const QString& _serviceUrl, const QString& _message)
{
    std::string response;
    const bool success = sendExecuteAPI(_serviceUrl.toStdString(), _message.toStdString(), response);
    return {{"success", success}, {"response", QString::fromStdString(response)}};
}

QVariantMap AppBase::slotSendExecuteMessageToService(const QString& _serviceName, const QString& _message)
{
    // Without a session, or when the session has no service of that name, the address is empty.
    // Both cases give the script the same "not found" answer, and nothing is sent.
    const std::string url = m_session ? m_session->getServiceUrl(_serviceName.toStdString()) : std::string();
    if (url.empty())
        return {{"success", false}, {"response", "Service \"" + _serviceName + "\" not found"}};
    return slotSendExecuteMessageToUrl(QString::fromStdString(url), _message);
}

bool AppBase::slotSendQueueMessageToUrl(const QString& _serviceUrl, const QString& _message)
{
    return sendQueueAPI(_serviceUrl.toStdString(), _message.toStdString());
}

bool AppBase::slotSendQueueMessageToService(const QString& _serviceName, const QString& _message)
{
    const std::string url = m_session ? m_session->getServiceUrl(_serviceName.toStdString()) : std::string();
    // The && stops before sending when the address is empty.
    return !url.empty() && slotSendQueueMessageToUrl(QString::fromStdString(url), _message);
}
