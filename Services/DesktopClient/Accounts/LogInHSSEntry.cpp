#include "DesktopClient/Accounts/LogInHSSEntry.h"

#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Json/JsonWriter.h"

#include <QUrlQuery>

void LogInHSSEntry::clear()
{
    m_name.clear();
    m_url.clear();
    m_port.clear();
}

void LogInHSSEntry::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    bv::json::Writer(object, allocator)
        .add("Name", m_name.toStdString())
        .add("Url", m_url.toStdString())
        .add("Port", m_port.toStdString())
        .add("Auth", bv::toString(m_loginType));
}

void LogInHSSEntry::setFromJsonObject(const bv::ConstJsonObject& object)
{
    m_name = QString::fromStdString(bv::json::getString(object, "Name"));
    m_url = QString::fromStdString(bv::json::getString(object, "Url"));
    m_port = QString::fromStdString(bv::json::getString(object, "Port"));
    m_loginType = bv::stringToLoginType(bv::json::getString(object, "Auth"));
}

void LogInHSSEntry::addToUrlQuery(QUrlQuery& query, const QString& prefix, bool includeName) const
{
    if (includeName)
        query.addQueryItem(prefix + ".name", m_name);
    query.addQueryItem(prefix + ".url", m_url);
    query.addQueryItem(prefix + ".port", m_port);
    query.addQueryItem(prefix + ".auth", QString::fromStdString(bv::toString(m_loginType)));
}

std::optional<std::string> LogInHSSEntry::setFromUrlQuery(const QUrlQuery& query, const QString& prefix)
{
    for (const char* key : {".url", ".port", ".auth"})
        if (!query.hasQueryItem(prefix + key))
            return "\"" + (prefix + key).toStdString() + "\" is missing";

    const bv::LoginType type = bv::stringToLoginType(query.queryItemValue(prefix + ".auth").toStdString());
    m_url = query.queryItemValue(prefix + ".url");
    m_port = query.queryItemValue(prefix + ".port");
    m_loginType = type;
    if (query.hasQueryItem(prefix + ".name"))
        m_name = query.queryItemValue(prefix + ".name");
    return std::nullopt;
}
