#include "BVModelEntities/Files/EntityFileCSV.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Files/HeaderPosition.h"
#include "BVModelEntities/Interfaces/TableFilters.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

#include <locale>
#include <stdexcept>

BV_REGISTER_ENTITY(EntityFileCSV);

namespace {

constexpr char csvGroup[] = "CSV Properties";
constexpr char rowDelimiterProperty[] = "Row Delimiter";
constexpr char columnDelimiterProperty[] = "Column Delimiter";
constexpr char escapesProperty[] = "Evaluate Escape Characters";
constexpr char decimalPointProperty[] = "Decimal point character";
constexpr char refinementProperty[] = "Consider for refinement";

constexpr char defaultRowDelimiter[] = R"(\n)";
constexpr char defaultColumnDelimiter[] = ";";

bool environmentWritesDecimalCommas()
{
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point() == ',';
    } catch (const std::runtime_error&) {
        // The environment names a locale that is not installed.
        return false;
    }
}

} // namespace

EntityFileCSV::EntityFileCSV(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityFileText(id, parent, observer, modelState)
{
    addDefaultVisualizationTypes(bv::VisualisationTypes::Table);
}

std::string EntityFileCSV::getRowDelimiter() const
{
    return getDelimiter(rowDelimiterProperty, defaultRowDelimiter);
}

std::string EntityFileCSV::getColumnDelimiter() const
{
    return getDelimiter(columnDelimiterProperty, defaultColumnDelimiter);
}

void EntityFileCSV::setRowDelimiter(const std::string& delimiter)
{
    PropertyHelper::setStringPropertyValue(delimiter, this, rowDelimiterProperty);
    setModified();
}

void EntityFileCSV::setColumnDelimiter(const std::string& delimiter)
{
    PropertyHelper::setStringPropertyValue(delimiter, this, columnDelimiterProperty);
    setModified();
}

bool EntityFileCSV::getEvaluateEscapeCharacter() const
{
    const auto* property = getProperties().getProperty<EntityPropertiesBoolean>(escapesProperty);
    return property && property->getValue();
}

bool EntityFileCSV::getConsiderForRefinement() const
{
    return PropertyHelper::getBoolPropertyValue(this, refinementProperty, csvGroup);
}

void EntityFileCSV::setConsiderForRefinement(bool consider)
{
    PropertyHelper::setBoolPropertyValue(consider, this, refinementProperty, csvGroup);
}

void EntityFileCSV::setTable(const bv::GenericDataStructMatrix& table)
{
    setText(getFormat().write(table));
}

bv::TableCfg EntityFileCSV::getTableConfig(bool includeData)
{
    bv::TableCfg table = includeData ? bv::TableCfg(getParsedTable(), getHeaderMode()) : bv::TableCfg();
    table.setEntityName(getName());
    table.setTitle(getName());
    return table;
}

char EntityFileCSV::getDecimalDelimiter()
{
    const auto* property = getProperties().getProperty<EntityPropertiesSelection>(decimalPointProperty);
    return property && !property->getValue().empty() ? property->getValue().front() : '.';
}

bv::TableCfg::TableHeaderMode EntityFileCSV::getHeaderMode()
{
    const auto* property = getProperties().getProperty<EntityPropertiesSelection>(bv::headerPosition::name);
    if (!property)
        throw std::runtime_error("Legacy entity. Please reimport the file");
    return bv::TableCfg::stringToHeaderMode(property->getValue());
}

bool EntityFileCSV::updateFromProperties()
{
    const bool layoutChanged =
        needsUpdate(rowDelimiterProperty, csvGroup) || needsUpdate(columnDelimiterProperty, csvGroup) ||
        needsUpdate(escapesProperty, csvGroup) || needsUpdate(bv::headerPosition::name, bv::headerPosition::group);

    const bool gridChanged = EntityFileText::updateFromProperties();
    if ((requiresDataUpdate() || layoutChanged) && getObserver())
        getObserver()->requestVisualisationIfNeeded(getEntityID());
    return gridChanged;
}

void EntityFileCSV::describeFields(StoredFields& fields)
{
    // Unlike that of other text files, the document has the encoding among its properties only.
    EntityFile::describeFields(fields);

    std::string filters = fields.isWriting() ? bv::TableFilters::toText(m_activeFilters) : std::string();
    fields.optional(bv::TableFilters::storageKey, filters);
    if (fields.isReading() && !bv::TableFilters::fromText(filters, m_activeFilters)) {
        BV_LOG_AS("EntityFileCSV::readSpecificDataFromDataBase", bv::ERROR_LOG,
                  "Failed to parse active filters for EntityFileCSV { \"Entity\": \"" << getName() << "\" }");
    }
}

void EntityFileCSV::setSpecializedProperties()
{
    EntityFileText::setSpecializedProperties();

    const PropertyDefiner csv(getProperties(), csvGroup, "DatasetImportService");
    csv.addString(rowDelimiterProperty, defaultRowDelimiter);
    csv.addString(columnDelimiterProperty, defaultColumnDelimiter);
    csv.addBool(escapesProperty, false)
        .setToolTip("If enabled escape characters in the text will be evaluated (e.g. \"\\n\" in the text will "
                    "result in a new line character)");

    bv::headerPosition::createProperty(getProperties(), bv::TableCfg::TableHeaderMode::FirstRow)
        .setToolTip("Indicates how the table header is determined.");

    const PropertyDefiner text(getProperties(), textGroup, "default");
    text.addSelection(decimalPointProperty, {".", ","}, environmentWritesDecimalCommas() ? "," : ".");
    text.inGroup(csvGroup).addBool(refinementProperty, true);
}

void EntityFileCSV::forgetDerivedContent()
{
    EntityFileText::forgetDerivedContent();
    m_parsed.reset();
}

std::string EntityFileCSV::getDelimiter(std::string_view name, const char* fallback) const
{
    const auto* property = getProperties().getProperty<EntityPropertiesString>(name);
    return property && !property->getValue().empty() ? property->getValue() : fallback;
}

bv::CsvFormat EntityFileCSV::getFormat()
{
    return {.rowDelimiter = bv::String::evaluateEscapeCharacters(getRowDelimiter()),
            .columnDelimiter = bv::String::evaluateEscapeCharacters(getColumnDelimiter()),
            .decimalPoint = getDecimalDelimiter(),
            .evaluateEscapes = getEvaluateEscapeCharacter()};
}

const bv::GenericDataStructMatrix& EntityFileCSV::getParsedTable()
{
    const Encoding encoding = getTextEncoding();
    const bv::CsvFormat format = getFormat();
    if (!m_parsed || m_parsed->encoding != encoding || m_parsed->format != format)
        m_parsed = ParsedTable{encoding, format, format.parse(getDecodedText())};
    return m_parsed->cells;
}
