/*
 * Defines the end of a pipeline, with one input and properties for the file's name, its type and a
 * headline. The code here creates and reads these settings.
 */
#include "BVBlockEntities/Pipelines/EntityBlockFileWriter.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

BV_REGISTER_ENTITY(EntityBlockFileWriter);

EntityBlockFileWriter::EntityBlockFileWriter(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                             ModelState* modelState)
    : EntityBlockPipelineBase(id, parent, observer, modelState,
                              {"File Writer", getIconName(), bv::DefaultColor::Yellow, "DataBase.svg"},
                              {getConnectorInput()})
{}

void EntityBlockFileWriter::createProperties()
{
    const PropertyDefiner file(getProperties(), "File Properties", "default");
    file.inGroup("Headline").addString("Description");
    file.addString("File Name");
    // The entries are plain texts that getFileType hands on unchanged, so renaming one changes
    // what its callers receive.
    file.addSelection("File type", {"txt", "json", "csv"}, "txt");
}

std::string EntityBlockFileWriter::getHeadline() const
{
    // The headline is kept under the property name "Description", which must match the one in
    // createProperties.
    return PropertyHelper::getStringPropertyValue(this, "Description");
}

std::string EntityBlockFileWriter::getFileName() const
{
    return PropertyHelper::getStringPropertyValue(this, "File Name");
}

std::string EntityBlockFileWriter::getFileType() const
{
    return PropertyHelper::getSelectionPropertyValue(this, "File type");
}
