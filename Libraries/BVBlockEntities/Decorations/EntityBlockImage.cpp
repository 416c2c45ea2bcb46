/*
 * Shows a stored picture as a block in a diagram. The entity itself holds just a reference to the
 * data, by ID and version, and the file format; size, border, lock and stacking are properties.
 * createBlockCfg loads the data through the reference and joins it with the property values, and
 * updateFromProperties asks for a new item after an edit. An image has to be assigned with
 * setImageEntity before an item can be made.
 */
#include "BVBlockEntities/Decorations/EntityBlockImage.h"

#include "BVBlockEntities/Decorations/EntityBlockDecoration.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsItems/GraphicsImageItemCfg.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

namespace bv {

BV_REGISTER_ENTITY(EntityBlockImage);

EntityBlockImage::EntityBlockImage(UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityBlock(id, parent, observer, modelState)
{
    setBlockDefaults("Image", "Tree/Image");
}

// Stores the reference without loading anything, so a wrong ID shows up when createBlockCfg tries
// to read the data. The format must fit the bytes, since it is passed on with them.
void EntityBlockImage::setImageEntity(UID id, UID version, ImageFileFormat format)
{
    m_image.refer(id, version);
    m_format = format;
    setModified();
}

void EntityBlockImage::createProperties()
{
    // The spelling "Lock movement", with a small m, differs from the one in EntityBlockDecoration,
    // so that class's getter name cannot be used here. createBlockCfg reads this same spelling.
    EntityBlockDecoration::addPlacementProperties({getProperties(), "Block"}, "Lock movement");

    const PropertyDefiner image(getProperties(), "Image");
    const auto addSize = [&image](const char* name, const char* toolTip) {
        image.addInteger(name, 0, 0, 10'000).setAllowCustomValues(false).setSuffix("px").setToolTip(toolTip);
    };
    image.addBool("Maintain aspect ratio", true)
        .setToolTip("If enabled, the aspect ratio of the image is maintained when resizing the block item.");
    addSize("Width", "Width of the image in pixels. If set to 0, the original image width is used.");
    addSize("Height", "Height of the image in pixels. If set to 0, the original image height is used.");
    image.addBool("Draw border", false).setToolTip("If enabled, a border is drawn around the image.");
    // Hidden at first because "Draw border" starts off; updateFromProperties keeps width and color
    // in step with that switch from then on.
    image.addDouble("Border width", 1.0, 0.1, 100.0)
        .setSuffix("px")
        .setAllowCustomValues(false)
        .setToolTip("Thickness of the border drawn around the image.")
        .setVisible(false);
    image.addPainter("Border color", std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemBorderColor))
        .setToolTip("Color of the border drawn around the image.")
        .setVisible(false);
}

bool EntityBlockImage::updateFromProperties()
{
    // Switching "Draw border" on, for example, reveals the two border properties, and the result
    // tells the caller that the grid looks different.
    const bool gridChanged = getProperties().updateVisibility(
        {"Border width", "Border color"}, PropertyHelper::getBoolPropertyValue(this, "Draw border"));
    getProperties().forceResetUpdateForAllProperties();
    createBlockItem();
    return gridChanged;
}

// An unset reference gets its own message, so the log tells a block that was never given an image
// from one whose data cannot be read. The result can be null in both cases.
std::shared_ptr<EntityBinaryData> EntityBlockImage::ensureFileIsLoaded()
{
    if (!m_image.isSet())
        BV_LOG_ERROR("No image file has been assigned to this block image entity.");
    return m_image.load(*this);
}

std::unique_ptr<GraphicsItemCfg> EntityBlockImage::createBlockCfg()
{
    const std::shared_ptr<EntityBinaryData> file = ensureFileIsLoaded();
    if (!file) {
        BV_LOG_ERROR("Cannot create block image item without a valid image file assigned to the block image entity.");
        return nullptr;
    }

    using enum GraphicsItemCfg::GraphicsItemFlag;
    auto item = std::make_unique<GraphicsImageItemCfg>();
    item->setGraphicsItemFlags({Selectable, SnapTL, StateHandle, StateStyle});
    // Set apart from the fixed flags above because it depends on the user's lock, inverted: locked
    // means not moveable.
    item->setGraphicsItemFlag(Moveable, !PropertyHelper::getBoolPropertyValue(this, "Lock movement"));
    item->setImageData(file->getData(), m_format);

    const int width = PropertyHelper::getIntegerPropertyValue(this, "Width");
    const int height = PropertyHelper::getIntegerPropertyValue(this, "Height");
    if (width > 0 && height > 0)
        item->setFixedSize(width, height);
    item->setMaintainAspectRatio(PropertyHelper::getBoolPropertyValue(this, "Maintain aspect ratio"));
    item->setZValue(PropertyHelper::getIntegerPropertyValue(this, "Z Value"));
    item->setBorderPen(createBorderPen());
    return item;
}

// Without a border the result is still a complete pen, 1.0 wide but transparent, so the caller can
// set it without a special case. With a border the pen gets its own copy of the painter, as the
// property keeps the original.
PenFCfg EntityBlockImage::createBorderPen() const
{
    if (!PropertyHelper::getBoolPropertyValue(this, "Draw border"))
        return {1.0, Color(DefaultColor::Transparent)};
    return {PropertyHelper::getDoublePropertyValue(this, "Border width"),
            PropertyHelper::getPainterPropertyValue(this, "Border color")->createCopy()};
}

void EntityBlockImage::describeFields(StoredFields& fields)
{
    EntityBlock::describeFields(fields);
    m_image.describeFields(fields, "ImageDataID", "ImageDataVersion");
    // The format travels as text. The string starts with the current value, so storing writes that
    // and parsing it back changes nothing; on loading the string is replaced by the stored one
    // before it is parsed.
    std::string format = toString(m_format);
    fields.required("ImageFormat", format);
    m_format = stringToImageFileFormat(format);
}

} // namespace bv
