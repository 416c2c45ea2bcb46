/*
 * Offers a common base for blocks that only decorate a diagram. Its accessors read and write
 * properties of the group "Block" and keep no copies, so the properties made by createProperties
 * are the single source of the values. A derived class builds its own item and calls
 * applyDecorationPropertiesToCfg on it to bring in lock, stacking, rotation and flips.
 */
#pragma once

#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

class PropertyDefiner;

namespace bv {

/// A block without function, which the user can lock in place, stack, turn and mirror.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockDecoration : public EntityBlock {
public:
    using EntityBlock::EntityBlock;

    /// The lock and the place in the stack of items, which images have too.
    static void addPlacementProperties(const PropertyDefiner& block, const std::string& lockName);

    // The name must match the lockName that createProperties passes to addPlacementProperties.
    bool getLockMovement() const { return PropertyHelper::getBoolPropertyValue(this, "Lock Movement", group); }
    void setLockMovement(bool lock) { PropertyHelper::setBoolPropertyValue(lock, this, "Lock Movement", group); }
    int getZValue() const { return PropertyHelper::getIntegerPropertyValue(this, "Z Value", group); }
    void setZValue(int value) { PropertyHelper::setIntegerPropertyValue(value, this, "Z Value", group); }
    double getRotation() const { return PropertyHelper::getDoublePropertyValue(this, "Rotation", group); }
    void setRotation(double degrees) { PropertyHelper::setDoublePropertyValue(degrees, this, "Rotation", group); }
    bool getFlipHorizontal() const { return PropertyHelper::getBoolPropertyValue(this, "Flip Horizontal", group); }
    void setFlipHorizontal(bool flip) { PropertyHelper::setBoolPropertyValue(flip, this, "Flip Horizontal", group); }
    bool getFlipVertical() const { return PropertyHelper::getBoolPropertyValue(this, "Flip Vertical", group); }
    void setFlipVertical(bool flip) { PropertyHelper::setBoolPropertyValue(flip, this, "Flip Vertical", group); }

    // An override that adds properties of its own has to call this one too, or the accessors above
    // have nothing to read.
    void createProperties() override;
    bool updateFromProperties() override;
    ConnectionShape getDefaultConnectionShape() const override { return ConnectionShape::SmoothLine; }

protected:
    void applyDecorationPropertiesToCfg(GraphicsItemCfg* item) const;

private:
    // Private, so a derived class can have its own constant of this name without disturbing these
    // accessors.
    static constexpr char group[] = "Block";
};

} // namespace bv
