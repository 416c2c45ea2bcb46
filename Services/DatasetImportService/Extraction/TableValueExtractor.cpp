/*
 * Turns the cells of selected table ranges into lists of typed values, one list per named field,
 * and writes down why a cell failed. A level reader checks that its ranges fit the table and
 * passes them to extractTable. That collects the raw cells by field name and entry index, together
 * with the field's type and origin, and then has convertFieldValues convert them. A cell that
 * fails does not stop the conversion: it adds a line to the run report, which all calls share, and
 * the level reader throws once the table or tables are done.
 */
#include "DatasetImportService/Extraction/TableValueExtractor.h"

#include "BVCore/Text/NumberReading.h"
#include "BVCore/Text/String.h"
#include "BVCore/Text/StringToNumericCheck.h"
#include "BVCore/Variable/StringToVariableConverter.h"
#include "BVGui/Tables/TableIndexSchemata.h"
#include "BVModelEntities/Files/EntityFileCSV.h"
#include "BVSystem/Time/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace bv::datasetImport {

namespace {

using HeaderMode = TableCfg::TableHeaderMode;

// Both level readers throw this summary. The cells and reasons are in the run report by then, so
// the exception does not repeat them.
constexpr char conversionFailed[] = "Failed to transform table entries into the desired format.";

// The text form of a cell, whatever type it holds, so that conversion and error messages work on
// one representation. A cell without a value, or with a type that has no text form here, gives an
// empty string.
std::string textOf(const Variable& value)
{
    if (value.isConstCharPtr())
        return value.getString();
    return value.visit([](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        // The test for bool has to come before the one for arithmetic types, since bool is
        // arithmetic too and std::to_chars has no usable overload for it.
        if constexpr (std::is_same_v<T, std::monostate>)
            return "";
        else if constexpr (std::is_same_v<T, bool>)
            return held ? "true" : "false";
        else if constexpr (std::is_arithmetic_v<T>) {
            // to_chars writes the shortest text that reads back as the same number, so 0.1 stays
            // "0.1". A double needs at most 24 characters, which the buffer holds with room to
            // spare.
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
    // A text of nothing but blanks has no first character to keep. Past this check
    // find_last_not_of must find one too: for " 12 " first is 1 and last is 2, so two characters
    // are copied.
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

/// The value when the whole text is a number of the type, in its range.
template <typename Number>
std::optional<Variable> readAs(const std::string& text)
{
    if (const std::optional<Number> number = readWholeNumber<Number>(text))
        return Variable(*number);
    return std::nullopt;
}

/// Only texts that begin with a digit can be dates, times or durations; trying the formats on others is wasted work.
bool mayBeDateTime(const std::string& text)
{
    // A leading minus passes as well: "-5" goes on to the format detection, while "abc" and an
    // empty text stop here.
    return !text.empty() && ((text.front() >= '0' && text.front() <= '9') || text.front() == '-');
}

// Matrix indices counted from 0, with both ends included. A first index above the last one means
// an empty span, which the loops in collectRangeValues pass over.
struct RangeBounds {
    uint32_t firstRow, lastRow, firstColumn, lastColumn;
};

// Resolves a range to matrix indices. The matrix must have at least one row and one column,
// because the last index is the count minus 1 in unsigned arithmetic and would wrap around for 0;
// collectRangeValues returns before that. Explicit bounds are taken as they are, so rangeFitsTable
// has to have accepted the range.
RangeBounds boundsOf(const EntityTableSelectedRanges& range, const GenericDataStructMatrix& matrix)
{
    const HeaderMode mode = range.getTableHeaderMode();
    const TableRange selected = TableIndexSchemata::userRangeToMatrixRange(range.getSelectedRange(), mode);
    // Index 0 holds the names in the header's direction and is no data. With the header in the
    // first row, an entire column of a 5-row matrix runs over rows 1 to 4; with the header in the
    // first column it runs over rows 0 to 4.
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

/// The cell of an entry of a field as the user counts rows and columns: "row 3, column 2".
std::string cellName(const TableValueExtractor::Origin& origin, uint32_t entry)
{
    // The counterpart of the split in collectRangeValues: with the header in the first row a field
    // is a column and its entries are rows, otherwise the two swap.
    const bool fieldsAreColumns = origin.mode == HeaderMode::FirstRow;
    const auto row = static_cast<int>(fieldsAreColumns ? entry : origin.index);
    const auto column = static_cast<int>(fieldsAreColumns ? origin.index : entry);
    // The range covers a single cell, so its bottom row and left column are that cell's
    // coordinates after the shift to the user's counting.
    const TableRange user = TableIndexSchemata::matrixToUserRange(TableRange(row, column, row, column), origin.mode);
    return "row " + std::to_string(user.getBottomRow()) + ", column " + std::to_string(user.getLeftColumn());
}

} // namespace

std::string& runReport()
{
    // One string for the whole process, created at the first call. Lines pile up over calls until
    // somebody clears it, as CSVSchemaImporter::execute does when it starts.
    static std::string report;
    return report;
}

// Checks just the bounds that boundsOf will use. A range that selects entire columns takes its
// rows from the matrix, so its stored rows may lie outside; the same goes for the columns of a
// range that selects entire rows.
bool TableValueExtractor::rangeFitsTable(const EntityTableSelectedRanges& range, const GenericDataStructMatrix& matrix)
{
    const TableRange selected =
        TableIndexSchemata::userRangeToMatrixRange(range.getSelectedRange(), range.getTableHeaderMode());
    // The order matters: once the top row is at least 0 and the bottom row is not above it, the
    // bottom row cannot be negative and the cast to unsigned keeps its value. In a matrix of 5
    // rows a bottom row of 4 fits and 5 does not.
    const bool rowsFit = selected.getTopRow() >= 0 && selected.getBottomRow() >= selected.getTopRow() &&
                         static_cast<uint32_t>(selected.getBottomRow()) < matrix.getNumberOfRows();
    const bool columnsFit = selected.getLeftColumn() >= 0 && selected.getRightColumn() >= selected.getLeftColumn() &&
                            static_cast<uint32_t>(selected.getRightColumn()) < matrix.getNumberOfColumns();
    return (range.getSelectEntireRow() || columnsFit) && (range.getSelectEntireColumn() || rowsFit);
}

// Adds the raw cells of one range to the collections and converts nothing. Several ranges can be
// gathered into the same maps, where the field name is the key.
void TableValueExtractor::collectRangeValues(const EntityTableSelectedRanges& range,
                                             const GenericDataStructMatrix& matrix, IndexedValues& values, Types& types,
                                             const TableDefinitions& definitions, Origins* origins)
{
    if (matrix.getNumberOfRows() == 0 || matrix.getNumberOfColumns() == 0)
        return;
    const bool headerInRow = range.getTableHeaderMode() == HeaderMode::FirstRow;
    const RangeBounds bounds = boundsOf(range, matrix);
    // From here on the code speaks of fields and entries instead of rows and columns, so one pair
    // of loops serves both header positions.
    const uint32_t firstField = headerInRow ? bounds.firstColumn : bounds.firstRow;
    const uint32_t lastField = headerInRow ? bounds.lastColumn : bounds.lastRow;
    const uint32_t firstEntry = headerInRow ? bounds.firstRow : bounds.firstColumn;
    const uint32_t lastEntry = headerInRow ? bounds.lastRow : bounds.lastColumn;
    const auto& fieldDefinitions = headerInRow ? definitions.columnDefinitions : definitions.rowDefinitions;

    for (uint32_t field = firstField; field <= lastField; ++field) {
        const Variable& header = headerInRow ? matrix.getValue({0, field}) : matrix.getValue({field, 0});
        std::string name = textOf(header);
        // Quotes around a header are no part of the name, or "Voltage" with and without them would
        // become two fields.
        std::erase(name, '"');
        std::string type = range.getSelectedType();
        // Definitions are keyed by the matrix index of the field, counted from 0. Whatever a
        // definition leaves out keeps the value from the header or the range.
        if (const auto definition = fieldDefinitions.find(field); definition != fieldDefinitions.end()) {
            if (definition->second.name)
                name = *definition->second.name;
            // The unit goes into the name in the form that CSVSchemaImporter::extractUnitFromName
            // takes apart again: name "U" and unit "V" give the field "U [V]".
            if (definition->second.unit)
                name += " [" + *definition->second.unit + "]";
            if (definition->second.dataType)
                type = *definition->second.dataType;
        }
        types[name] = String::toLower(type);
        if (origins)
            origins->try_emplace(name, Origin{range.getTableHeaderMode(), field});
        // This creates the field even when the table has a header and no entries. It then reaches
        // the output as an empty list, and typeNameOf can name it as a field without values.
        std::map<uint32_t, Variable>& fieldValues = values[name];
        for (uint32_t entry = firstEntry; entry <= lastEntry; ++entry)
            fieldValues.try_emplace(entry,
                                    headerInRow ? matrix.getValue({entry, field}) : matrix.getValue({field, entry}));
    }
}

// The result has three outcomes: a value, an empty Variable for a cell without a measurement, and
// nullopt for a text that is wrong for the type. Callers must keep the last two apart, because a
// gap can be allowed while a wrong text is a failure.
std::optional<Variable> TableValueExtractor::convertValue(const Variable& value, const std::string& type,
                                                          char decimalSeparator)
{
    // Returned before the check for NaN, so a text cell reading "nan" stays that text.
    if (type == "string")
        return value;
    std::string text = textOf(value);
    if (StringToNumericCheck::isNotANumber(text))
        return Variable();
    if (type == "datetime") {
        // Quotes go before the blanks. In the other order a blank just inside the quotes would
        // survive and spoil the format detection.
        std::erase(text, '"');
        text = trimmed(std::move(text));
        if (!mayBeDateTime(text))
            return std::nullopt;
        const std::optional<DateTime::DateFormat> format = DateTime::detectDateTimeFormat(text);
        if (!format)
            return std::nullopt;
        // A text can match a format and still hold an impossible value. The exception is turned
        // into a failure of this one cell, so the remaining cells are still converted and
        // reported.
        try {
            return Variable(*format == DateTime::Duration ? DateTime::durationToMsec(text)
                                                          : DateTime::timestampToMsec(text, *format));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (!StringToVariableConverter::normaliseNumericString(text, decimalSeparator))
        return std::nullopt;
    // An empty cell is a value that was not measured, as "nan" is, and no 0; so is every spelling of NaN or infinity
    // that the reader takes (" nan", "Infinity"), which no series may hold as a number.
    if (text.empty())
        return Variable();
    // Tested for the integer types too, so "Infinity" in an int32 column is a gap and no
    // conversion error.
    if (const std::optional<double> real = readWholeNumber<double>(text); real && !std::isfinite(*real))
        return Variable();
    if (type == "double")
        return readAs<double>(text);
    if (type == "float")
        return readAs<float>(text);
    if (type == "int32")
        return readAs<int32_t>(text);
    if (type == "int64")
        return readAs<int64_t>(text);
    return std::nullopt;
}

// Only explains a failure that convertValue has already found; for a text that does convert the
// answer would mean nothing. It repeats the normalisation with the same separator so that both
// look at the same text.
std::string TableValueExtractor::whyNotConverted(const std::string& text, const std::string& type,
                                                 char decimalSeparator)
{
    if (type == "datetime")
        return "is no date, time or duration of a known format";
    const char grouping = decimalSeparator == '.' ? ',' : '.';
    std::string normalised = text;
    if (!StringToVariableConverter::normaliseNumericString(normalised, decimalSeparator)) {
        // The more specific reasons come first. With "." as decimal point, "1.2.3" holds it twice
        // and gets this message instead of the general one.
        if (std::ranges::count(normalised, decimalSeparator) > 1)
            return std::string("holds the decimal point \"") + decimalSeparator + "\" more than once";
        if (normalised.find(grouping) != std::string::npos)
            return std::string("is no number with \"") + decimalSeparator + "\" as decimal point, where a \"" +
                   grouping + "\" only separates groups of three digits (" +
                   (decimalSeparator == '.' ? "1,000.5" : "1.000,5") +
                   "); write the number with the table's decimal point, or change its \"Decimal point character\"";
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        // Looks for a blank with a digit on either side, as in "1 00". The position checks keep
        // the look at both neighbours inside the text.
        for (size_t blank = normalised.find(' '); blank != std::string::npos; blank = normalised.find(' ', blank + 1))
            if (blank > 0 && blank + 1 < normalised.size() && digit(normalised[blank - 1]) &&
                digit(normalised[blank + 1]))
                return "is no number, since a blank only separates groups of three digits";
        return "is no number";
    }
    // The text is a number after all, so the type is what rejected it: "2.5" is no int32, and
    // "1e39" is beyond a float, although both read as a double.
    if (const std::optional<double> number = readWholeNumber<double>(normalised)) {
        if (type == "int32" || type == "int64")
            return "is no whole number within the range of " + type;
        return "lies outside the range of " + type;
    }
    // from_chars tells a number beyond the range of a double from a text that is none.
    double ignored = 0;
    // For "1e400" from_chars reports result_out_of_range and stops at the end of the text. The
    // check of the end keeps "1e400x" from being called a number out of range.
    const auto [end, error] = std::from_chars(normalised.data(), normalised.data() + normalised.size(), ignored);
    if (error == std::errc::result_out_of_range && end == normalised.data() + normalised.size())
        return "lies outside the range of " + type;
    return "is no number";
}

// Gaps at the start are skipped, because an empty Variable would give the type of no value.
std::string TableValueExtractor::typeNameOf(const std::string& field, const std::list<Variable>& values)
{
    const auto value = std::ranges::find_if(values, [](const Variable& entry) { return !entry.isNotANumber(); });
    if (value == values.end())
        throw std::runtime_error("The field \"" + field + "\" holds no values.");
    return value->getTypeName();
}

// Empties values while it works: a field's raw cells are freed as soon as its converted list
// exists, so a large table is not held twice.
bool TableValueExtractor::convertFieldValues(Fields& fields, IndexedValues& values, const Types& types,
                                             char decimalSeparator, const Origins* origins, Gaps gaps)
{
    constexpr std::string_view knownTypes[] = {"string", "datetime", "double", "float", "int32", "int64"};
    bool allConverted = true;
    for (auto field = values.begin(); field != values.end(); field = values.erase(field)) {
        const std::string& name = field->first;
        const auto typeEntry = types.find(name);
        const std::string type = typeEntry == types.end() ? "" : String::toLower(typeEntry->second);
        // A field with no type entry or a type not in the list fails cell by cell, with a line
        // that calls the type unknown.
        const bool known = std::ranges::find(knownTypes, type) != std::end(knownTypes);
        std::list<Variable> converted;
        // The inner map is ordered by entry index, so the list follows the table. The index itself
        // is dropped after this loop and serves just to name the cell of a failure.
        for (const auto& [index, value] : field->second) {
            std::optional<Variable> result = known ? convertValue(value, type, decimalSeparator) : std::nullopt;
            const bool isGap = result && result->isNotANumber();
            // An allowed gap is stored as an empty value and not left out. That keeps the lists of
            // one table equally long, so the n-th quantity value still belongs to the n-th
            // parameter value.
            if (result && !(isGap && gaps == Gaps::Refused)) {
                converted.push_back(std::move(*result));
                continue;
            }
            const std::string text = textOf(value);
            std::string line = "Failed to convert value: " + name + " = " + text +
                               (known ? " intended type: " : " unknown intended type: ") + type;
            if (origins && origins->contains(name))
                line += " (" + cellName(origins->at(name), index) + ")";
            if (isGap)
                line += ": \"" + text +
                        "\" is no value, and a parameter needs one in every row, which is the point's "
                        "place on its axis";
            else if (known)
                line += ": \"" + text + "\" " + whyNotConverted(text, type, decimalSeparator);
            runReport() += line + "\n";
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
                                       const TableDefinitions& definitions, const std::string& /*tableName*/, Gaps gaps)
{
    // Shared by the ranges of this table. Two ranges over the same column, say rows 1 to 5 and 4
    // to 9, thus end up as one field with rows 1 to 9.
    IndexedValues values;
    Types types;
    Origins origins;
    for (const EntityTableSelectedRanges* range : ranges)
        collectRangeValues(*range, matrix, values, types, definitions, &origins);
    return convertFieldValues(fields, values, types, decimalSeparator, &origins, gaps);
}

// The fields of all tables go into the same map, so a name that occurs in two tables is reported
// as a clash by convertFieldValues.
void TableValueExtractor::extractLevelFields(Fields& fields, const ClassificationLevel& level, const Tables& tables,
                                             const TableDefinitions& definitions, Gaps gaps)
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
        // Thrown before a cell of this table is read, since its bounds could point outside the
        // matrix. Fields of tables handled earlier are already in the output, so a caller must not
        // use it after an exception.
        if (!misfits.empty())
            throw std::runtime_error("Ranges detected that do not match the targeted table: " + misfits);
        if (!extractTable(fields, ranges, matrix, table->getDecimalDelimiter(), definitions, tableName, gaps)) {
            // The run goes on to the next table, so the user gets the failures of the other tables
            // in the same report before the exception ends it.
            runReport() += "The listed failure was detected in table: " + tableName + "\n";
            ok = false;
        }
    }
    if (!ok)
        throw std::runtime_error(conversionFailed);
}

void TableValueExtractor::extractCsvLevelFields(Fields& fields, const ClassificationLevel& level, EntityFileCSV& file,
                                                const TableDefinitions& definitions, Gaps gaps)
{
    extractCsvLevelFields(fields, level, file.getTable(), file.getDecimalDelimiter(), file.getName(), definitions,
                          gaps);
}

void TableValueExtractor::extractCsvLevelFields(Fields& fields, const ClassificationLevel& level,
                                                const GenericDataStructMatrix& matrix, char decimalSeparator,
                                                const std::string& fileName, const TableDefinitions& definitions,
                                                Gaps gaps)
{
    std::list<const EntityTableSelectedRanges*> ranges;
    std::list<std::string> misfits;
    // There is no comparison of table names here, unlike in extractLevelFields: a classification
    // made on one CSV file is applied to others of the same layout.
    for (const auto& range : level.ranges) {
        ranges.push_back(range.get());
        if (!rangeFitsTable(*range, matrix))
            misfits.push_back(range->getName());
    }
    if (!misfits.empty())
        throw std::runtime_error("Ranges detected that do not match the targeted table: " +
                                 String::join(misfits, ", "));
    if (!extractTable(fields, ranges, matrix, decimalSeparator, definitions, fileName, gaps)) {
        runReport() += "The listed failure was detected in table: " + fileName + "\n";
        throw std::runtime_error(conversionFailed);
    }
}

} // namespace bv::datasetImport
