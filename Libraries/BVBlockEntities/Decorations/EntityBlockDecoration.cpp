/*
 * Gives decorations their shared placement properties and carries the values over to a graphics
 * item. createProperties defines them, updateFromProperties has the item rebuilt after an edit,
 * and applyDecorationPropertiesToCfg copies the current values into an item's configuration.
 */
#include "BVBlockEntities/Decorations/EntityBlockDecoration.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"

namespace bv {

// The caller picks the name of the lock property and must read it back under exactly that
// spelling; "Z Value" is fixed.
void EntityBlockDecoration::addPlacementProperties(const PropertyDefiner& block, const std::string& lockName)
{
    block.addBool(lockName, false).setToolTip("If enabled, the block item cannot be moved by mouse in the scene.");
    block.addInteger("Z Value", 0, 0, 999'999'999)
        .setAllowCustomValues(false)
        .setToolTip("Z Value for the block item in the graphics scene. Items with higher Z Values are drawn on top of "
                    "items with lower Z Values.");
}

void EntityBlockDecoration::createProperties()
{
    const PropertyDefiner block(getProperties(), group);
    addPlacementProperties(block, "Lock Movement");
    // The numbers are default, minimum and maximum; a full turn is left out because 360 degrees
    // looks the same as 0.
    block.addDouble("Rotation", 0.0, 0.0, 359.99).setToolTip("Rotation of the block decoration in degrees.");
    block.addBool("Flip Horizontal", false);
    block.addBool("Flip Vertical", false);
}

bool EntityBlockDecoration::updateFromProperties()
{
    getProperties().forceResetUpdateForAllProperties();
    createBlockItem();
    // No property is shown or hidden here, so there is no change of the grid to report.
    return false;
}

// The item must not be null. The flips go into the transform before it is handed over, and the
// lock is inverted: locked means not moveable.
void EntityBlockDecoration::applyDecorationPropertiesToCfg(GraphicsItemCfg* item) const
{
    Transform transform(getRotation(), {});
    transform.setFlipState(Transform::FlipHorizontally, getFlipHorizontal());
    transform.setFlipState(Transform::FlipVertically, getFlipVertical());
    item->setTransform(transform);
    item->setGraphicsItemFlag(GraphicsItemCfg::Moveable, !getLockMovement());
    item->setZValue(getZValue());
}

} // namespace bv
