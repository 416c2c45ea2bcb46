#pragma once

#include "BVCore/DataStructures/GenericDataStructMatrix.h"
#include "BVCore/Variable/Variable.h"
#include "DatasetImportService/Classification/ClassificationLevel.h"

#include <list>
#include <map>
#include <memory>
#include <string>

class EntityFileCSV;

namespace bv {
class IVisualisationTable;
}

namespace bv::datasetImport {

/// The findings of the current run of a handler: what could not be read, line by line. Handlers show it or store it
/// and empty it. Only code that holds the service's action mutex touches it.
std::string& runReport();

/// Reads the values of classified ranges from tables and converts them to the ranges' data types.
class TableValueExtractor {
public:
    /// Field name to values, in table order.
    using Fields = std::map<std::string, std::list<Variable>>;
    /// Field name to values by their index in the table.
    using IndexedValues = std::map<std::string, std::map<uint32_t, Variable>>;
    using Types = std::map<std::string, std::string>;
    using Tables = std::map<std::string, std::shared_ptr<IVisualisationTable>>;
    /// Where a field lies in its table, so that a value that fails can be named by its cell.
    struct Origin {
        TableCfg::TableHeaderMode mode;
        /// The matrix column of a field in a table whose header is its first row, else its matrix row.
        uint32_t index;
    };
    using Origins = std::map<std::string, Origin>;

    TableValueExtractor() = delete;

    /// Whether a field may lack a value in a row. A quantity may: the point was not measured. A parameter may not,
    /// since its value is the point's place on the axis, and a value that belongs nowhere is no result.
    enum class Gaps { Allowed, Refused };

    /// Reads the ranges of the level that lie on the given tables, in the order of the table names. Throws
    /// std::runtime_error when a range lies outside its table or a value does not convert; each value that failed is
    /// in the run report.
    static void extractLevelFields(Fields& fields, const ClassificationLevel& level, const Tables& tables,
                                   const TableDefinitions& definitions, Gaps gaps = Gaps::Allowed);
    /// The same for one CSV file, on which every range of the level counts.
    static void extractCsvLevelFields(Fields& fields, const ClassificationLevel& level, EntityFileCSV& file,
                                      const TableDefinitions& definitions, Gaps gaps = Gaps::Allowed);
    /// With the file's table, read once by the caller.
    static void extractCsvLevelFields(Fields& fields, const ClassificationLevel& level,
                                      const GenericDataStructMatrix& matrix, char decimalSeparator,
                                      const std::string& fileName, const TableDefinitions& definitions,
                                      Gaps gaps = Gaps::Allowed);

    static bool rangeFitsTable(const EntityTableSelectedRanges& range, const GenericDataStructMatrix& matrix);
    static void collectRangeValues(const EntityTableSelectedRanges& range, const GenericDataStructMatrix& matrix,
                                   IndexedValues& values, Types& types, const TableDefinitions& definitions,
                                   Origins* origins = nullptr);
    /// Adds the fields that are not there yet; a name that is reports the clash. Returns false when a value did not
    /// convert or a name clashed. Each value that failed is reported with the reason, and with its cell as the user
    /// counts rows and columns where the field's origin is known.
    static bool convertFieldValues(Fields& fields, IndexedValues& values, const Types& types, char decimalSeparator,
                                   const Origins* origins = nullptr, Gaps gaps = Gaps::Allowed);
    /// Why a text is no value of the type, in words for the run report: "lies outside the range of double".
    static std::string whyNotConverted(const std::string& text, const std::string& type, char decimalSeparator);
    /// The type of the field's values: that of its first value that is one, since a cell not measured is no value.
    /// std::runtime_error naming the field when it holds none.
    static std::string typeNameOf(const std::string& field, const std::list<Variable>& values);

    /// One value, or none when the text does not hold one of the type.
    static std::optional<Variable> convertValue(const Variable& value, const std::string& type, char decimalSeparator);

private:
    static bool extractTable(Fields& fields, const std::list<const EntityTableSelectedRanges*>& ranges,
                             const GenericDataStructMatrix& matrix, char decimalSeparator,
                             const TableDefinitions& definitions, const std::string& tableName, Gaps gaps);
};

} // namespace bv::datasetImport
