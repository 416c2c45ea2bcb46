/*
 * Describes an imported table by its size, its source file and the position of its header. Size
 * and source are fields that read-only properties show, while the header position is kept as a
 * property and read back from there, as text or as a mode. So the setters come first, then
 * createProperties with the mode, and after that the header getters.
 */
#include "BVModelEntities/DataImport/EntityParameterizedDataTable.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Files/HeaderPosition.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

BV_REGISTER_ENTITY(EntityParameterizedDataTable);

void EntityParameterizedDataTable::SetTableDimensions(uint32_t rows, uint32_t columns)
{
    m_rowCount = static_cast<int32_t>(rows);
    m_columnCount = static_cast<int32_t>(columns);
}

void EntityParameterizedDataTable::SetSourceFile(const std::string& fileName, const std::string& filePath)
{
    m_fileName = fileName;
    m_filePath = filePath;
}

void EntityParameterizedDataTable::createProperties(bv::TableCfg::TableHeaderMode mode)
{
    const PropertyDefiner size(getProperties(), "Table properties");
    size.addInteger("Number of rows", m_rowCount).setReadOnly(true);
    size.addInteger("Number of columns", m_columnCount).setReadOnly(true);

    const PropertyDefiner source = size.inGroup("Source file");
    source.addString("File name", m_fileName).setReadOnly(true);
    source.addString("File path", m_filePath).setReadOnly(true);

    // The range that is shown begins after the header.
    if (mode == bv::TableCfg::TableHeaderMode::FirstColumn) {
        // With the header in the first column, the shown range starts at column 1 and row 0, which
        // leaves out column 0. Other modes keep the limits that the members already have.
        m_minCol = 1;
        m_minRow = 0;
    }
    bv::headerPosition::createProperty(getProperties(), mode);
    // The call must name the base class, since this class's own version without arguments does
    // nothing.
    EntityResultTable::createProperties();
}

std::string EntityParameterizedDataTable::getSelectedHeaderModeString() const
{
    return PropertyHelper::getSelectionPropertyValue(this, bv::headerPosition::name);
}

bv::TableCfg::TableHeaderMode EntityParameterizedDataTable::getSelectedHeaderMode() const
{
    return bv::TableCfg::stringToHeaderMode(getSelectedHeaderModeString());
}

void EntityParameterizedDataTable::describeFields(StoredFields& fields)
{
    EntityResultTable::describeFields(fields);
    fields.required("NumberOfRows", m_rowCount).required("NumberOfColumns", m_columnCount);
    fields.required("UniquesPerColumn", m_uniquesPerColumn);
    fields.required("SourceFileName", m_fileName).required("SourceFilePath", m_filePath);
}
