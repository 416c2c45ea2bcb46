/*
 * Declares the common base for elements of a project diagram. What the user styles is held in
 * properties, and the getters look the values up on each call; the center image reference, its
 * format and the states of the four sides are real fields, saved by the storage overrides. Derived
 * classes supply the element type, and createBlockCfg brings all of it together in a
 * GraphicsHierarchicalItemBuilder. createProperties must have run before the property getters are
 * used.
 */
#pragma once

#include "BVBlockEntities/Blocks/AttachedData.h"
#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVGui/GraphicsBuilders/GraphicsHierarchicalItemBuilder.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

namespace bv {

/// An element of a project diagram: a box that the user styles, with a title, an image and a footer. Each of its four
/// sides, named by an Alignment, remembers whether what hangs off it is expanded or collapsed.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockHierarchicalBase : public EntityBlock {
public:
    using BackgroundShape = GraphicsHierarchicalItemBuilder::BackgroundShape;
    using ExpanderState = GraphicsHierarchicalItemBuilder::ExpanderState;

    // These names serve as keys: the properties are created under them and looked up by them
    // again, so creating and reading must use the same constant.
    static constexpr char generalPropertyGroupName[] = "General";
    static constexpr char titlePropertyGroupName[] = "Title";
    static constexpr char centerImagePropertyGroupName[] = "Image";
    static constexpr char footerPropertyGroupName[] = "Footer";

    using EntityBlock::EntityBlock;

    // Shown to the user as the read-only property "Element Type", whose value is fixed when the
    // properties are created.
    virtual std::string getElementTypeString() const = 0;

    /// The image is a stored EntityBinaryData.
    void setCenterImage(UID id, UID version, ImageFileFormat format);
    // Takes ID and version as they are at this moment; a version of the data stored later needs a
    // new call.
    void setCenterImage(const EntityBase& data, ImageFileFormat format)
    {
        setCenterImage(data.getEntityID(), data.getEntityStorageVersion(), format);
    }
    // Clears the reference but keeps the format, which is stored with the block even when there is
    // no image.
    void removeCenterImage() { setCenterImage(invalidUID, invalidUID, m_centerImageFormat); }
    // Tells only that an image was assigned, not that it can be read; getCenterImageData answers
    // that.
    bool hasCenterImage() const { return m_centerImage.isSet(); }
    UID getCenterImageID() const { return m_centerImage.getID(); }
    UID getCenterImageVersion() const { return m_centerImage.getVersion(); }
    ImageFileFormat getCenterImageFormat() const { return m_centerImageFormat; }
    /// Null when there is none or it cannot be read.
    std::shared_ptr<EntityBinaryData> getCenterImageData() { return m_centerImage.load(*this); }

    /// An alignment that is no side is logged; it reads as None.
    ExpanderState getConnectorState(Alignment side) const;
    // Remembers the state even while nothing is connected to the side, so it takes effect as soon
    // as a connection exists.
    void setConnectorState(Alignment side, ExpanderState state);

    BackgroundShape getBackgroundShape() const;
    // The painter still belongs to the property, so whoever wants to keep it makes a copy, as
    // createBlockCfg does.
    const Painter2D* getBackgroundPainter() const
    {
        return PropertyHelper::getPainterPropertyValue(this, "Background");
    }
    const Painter2D* getBorderPainter() const { return PropertyHelper::getPainterPropertyValue(this, "Border Color"); }
    int getBorderWidth() const { return PropertyHelper::getIntegerPropertyValue(this, "Border Width"); }
    bool getUseCustomSize() const { return PropertyHelper::getBoolPropertyValue(this, "Custom Size"); }
    // Has a value even when "Custom Size" is off, so check getUseCustomSize before relying on it.
    // The same goes for the height.
    int getCustomWidth() const { return PropertyHelper::getIntegerPropertyValue(this, "Width"); }
    int getCustomHeight() const { return PropertyHelper::getIntegerPropertyValue(this, "Height"); }
    Size2DD getCustomSize() const { return Size2DD(getCustomWidth(), getCustomHeight()); }

    // Found without a group, which works because the switch names of title and footer differ.
    bool getShowTitle() const { return PropertyHelper::getBoolPropertyValue(this, "Show Title"); }
    // May be empty; the headline that then takes its place is chosen in addTexts, not here.
    std::string getCustomTitle() const { return getTextOf(titlePropertyGroupName); }
    Font getTitleFont() const { return getFontOf(titlePropertyGroupName); }
    const Painter2D* getTitlePainter() const { return getTextPainterOf(titlePropertyGroupName); }
    Alignment getTitleAlignment() const { return getAlignmentOf(titlePropertyGroupName); }

    bool getShowFooter() const { return PropertyHelper::getBoolPropertyValue(this, "Show Footer"); }
    std::string getFooterText() const { return getTextOf(footerPropertyGroupName); }
    Font getFooterFont() const { return getFontOf(footerPropertyGroupName); }
    const Painter2D* getFooterPainter() const { return getTextPainterOf(footerPropertyGroupName); }
    Alignment getFooterAlignment() const { return getAlignmentOf(footerPropertyGroupName); }

    bool getMaintainCenterImageAspectRatio() const;
    Alignment getCenterImageAlignment() const { return getAlignmentOf(centerImagePropertyGroupName); }

    /// An image that cannot be read is reported and left out.
    std::unique_ptr<GraphicsItemCfg> createBlockCfg() override;
    void createProperties() override;
    bool updateFromProperties() override;
    // Needed because the expanders depend on the connections and not on properties alone.
    void connectionsHaveChanged() override;
    void fillContextMenu(const MenuRequestData* request, MenuCfg& menu) override;

protected:
    void addStorageData(bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bson::View document, EntityMap& entityMap) override;

private:
    // Taken by value, as each caller builds a temporary for its own direction, writing or reading.
    void describeImageAndSides(StoredFields fields);

    void createGeneralProperties();
    void createTextProperties(const std::string& group, bool shown, const std::string& switchName);
    void createImageProperties(const std::string& group);
    // Returns whether the visible set of properties changed, which updateFromProperties passes on.
    bool updateTextProperties(std::string_view group, std::string_view switchName);

    std::string getTextOf(std::string_view group) const;
    Font getFontOf(std::string_view group) const;
    const Painter2D* getTextPainterOf(std::string_view group) const;
    Alignment getAlignmentOf(std::string_view group) const;

    void addTexts(GraphicsHierarchicalItemBuilder& builder) const;
    void addCenterImage(GraphicsHierarchicalItemBuilder& builder);
    // The side must be one of the four in m_sides; the stored state is looked up with at().
    ExpanderState determineCurrentExpanderState(Alignment side, const GraphicsItemMap::Connectors& connectors) const;

    AttachedData m_centerImage;
    ImageFileFormat m_centerImageFormat = ImageFileFormat::PNG;
    // Holds exactly these four keys for the life of the object. Access goes through contains() and
    // at(), which never add an entry; operator[] would silently insert one for an alignment that
    // is no side.
    std::map<Alignment, ExpanderState> m_sides{{Alignment::Top, ExpanderState::Expanded},
                                               {Alignment::Bottom, ExpanderState::Expanded},
                                               {Alignment::Left, ExpanderState::Expanded},
                                               {Alignment::Right, ExpanderState::Expanded}};
};

} // namespace bv
