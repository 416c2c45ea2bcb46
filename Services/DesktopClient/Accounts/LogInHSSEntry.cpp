#include "DesktopClient/Accounts/LogInHSSEntry.h"

#include "BVCore/Json/Json.h"

#include <QUrl>
#include <QUrlQuery>

void LogInHSSEntry::clear()
{
    m_name.clear();
    m_url.clear();
    m_port.clear();
}

namespace {

// Qt's texts are stored as UTF-8.
constexpr auto toText = [](const QString& text) { return text.toStdString(); };
constexpr auto fromText = [](const std::string& text) { return QString::fromStdString(text); };

} // namespace

template <>
struct bv::json::FieldTable<LogInHSSEntry> {
    static constexpr std::tuple fields{
        ConvertedField{"Name", &LogInHSSEntry::m_name, toText, fromText},
        ConvertedField{"Url", &LogInHSSEntry::m_url, toText, fromText},
        ConvertedField{"Port", &LogInHSSEntry::m_port, toText, fromText},
        ConvertedField{"Auth", &LogInHSSEntry::m_loginType, [](bv::LoginType type) { return bv::toString(type); },
                       [](const std::string& text) { return bv::stringToLoginType(text); }}};
};

void LogInHSSEntry::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    bv::json::writeFields({object, allocator}, *this);
}

void LogInHSSEntry::setFromJsonObject(const bv::ConstJsonObject& object)
{
    bv::json::readFields(object, *this);
}

void LogInHSSEntry::addToUrlQuery(QUrlQuery& query, const QString& prefix, bool includeName) const
{
    // A query takes its values as they are encoded: a "%", "&", "#" or "+" of a name must be encoded first.
    const auto add = [&](const char* key, const QString& value) {
        query.addQueryItem(prefix + key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    if (includeName)
        add(".name", m_name);
    add(".url", m_url);
    add(".port", m_port);
    add(".auth", QString::fromStdString(bv::toString(m_loginType)));
}

std::optional<std::string> LogInHSSEntry::setFromUrlQuery(const QUrlQuery& query, const QString& prefix)
{
    for (const char* key : {".url", ".port", ".auth"})
        if (!query.hasQueryItem(prefix + key))
            return "\"" + (prefix + key).toStdString() + "\" is missing";

    // The values of a start link are percent-encoded ("Username%2FPassword"), and any web page can write them.
    const auto value = [&](const char* key) { return query.queryItemValue(prefix + key, QUrl::FullyDecoded); };
    bv::LoginType type;
    try {
        type = bv::stringToLoginType(value(".auth").toStdString());
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    m_url = value(".url");
    m_port = value(".port");
    m_loginType = type;
    if (query.hasQueryItem(prefix + ".name"))
        m_name = value(".name");
    return std::nullopt;
}
