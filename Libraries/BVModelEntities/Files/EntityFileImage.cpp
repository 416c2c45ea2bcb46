#include "BVModelEntities/Files/EntityFileImage.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVSystem/Exceptions/Exception.h"

BV_REGISTER_ENTITY(EntityFileImage);
static const EntityFactoryRegistrar<EntityFileImage> registrarOfImageExtensions{
    bv::FileExtension::PNG, bv::FileExtension::JPEG, bv::FileExtension::SVG};

EntityFileImage::EntityFileImage(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityFile(id, parent, observer, modelState)
{
    addDefaultVisualizationTypes(bv::VisualisationTypes::Image);
}

const std::vector<char>& EntityFileImage::getImage()
{
    if (!getDataEntity())
        throw bv::ObjectNotFoundException("EntityFileImage::getImage: Data entity not found");
    return getBytes();
}

void EntityFileImage::setImageFormat(bv::ImageFileFormat format)
{
    m_format = format;
    setModified();
}

void EntityFileImage::describeFields(StoredFields& fields)
{
    EntityFile::describeFields(fields);

    std::string format = bv::toString(m_format);
    fields.required("ImageFormat", format);
    m_format = bv::stringToImageFileFormat(format);
}
