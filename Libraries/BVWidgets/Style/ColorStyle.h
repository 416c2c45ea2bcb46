#pragma once

#include "BVGui/Style/ColorStyleFileEntry.h"
#include "BVGui/Style/ColorStyleTypes.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Style/ColorStyleValue.h"

#include <QString>

#include <map>

namespace bv {

/// One look of the user interface: a style sheet, and the painters, images and numbers that widgets draw with.
class BV_WIDGETS_EXPORT ColorStyle : public Serializable {
public:
    using Values = std::map<ColorStyleValueEntry, ColorStyleValue>;
    using Files = std::map<ColorStyleFileEntry, QString>;
    using Integers = std::map<ColorStyleIntegerEntry, int>;
    using Doubles = std::map<ColorStyleDoubleEntry, double>;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Adds the content of a "*.bvcsf" file: lines of "key:value", of which "sheet:" is the last and is followed by
    /// the style sheet. False when the sheet is not reached; what was read until then stays.
    bool setupFromFile(QByteArray data);

    const std::string& colorStyleName() const { return m_name; }
    void setColorStyleName(std::string name) { m_name = std::move(name); }

    const QString& styleSheet() const { return m_styleSheet; }
    void setStyleSheet(const QString& sheet) { m_styleSheet = sheet; }

    /// Without `replace`, an entry that exists stays and is warned about.
    void addValue(const ColorStyleValue& value, bool replace = false);
    void addFile(ColorStyleFileEntry entry, const QString& path, bool replace = false);
    void addInteger(ColorStyleIntegerEntry entry, int value, bool replace = false);
    void addDouble(ColorStyleDoubleEntry entry, double value, bool replace = false);

    bool hasValue(ColorStyleValueEntry entry) const { return m_values.contains(entry); }
    bool hasFile(ColorStyleFileEntry entry) const { return m_files.contains(entry); }
    bool hasInteger(ColorStyleIntegerEntry entry) const { return m_integers.contains(entry); }
    bool hasDouble(ColorStyleDoubleEntry entry) const { return m_doubles.contains(entry); }

    /// An entry that is missing gives opaque black or the fallback, an empty path, or zero.
    const ColorStyleValue& getValue(ColorStyleValueEntry entry) const;
    const ColorStyleValue& getValue(ColorStyleValueEntry entry, const ColorStyleValue& fallback) const;
    QString getFile(ColorStyleFileEntry entry) const { return hasFile(entry) ? m_files.at(entry) : QString(); }
    int getInteger(ColorStyleIntegerEntry entry) const { return hasInteger(entry) ? m_integers.at(entry) : 0; }
    double getDouble(ColorStyleDoubleEntry entry) const { return hasDouble(entry) ? m_doubles.at(entry) : 0.0; }

    const Values& getValues() const { return m_values; }
    void setValues(Values values) { m_values = std::move(values); }
    const Files& getFiles() const { return m_files; }
    void setFiles(Files files) { m_files = std::move(files); }
    const Integers& getIntegers() const { return m_integers; }
    void setIntegers(Integers integers) { m_integers = std::move(integers); }
    const Doubles& getDoubles() const { return m_doubles; }
    void setDoubles(Doubles doubles) { m_doubles = std::move(doubles); }

private:
    void addEntries(ColorStyleFileKey section, const ConstJsonArray& entries, bool replace);

    std::string m_name;
    QString m_styleSheet;
    Values m_values;
    Files m_files;
    Integers m_integers;
    Doubles m_doubles;
};

} // namespace bv
