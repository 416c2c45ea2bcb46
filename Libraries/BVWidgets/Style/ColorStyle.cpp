/*
 * Fills, stores and looks up the entries of a colour style, which live in four maps keyed by
 * enumerations. Two routes fill them: a JSON object, which starts from an empty style and lets a
 * later duplicate win, and the text of a style file, which adds to what is there and keeps the
 * first. Both run through addEntries, which turns each array element into a typed entry and passes
 * it to the add method of its section. Looking up a missing entry gives a fallback and does not
 * insert one.
 */
#include "BVWidgets/Style/ColorStyle.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv {

namespace {

// Common to the four add methods, which pass their own __func__ so that the warning carries the
// name of the method that was called. A refused entry leaves the map as it was.
template <typename Entry, typename Value>
void storeStyleEntry(std::map<Entry, Value>& entries, Entry entry, const Value& value, bool replace,
                     const char* function, const char* warning)
{
    if (replace || !entries.contains(entry)) {
        entries.insert_or_assign(entry, value);
        return;
    }
    BV_LOG_AS(std::string("bv::ColorStyle::") + function, WARNING_LOG,
              warning << "\"" << toString(entry) << "\" already exists");
}

// Writes one map entry as a name and a value. Paths go under a member of their own and must become
// a std::string first; the branch is chosen at compile time, because numbers have no toStdString.
constexpr auto writeStyleEntry = []<typename Entry, typename Value>(json::Writer& writer,
                                                                    const std::pair<Entry, Value>& entry) {
    writer.add(toString(ColorStyleFileValue::Name), toString(entry.first));
    if constexpr (std::is_same_v<Value, QString>)
        writer.add(toString(ColorStyleFileValue::Path), entry.second.toStdString());
    else
        writer.add(toString(ColorStyleFileValue::Value), entry.second);
};

/// Style files are also written by hand, where "4" is as good as "4.0".
double readStyleNumber(const ConstJsonObject& object, const std::string& member)
{
    // IsNumber also holds for integers, so 4 comes back as 4.0. A missing member or one of another
    // type is left to json::getDouble.
    const JsonValue* value = json::find(object, member);
    return value && value->IsNumber() ? value->GetDouble() : json::getDouble(object, member);
}

// The sections whose value is JSON. The key selects the section, while the text only completes the
// failure message. Sheet and name are absent because setupFromFile handles them before it searches
// here.
constexpr std::pair<ColorStyleFileKey, const char*> styleSectionNames[] = {{ColorStyleFileKey::Integers, "integer"},
                                                                           {ColorStyleFileKey::Doubles, "double"},
                                                                           {ColorStyleFileKey::Files, "files"},
                                                                           {ColorStyleFileKey::Painter, "values"}};

} // namespace

void ColorStyle::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    // Each painter value writes its own key, so the map's key is not stored beside it. The member
    // names below must match those in setFromJsonObject.
    JsonArray values;
    for (const auto& [entry, value] : m_values)
        json::append(values, value, allocator);

    json::Writer(object, allocator)
        .add("Name", m_name)
        .add("Sheet", m_styleSheet.toStdString())
        .add("Values", std::move(values))
        .addObjects("Files", m_files, writeStyleEntry)
        .addObjects("Int", m_integers, writeStyleEntry)
        .addObjects("Double", m_doubles, writeStyleEntry);
}

// Clears everything first, so an entry that the object lacks does not survive from the earlier
// content.
void ColorStyle::setFromJsonObject(const ConstJsonObject& object)
{
    *this = {};
    m_name = json::getString(object, "Name");
    m_styleSheet = QString::fromStdString(json::getString(object, "Sheet"));
    addEntries(ColorStyleFileKey::Painter, json::getArray(object, "Values"), true);
    addEntries(ColorStyleFileKey::Files, json::getArray(object, "Files"), true);
    addEntries(ColorStyleFileKey::Integers, json::getArray(object, "Int"), true);
    addEntries(ColorStyleFileKey::Doubles, json::getArray(object, "Double"), true);
}

void ColorStyle::addEntries(ColorStyleFileKey section, const ConstJsonArray& entries, bool replace)
{
    const std::string valueMember = toString(ColorStyleFileValue::Value);
    for (unsigned index = 0; index < entries.Size(); ++index) {
        const ConstJsonObject object = json::getObject(entries, index);
        if (section == ColorStyleFileKey::Painter) {
            // A fresh value for each element: a painter that cannot be made leaves the one already
            // there, which is then the default black fill and not the painter of the element
            // before.
            ColorStyleValue value;
            value.setFromJsonObject(object);
            addValue(value, replace);
            continue;
        }

        const std::string name = json::getString(object, toString(ColorStyleFileValue::Name));
        if (section == ColorStyleFileKey::Files) {
            const std::string path = json::getString(object, toString(ColorStyleFileValue::Path));
            addFile(stringToColorStyleFileEntry(name), QString::fromStdString(path), replace);
        } else if (section == ColorStyleFileKey::Integers) {
            addInteger(stringToColorStyleIntegerEntry(name), json::getInt(object, valueMember), replace);
        } else {
            addDouble(stringToColorStyleDoubleEntry(name), readStyleNumber(object, valueMember), replace);
        }
    }
}

bool ColorStyle::setupFromFile(QByteArray data)
{
    if (!data.isEmpty() && !data.contains('\n'))
        BV_LOG_ERROR("ColorStyle file broken");

    constexpr size_t none = std::string_view::npos;
    // A view that shrinks from the front, line by line. It points into data, which must stay
    // unchanged until the loop ends.
    std::string_view rest(data.constData(), data.size());
    for (size_t lineEnd = rest.find('\n'); lineEnd != none; lineEnd = rest.find('\n')) {
        const size_t colon = rest.find(':');
        // A first colon beyond the line end belongs to a later line, so this line has no key. With
        // no colon left at all, the key stays empty and is refused as unknown further down.
        if (colon != none && colon > lineEnd) {
            BV_LOG_ERROR("ColorStyle file key broken");
            return false;
        }
        // The key keeps its colon, because the texts it is compared with have one too. For
        // "sheet:" and a line feed, the colon is at 5 and the line end at 6: the key takes six
        // characters, the value is empty, and rest moves on by 7.
        const std::string key(rest.substr(0, colon == none ? 0 : colon + 1));
        const std::string_view value = rest.substr(key.size(), lineEnd - key.size());
        rest.remove_prefix(lineEnd + 1);

        if (key == toString(ColorStyleFileKey::Sheet)) {
            // rest already starts behind this line, so the sheet is everything that remains, with
            // its own line breaks and colons.
            m_styleSheet = QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
            return true;
        }
        if (key == toString(ColorStyleFileKey::Name)) {
            // Cuts the carriage return of a Windows line end. Without one, find gives npos and
            // substr keeps the whole value.
            m_name = value.substr(0, value.find('\r'));
            continue;
        }

        const auto* section =
            std::ranges::find(styleSectionNames, key, [](const auto& known) { return toString(known.first); });
        if (section == std::end(styleSectionNames)) {
            BV_LOG_ERROR("Unknown color style file key \"" + key + "\"");
            return false;
        }
        try {
            JsonDocument document;
            if (!document.fromJson(value))
                throw std::runtime_error("neither an array nor an object");
            // Without replacing, so the first of two equal entries stays, as does one that the
            // style had before this call.
            addEntries(section->first, document.getConstArray(), false);
        } catch (const std::runtime_error&) {
            BV_LOG_ERROR("Failed to parse " << section->second << " document");
            return false;
        }
    }
    // The lines ran out before the sheet. Empty data also ends here, without a message.
    return false;
}

void ColorStyle::addValue(const ColorStyleValue& value, bool replace)
{
    storeStyleEntry(m_values, value.getEntryKey(), value, replace, __func__, "Value for key  ");
}

void ColorStyle::addFile(ColorStyleFileEntry entry, const QString& path, bool replace)
{
    storeStyleEntry(m_files, entry, path, replace, __func__, "File for key ");
}

void ColorStyle::addInteger(ColorStyleIntegerEntry entry, int value, bool replace)
{
    storeStyleEntry(m_integers, entry, value, replace, __func__, "Integer for key ");
}

void ColorStyle::addDouble(ColorStyleDoubleEntry entry, double value, bool replace)
{
    storeStyleEntry(m_doubles, entry, value, replace, __func__, "Double for key ");
}

const ColorStyleValue& ColorStyle::getValue(ColorStyleValueEntry entry) const
{
    static const ColorStyleValue black;
    return getValue(entry, black);
}

const ColorStyleValue& ColorStyle::getValue(ColorStyleValueEntry entry, const ColorStyleValue& fallback) const
{
    // The fallback is returned by reference, so it must outlive the use of the result; a temporary
    // would not.
    const auto found = m_values.find(entry);
    return found == m_values.end() ? fallback : found->second;
}

} // namespace bv
