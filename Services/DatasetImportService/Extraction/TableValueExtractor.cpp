#include "DatasetImportService/Extraction/TableValueExtractor.h"

#include "BVCore/Text/String.h"
#include "BVCore/Text/StringToNumericCheck.h"
#include "BVCore/Variable/StringToVariableConverter.h"
#include "BVGui/Tables/TableIndexSchemata.h"
#include "BVModelEntities/Files/EntityFileCSV.h"
#include "BVSystem/Time/DateTime.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace bv::datasetImport {

namespace {

using HeaderMode = TableCfg::TableHeaderMode;

constexpr char conversionFailed[] = "Failed to transform table entries into the desired format.";

std::string textOf(const Variable& value)
{
    if (value.isConstCharPtr())
        return value.getString();
    return value.visit([](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::monostate>)
            return "";
        else if constexpr (std::is_same_v<T, bool>)
            return held ? "true" : "false";
        else if constexpr (std::is_arithmetic_v<T>) {
            char buffer[64];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, held).ptr;
            return std::string(buffer, end);
        } else
            return "";
    });
}

std::string trimmed(std::string text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <typename Number>
Number parse(const std::string& text)
{
    Number value{};
    std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), text.data() + text.size(), value);
    return value;
}

/// Only texts that begin with a digit can be dates, times or durations; trying the formats on others is wasted work.
bool mayBeDateTime(const std::string& text)
{
    return !text.empty() && ((text.front() >= '0' && text.front() <= '9') || text.front() == '-');
}

struct RangeBounds {
    uint32_t firstRow, lastRow, firstColumn, lastColumn;
};

RangeBounds boundsOf(const EntityTableSelectedRanges& range, const GenericDataStructMatrix& matrix)
{
    const HeaderMode mode = range.getTableHeaderMode();
    const TableRange selected = TableIndexSchemata::userRangeToMatrixRange(range.getSelectedRange(), mode);
    const uint32_t defaultFirstRow = mode == HeaderMode::FirstRow ? 1 : 0;
    const uint32_t defaultFirstColumn = mode == HeaderMode::FirstColumn ? 1 : 0;
    RangeBounds bounds{};
    if (range.getSelectEntireColumn()) {
        bounds.firstRow = defaultFirstRow;
        bounds.lastRow = matrix.getNumberOfRows() - 1;
    } else {
        bounds.firstRow = static_cast<uint32_t>(selected.getTopRow());
        bounds.lastRow = static_cast<uint32_t>(selected.getBottomRow());
    }
    if (range.getSelectEntireRow()) {
        bounds.firstColumn = defaultFirstColumn;
        bounds.lastColumn = matrix.getNumberOfColumns() - 1;
    } else {
        bounds.firstColumn = static_cast<uint32_t>(selected.getLeftColumn());
        bounds.lastColumn = static_cast<uint32_t>(selected.getRightColumn());
    }
    return bounds;
}

} // namespace

std::string& runReport()
{
    static std::string report;
    return report;
}

bool TableValueExtractor::rangeFitsTable(const EntityTableSelectedRanges& range, const GenericDataStructMatrix& matrix)
{
    const TableRange selected =
        TableIndexSchemata::userRangeToMatrixRange(range.getSelectedRange(), range.getTableHeaderMode());
    const bool rowsFit = selected.getTopRow() >= 0 && selected.getBottomRow() >= selected.getTopRow() &&
                         static_cast<uint32_t>(selected.getBottomRow()) < matrix.getNumberOfRows();
    const bool columnsFit = selected.getLeftColumn() >= 0 && selected.getRightColumn() >= selected.getLeftColumn() &&
                            static_cast<uint32_t>(selected.getRightColumn()) < matrix.getNumberOfColumns();
    return (range.getSelectEntireRow() || columnsFit) && (range.getSelectEntireColumn() || rowsFit);
}

void TableValueExtractor::collectRangeValues(const EntityTableSelectedRanges& range,
                                             const GenericDataStructMatrix& matrix, IndexedValues& values, Types& types,
                                             const TableDefinitions& definitions)
{
    if (matrix.getNumberOfRows() == 0 || matrix.getNumberOfColumns() == 0)
        return;
    const bool headerInRow = range.getTableHeaderMode() == HeaderMode::FirstRow;
    const RangeBounds bounds = boundsOf(range, matrix);
    const uint32_t firstField = headerInRow ? bounds.firstColumn : bounds.firstRow;
    const uint32_t lastField = headerInRow ? bounds.lastColumn : bounds.lastRow;
    const uint32_t firstEntry = headerInRow ? bounds.firstRow : bounds.firstColumn;
    const uint32_t lastEntry = headerInRow ? bounds.lastRow : bounds.lastColumn;
    const auto& fieldDefinitions = headerInRow ? definitions.columnDefinitions : definitions.rowDefinitions;

    for (uint32_t field = firstField; field <= lastField; ++field) {
        const Variable& header = headerInRow ? matrix.getValue({0, field}) : matrix.getValue({field, 0});
        std::string name = textOf(header);
        std::erase(name, '"');
        std::string type = range.getSelectedType();
        if (const auto definition = fieldDefinitions.find(field); definition != fieldDefinitions.end()) {
            if (definition->second.name)
                name = *definition->second.name;
            if (definition->second.unit)
                name += " [" + *definition->second.unit + "]";
            if (definition->second.dataType)
                type = *definition->second.dataType;
        }
        types[name] = String::toLower(type);
        std::map<uint32_t, Variable>& fieldValues = values[name];
        for (uint32_t entry = firstEntry; entry <= lastEntry; ++entry)
            fieldValues.try_emplace(entry,
                                    headerInRow ? matrix.getValue({entry, field}) : matrix.getValue({field, entry}));
    }
}

std::optional<Variable> TableValueExtractor::convertValue(const Variable& value, const std::string& type,
                                                          char decimalSeparator)
{
    if (type == "string")
        return value;
    std::string text = textOf(value);
    if (StringToNumericCheck::isNotANumber(text))
        return Variable();
    if (type == "datetime") {
        std::erase(text, '"');
        text = trimmed(std::move(text));
        if (!mayBeDateTime(text))
            return std::nullopt;
        const std::optional<DateTime::DateFormat> format = DateTime::detectDateTimeFormat(text);
        if (!format)
            return std::nullopt;
        try {
            return Variable(*format == DateTime::Duration ? DateTime::durationToMsec(text)
                                                          : DateTime::timestampToMsec(text, *format));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (!StringToVariableConverter::normaliseNumericString(text, decimalSeparator))
        return std::nullopt;
    // An empty cell is a value that was not measured, as "nan" is, and no 0.
    if (text.empty())
        return Variable();
    if (type == "double" && StringToNumericCheck::fitsInDouble(text))
        return Variable(parse<double>(text));
    if (type == "float" && StringToNumericCheck::fitsInFloat(text))
        return Variable(parse<float>(text));
    if (type == "int32" && StringToNumericCheck::fitsInInt32(text))
        return Variable(parse<int32_t>(text));
    if (type == "int64" && StringToNumericCheck::fitsInInt64(text))
        return Variable(parse<int64_t>(text));
    return std::nullopt;
}

std::string TableValueExtractor::typeNameOf(const std::string& field, const std::list<Variable>& values)
{
    const auto value = std::ranges::find_if(values, [](const Variable& entry) { return !entry.isNotANumber(); });
    if (value == values.end())
        throw std::runtime_error("The field \"" + field + "\" holds no values.");
    return value->getTypeName();
}

bool TableValueExtractor::convertFieldValues(Fields& fields, IndexedValues& values, const Types& types,
                                             char decimalSeparator)
{
    constexpr std::string_view knownTypes[] = {"string", "datetime", "double", "float", "int32", "int64"};
    bool allConverted = true;
    for (auto field = values.begin(); field != values.end(); field = values.erase(field)) {
        const std::string& name = field->first;
        const auto typeEntry = types.find(name);
        const std::string type = typeEntry == types.end() ? "" : String::toLower(typeEntry->second);
        const bool known = std::ranges::find(knownTypes, type) != std::end(knownTypes);
        std::list<Variable> converted;
        for (const auto& [index, value] : field->second) {
            if (std::optional<Variable> result = known ? convertValue(value, type, decimalSeparator) : std::nullopt) {
                converted.push_back(std::move(*result));
                continue;
            }
            runReport() += "Failed to convert value: " + name + " = " + textOf(value) +
                           (known ? " intended type: " : " unknown intended type: ") + type + "\n";
            allConverted = false;
        }
        if (!fields.try_emplace(name, std::move(converted)).second) {
            // Two columns of one name would otherwise lose the second without a word.
            runReport() += "Two fields are named \"" + name + "\"; the second one is not imported.\n";
            allConverted = false;
        }
    }
    return allConverted;
}

bool TableValueExtractor::extractTable(Fields& fields, const std::list<const EntityTableSelectedRanges*>& ranges,
                                       const GenericDataStructMatrix& matrix, char decimalSeparator,
                                       const TableDefinitions& definitions, const std::string& /*tableName*/)
{
    IndexedValues values;
    Types types;
    for (const EntityTableSelectedRanges* range : ranges)
        collectRangeValues(*range, matrix, values, types, definitions);
    return convertFieldValues(fields, values, types, decimalSeparator);
}

void TableValueExtractor::extractLevelFields(Fields& fields, const ClassificationLevel& level, const Tables& tables,
                                             const TableDefinitions& definitions)
{
    bool ok = true;
    for (const auto& [tableName, table] : tables) {
        const GenericDataStructMatrix matrix = table->getTable();
        std::list<const EntityTableSelectedRanges*> ranges;
        std::string misfits;
        for (const auto& range : level.ranges) {
            if (range->getTableName() != tableName)
                continue;
            ranges.push_back(range.get());
            if (!rangeFitsTable(*range, matrix))
                misfits += (misfits.empty() ? "" : ", ") + range->getName();
        }
        if (!misfits.empty())
            throw std::runtime_error(misfits);
        if (!extractTable(fields, ranges, matrix, table->getDecimalDelimiter(), definitions, tableName)) {
            runReport() += "The listed failure was detected in table: " + tableName + "\n";
            ok = false;
        }
    }
    if (!ok)
        throw std::runtime_error(conversionFailed);
}

void TableValueExtractor::extractCsvLevelFields(Fields& fields, const ClassificationLevel& level, EntityFileCSV& file,
                                                const TableDefinitions& definitions)
{
    extractCsvLevelFields(fields, level, file.getTable(), file.getDecimalDelimiter(), file.getName(), definitions);
}

void TableValueExtractor::extractCsvLevelFields(Fields& fields, const ClassificationLevel& level,
                                                const GenericDataStructMatrix& matrix, char decimalSeparator,
                                                const std::string& fileName, const TableDefinitions& definitions)
{
    std::list<const EntityTableSelectedRanges*> ranges;
    std::list<std::string> misfits;
    for (const auto& range : level.ranges) {
        ranges.push_back(range.get());
        if (!rangeFitsTable(*range, matrix))
            misfits.push_back(range->getName());
    }
    if (!misfits.empty())
        throw std::runtime_error("Ranges detected that do not match the targeted table: " +
                                 String::join(misfits, ", "));
    if (!extractTable(fields, ranges, matrix, decimalSeparator, definitions, fileName)) {
        runReport() += "The listed failure was detected in table: " + fileName + "\n";
        throw std::runtime_error(conversionFailed);
    }
}

} // namespace bv::datasetImport
