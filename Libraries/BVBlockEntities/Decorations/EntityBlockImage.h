/*
 * Declares a diagram block for a picture whose bytes are kept in a separate stored entity.
 * Reference and format are fields saved with the block, while the look is held in properties,
 * which createBlockCfg combines into a graphics item.
 */
#pragma once

#include "BVBlockEntities/Blocks/AttachedData.h"
#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVGui/Types/ImageFileFormat.h"

namespace bv {

/// A picture in a diagram. The bytes of its file lie in a stored EntityBinaryData.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockImage : public EntityBlock {
public:
    BV_ENTITY_CLASS(EntityBlockImage);
    explicit EntityBlockImage(UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                              ModelState* modelState = nullptr);

    UID getImageEntityID() const { return m_image.getID(); }
    UID getImageEntityVersion() const { return m_image.getVersion(); }
    ImageFileFormat getImageFormat() const { return m_format; }
    void setImageEntity(UID id, UID version, ImageFileFormat format);
    // Takes ID and version from the data entity as they are now, so the entity needs both before
    // it is passed in. A version stored later is not picked up until this is called again.
    void setImageEntity(const EntityBase& data, ImageFileFormat format)
    {
        setImageEntity(data.getEntityID(), data.getEntityStorageVersion(), format);
    }

    /// Null, with an error, without a readable picture.
    std::unique_ptr<GraphicsItemCfg> createBlockCfg() override;
    void createProperties() override;
    bool updateFromProperties() override;
    ConnectionShape getDefaultConnectionShape() const override { return ConnectionShape::SmoothLine; }

protected:
    void describeFields(StoredFields& fields) override;

private:
    std::shared_ptr<EntityBinaryData> ensureFileIsLoaded();
    PenFCfg createBorderPen() const;

    AttachedData m_image;
    // Describes the bytes behind m_image, so setImageEntity changes the two together.
    ImageFileFormat m_format = ImageFileFormat::PNG;
};

} // namespace bv
