/*
 * Puts a text into a diagram, with both the text and its look kept in the entity's properties. The
 * class has no data members of its own: the inline getters and setters go through PropertyHelper
 * to the group "Label", while lock, stacking, rotation and flips come from the base class and its
 * own group. The properties must exist before these accessors are of use, so createProperties has
 * to run first.
 */
#pragma once

#include "BVBlockEntities/Decorations/EntityBlockDecoration.h"
#include "BVGui/Text/Font.h"

namespace bv {

/// A free text in a diagram.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockDecoLabel : public EntityBlockDecoration {
public:
    BV_ENTITY_CLASS(EntityBlockDecoLabel);
    explicit EntityBlockDecoLabel(UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                  ModelState* modelState = nullptr);

    std::string getText() const { return PropertyHelper::getStringPropertyValue(this, "Text", group); }
    void setText(const std::string& text) { PropertyHelper::setStringPropertyValue(text, this, "Text", group); }
    const Painter2D* getTextPainter() const
    {
        return PropertyHelper::getPainterPropertyValue(this, "Text Color", group);
    }
    void setTextPainter(const Painter2D* painter)
    {
        PropertyHelper::setPainterPropertyValue(painter, this, "Text Color", group);
    }

    std::string getFontFamily() const { return PropertyHelper::getSelectionPropertyValue(this, "Font Family", group); }
    /// Throws for a family that is not on offer.
    void setFontFamily(const std::string& family);
    // Goes through the string overload, so both ways of choosing a family pass the same check.
    void setFontFamily(FontFamily family) { setFontFamily(toString(family)); }
    int getFontSize() const { return PropertyHelper::getIntegerPropertyValue(this, "Font Size", group); }
    void setFontSize(int pixels) { PropertyHelper::setIntegerPropertyValue(pixels, this, "Font Size", group); }
    bool getBold() const { return PropertyHelper::getBoolPropertyValue(this, "Bold", group); }
    void setBold(bool bold) { PropertyHelper::setBoolPropertyValue(bold, this, "Bold", group); }
    bool getItalic() const { return PropertyHelper::getBoolPropertyValue(this, "Italic", group); }
    void setItalic(bool italic) { PropertyHelper::setBoolPropertyValue(italic, this, "Italic", group); }
    // Put together from four properties on each call, so a later change shows in the next Font,
    // not in one already handed out.
    Font getFont() const { return Font(getFontFamily(), getFontSize(), getBold(), getItalic()); }
    void setFont(const Font& font);

    Alignment getAlignment() const;
    void setAlignment(Alignment alignment);

    std::unique_ptr<GraphicsItemCfg> createBlockCfg() override;
    void createProperties() override;

private:
    // Hides the group of the same name in the base class, so the accessors here look under "Label"
    // and the inherited ones still look under "Block".
    static constexpr char group[] = "Label";
};

} // namespace bv
