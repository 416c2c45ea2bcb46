#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Types/LoginType.h"

#include <QString>
#include <optional>

class QUrlQuery;

/// A hub session service that the user can log in at: a display name, a host, a port and the way to log in.
class LogInHSSEntry : public bv::Serializable {
public:
    LogInHSSEntry() = default;
    LogInHSSEntry(QString name, QString url, QString port)
        : m_name(std::move(name)), m_url(std::move(url)), m_port(std::move(port))
    {}

    const QString& getName() const { return m_name; }
    void setName(QString name) { m_name = std::move(name); }
    const QString& getUrl() const { return m_url; }
    void setUrl(QString url) { m_url = std::move(url); }
    const QString& getPort() const { return m_port; }
    void setPort(QString port) { m_port = std::move(port); }
    bv::LoginType getLoginType() const { return m_loginType; }
    void setLoginType(bv::LoginType type) { m_loginType = type; }

    /// Host and port as one address.
    QString getAddress() const { return m_url + ":" + m_port; }

    /// Empties the texts; the login type stays.
    void clear();

    /// "Name", "Url", "Port" and "Auth", all strings.
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const override;
    void setFromJsonObject(const bv::ConstJsonObject& object) override;

    /// The items "<prefix>.url", "<prefix>.port" and "<prefix>.auth", after "<prefix>.name" when asked to.
    void addToUrlQuery(QUrlQuery& query, const QString& prefix, bool includeName) const;
    /// An error text, and the entry unchanged, when one of the three items is missing.
    std::optional<std::string> setFromUrlQuery(const QUrlQuery& query, const QString& prefix);

    bool operator==(const LogInHSSEntry& other) const
    {
        return m_name == other.m_name && m_url == other.m_url && m_port == other.m_port &&
               m_loginType == other.m_loginType;
    }

private:
    friend struct bv::json::FieldTable<LogInHSSEntry>;

    QString m_name;
    QString m_url;
    QString m_port;
    bv::LoginType m_loginType = bv::LoginType::UsernamePassword;
};
