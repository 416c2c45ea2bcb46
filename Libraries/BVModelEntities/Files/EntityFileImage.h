#pragma once

#include "BVModelEntities/Files/EntityFile.h"
#include "BVModelEntities/Interfaces/IVisualisationImage.h"

#include <vector>

/// An imported picture.
class BV_MODEL_ENTITIES_EXPORT EntityFileImage : public EntityFile, public bv::IVisualisationImage {
public:
    BV_ENTITY_CLASS(EntityFileImage);

    explicit EntityFileImage(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                             ModelState* modelState = nullptr);

    /// Valid until the data entity is released or replaced. Throws ObjectNotFoundException when there is none.
    const std::vector<char>& getImage() override;
    bv::ImageFileFormat getImageFormat() const override { return m_format; }
    void setImageFormat(bv::ImageFileFormat format);

protected:
    void describeFields(StoredFields& fields) override;

private:
    bv::ImageFileFormat m_format = bv::ImageFileFormat::PNG;
};
