/*
 * Implements a text label for decoration, whose text, color, font and alignment are all held as
 * properties. The setters write to these properties, and createBlockCfg reads them back to build
 * the text item, so the properties are the only source for what is drawn.
 */
#include "BVBlockEntities/Decorations/EntityBlockDecoLabel.h"

#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

namespace bv {

BV_REGISTER_ENTITY(EntityBlockDecoLabel);

EntityBlockDecoLabel::EntityBlockDecoLabel(UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityBlockDecoration(id, parent, observer, modelState)
{
    setBlockDefaults("Image", "Tree/Image");
}

void EntityBlockDecoLabel::createProperties()
{
    EntityBlockDecoration::createProperties();
    const PropertyDefiner label(getProperties(), group);
    label.addString("Text", "New Label").setIsMultiline(true);
    // The color refers to an entry of the color style instead of a fixed value, so a label that
    // keeps the default follows the style.
    label.addPainter("Text Color", std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemForeground));
    label.addSelection("Font Family", getAllFontFamilyStringList(), toString(FontFamily::Consolas));
    // Sizes run from 1 to 1000 pixels, starting at 12.
    label.addInteger("Font Size", 12, 1, 1000).setSuffix("px").setAllowCustomValues(false);
    label.addBool("Bold", false);
    label.addBool("Italic", false);
    label.addSelection("Alignment", getAllAlignmentStringList(), toString(Alignment::Center));
}

void EntityBlockDecoLabel::setFontFamily(const std::string& family)
{
    PropertyHelper::setSelectionPropertyValue(family, this, "Font Family", group);
}

void EntityBlockDecoLabel::setFont(const Font& font)
{
    // A font has no property of its own; it is split into family, size, bold and italic, which can
    // also be edited one by one.
    setFontFamily(font.family());
    setFontSize(font.size());
    setBold(font.isBold());
    setItalic(font.isItalic());
}

Alignment EntityBlockDecoLabel::getAlignment() const
{
    // The alignment is stored as its text, so stringToAlignment must accept each text that
    // toString writes and the selection offers.
    return stringToAlignment(PropertyHelper::getSelectionPropertyValue(this, "Alignment", group));
}

void EntityBlockDecoLabel::setAlignment(Alignment alignment)
{
    PropertyHelper::setSelectionPropertyValue(toString(alignment), this, "Alignment", group);
}

std::unique_ptr<GraphicsItemCfg> EntityBlockDecoLabel::createBlockCfg()
{
    using enum GraphicsItemCfg::GraphicsItemFlag;
    auto item = std::make_unique<GraphicsTextItemCfg>(getText());
    item->setGraphicsItemFlags({Selectable, UserTransform, SnapTL, StateHandle, StateStyle});
    // The item gets its own copy, because the original painter still belongs to the property.
    item->setTextPainter(getTextPainter()->createCopy());
    item->setTextFont(getFont());
    item->setAlignment(getAlignment());
    // Only a plain pointer is lent here; the item stays owned by this method until it is returned.
    applyDecorationPropertiesToCfg(item.get());
    return item;
}

} // namespace bv
