/*
 * Turns the user's choices into a box for a project diagram and keeps the image reference and the
 * state of the four sides in storage. createProperties sets up the groups General, Title, Image
 * and Footer; updateFromProperties adapts which properties are visible and asks for a new item;
 * createBlockCfg reads the values back and feeds them to a builder. Title and footer share one set
 * of helpers that take the group name, because their properties have the same names. Connections
 * also shape the result: they decide whether a side gets an expander at all.
 */
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalBase.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

namespace bv {

namespace {

using HierarchyBuilder = GraphicsHierarchicalItemBuilder;

// Ties each side to its key in storage. Changing a key makes states stored under the old one
// unreachable, and each side listed here must also be in m_sides, as describeImageAndSides uses
// at(), which throws for an absent key.
constexpr std::pair<Alignment, const char*> c_sideKeys[] = {{Alignment::Top, "TopConnectorState"},
                                                            {Alignment::Bottom, "BottomConnectorState"},
                                                            {Alignment::Left, "LeftConnectorState"},
                                                            {Alignment::Right, "RightConnectorState"}};

} // namespace

// Loads nothing: the data is fetched when getCenterImageData is called. Format and reference
// belong together and are replaced together.
void EntityBlockHierarchicalBase::setCenterImage(UID id, UID version, ImageFileFormat format)
{
    m_centerImage.refer(id, version);
    m_centerImageFormat = format;
    setModified();
}

EntityBlockHierarchicalBase::ExpanderState EntityBlockHierarchicalBase::getConnectorState(Alignment side) const
{
    // The check comes first because Alignment has values that are not sides, such as Center, and
    // at() would throw for them.
    if (m_sides.contains(side))
        return m_sides.at(side);
    BV_LOG_ERROR("Invalid connector alignment provided: " << toString(side));
    return ExpanderState::None;
}

// Stores the wish for this side only. Whether it is visible depends on the connections, see
// determineCurrentExpanderState. An alignment that is no side changes nothing.
void EntityBlockHierarchicalBase::setConnectorState(Alignment side, ExpanderState state)
{
    if (m_sides.contains(side))
        changeField(m_sides.at(side), state);
    else
        BV_LOG_ERROR("Invalid connector alignment provided: " << toString(side));
}

void EntityBlockHierarchicalBase::createProperties()
{
    createGeneralProperties();
    // The switches need different names because getShowTitle and getShowFooter look them up
    // without a group.
    createTextProperties(titlePropertyGroupName, true, "Show Title");
    createImageProperties(centerImagePropertyGroupName);
    createTextProperties(footerPropertyGroupName, false, "Show Footer");
}

void EntityBlockHierarchicalBase::createGeneralProperties()
{
    const PropertyDefiner general(getProperties(), generalPropertyGroupName);
    // Calls a pure virtual method, so the properties can only be created once the derived object
    // is fully constructed, not from a constructor of this class.
    general.addString("Element Type", getElementTypeString()).setReadOnly(true);
    general.addSelection("Background Shape", HierarchyBuilder::getBackgroundShapeSelectionValues(),
                         HierarchyBuilder::backgroundShapeToString(BackgroundShape::Rectangle));
    general.addPainter("Background", std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemBackground));
    general.addPainter("Border Color",
                       std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemBorderColor));
    general.addInteger("Border Width", 1, 0, 100).setAllowCustomValues(false);
    general.addBool("Custom Size", false);
    // Hidden to match "Custom Size", which starts off. The numbers are default 150, minimum 1 and
    // maximum 10'000, so a custom size picked within the range is never empty.
    for (const char* name : {"Width", "Height"})
        general.addInteger(name, 150, 1, 10'000).setAllowCustomValues(false).setVisible(false);
}

// The group tells title and footer apart, as both get the same property names. The flag is the
// starting value of the switch and also decides whether the text gets its tool tip.
void EntityBlockHierarchicalBase::createTextProperties(const std::string& group, bool shown,
                                                       const std::string& switchName)
{
    const PropertyDefiner line(getProperties(), group);
    line.addBool(switchName, shown);
    EntityPropertiesString& text = line.addString("Text").setIsMultiline(true).setPlaceholderText("Enter text...");
    // Holds for the title alone, which is the group shown from the start: addTexts replaces an
    // empty title but passes an empty footer on as it is.
    if (shown)
        text.setToolTip("Text to display. If empty the short entity name will be displayed instead.");
    line.addSelection("Font Family", getAllFontFamilyStringList(), toString(FontFamily::Consolas));
    line.addInteger("Font Size", 12, 1, 1000).setAllowCustomValues(false);
    line.addBool("Bold", false);
    line.addBool("Italic", false);
    line.addPainter("Text Color", std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemForeground));
    line.addSelection("Alignment", getAllAlignmentStringList(), toString(Alignment::Center));
    // Has to come last, since it reads the switch and hides or shows the properties added above.
    // The footer starts switched off, so its seven text properties start hidden.
    updateTextProperties(group, switchName);
}

void EntityBlockHierarchicalBase::createImageProperties(const std::string& group)
{
    const PropertyDefiner image(getProperties(), group);
    image.addBool("Maintain Aspect Ratio", true);
    image.addSelection("Alignment", getAllAlignmentStringList(), toString(Alignment::Center));
}

// Visibility is settled first, then the update marks of all properties are reset and a new item is
// requested. The result is true if at least one of the four visibility updates reported a change.
bool EntityBlockHierarchicalBase::updateFromProperties()
{
    EntityProperties& properties = getProperties();
    bool gridChanged = properties.updateVisibility({"Width", "Height"}, getUseCustomSize());
    // A shape of None leaves nothing to fill or outline, so these three have no effect to offer.
    gridChanged |= properties.updateVisibility({"Background", "Border Color", "Border Width"},
                                               getBackgroundShape() != BackgroundShape::None);
    // The operator |= always runs its right side. Writing gridChanged || update... instead would
    // skip the footer as soon as an earlier step had changed something, leaving its properties out
    // of step with the switch.
    gridChanged |= updateTextProperties(titlePropertyGroupName, "Show Title");
    gridChanged |= updateTextProperties(footerPropertyGroupName, "Show Footer");
    properties.forceResetUpdateForAllProperties();
    createBlockItem();
    return gridChanged;
}

// The group is used twice: to find the switch and to limit the names to that group. Without the
// second, "Text" or "Alignment" could hit the properties of another group, as both occur more than
// once.
bool EntityBlockHierarchicalBase::updateTextProperties(std::string_view group, std::string_view switchName)
{
    return getProperties().updateVisibility(
        {"Text", "Font Family", "Font Size", "Bold", "Italic", "Text Color", "Alignment"},
        PropertyHelper::getBoolPropertyValue(this, switchName, group), group);
}

EntityBlockHierarchicalBase::BackgroundShape EntityBlockHierarchicalBase::getBackgroundShape() const
{
    return HierarchyBuilder::stringToBackgroundShape(
        PropertyHelper::getSelectionPropertyValue(this, "Background Shape"));
}

bool EntityBlockHierarchicalBase::getMaintainCenterImageAspectRatio() const
{
    // Needs no group because only the image group has a property of this name.
    return PropertyHelper::getBoolPropertyValue(this, "Maintain Aspect Ratio");
}

// This and the three helpers below always name the group, since title and footer hold properties
// with equal names, and "Alignment" exists for the image too.
std::string EntityBlockHierarchicalBase::getTextOf(std::string_view group) const
{
    return PropertyHelper::getStringPropertyValue(this, "Text", group);
}

Font EntityBlockHierarchicalBase::getFontOf(std::string_view group) const
{
    return Font(PropertyHelper::getSelectionPropertyValue(this, "Font Family", group),
                PropertyHelper::getIntegerPropertyValue(this, "Font Size", group),
                PropertyHelper::getBoolPropertyValue(this, "Bold", group),
                PropertyHelper::getBoolPropertyValue(this, "Italic", group));
}

const Painter2D* EntityBlockHierarchicalBase::getTextPainterOf(std::string_view group) const
{
    return PropertyHelper::getPainterPropertyValue(this, "Text Color", group);
}

Alignment EntityBlockHierarchicalBase::getAlignmentOf(std::string_view group) const
{
    return stringToAlignment(PropertyHelper::getSelectionPropertyValue(this, "Alignment", group));
}

// Reads everything afresh from the properties, so it depends on createProperties having run. The
// painters are copied because the properties keep owning theirs while the builder takes its own.
// Without a custom size, no size is set on the builder.
std::unique_ptr<GraphicsItemCfg> EntityBlockHierarchicalBase::createBlockCfg()
{
    HierarchyBuilder builder;
    if (getUseCustomSize())
        builder.setFixedSize(getCustomSize());
    builder.setEntityName(getName());
    builder.setBackgroundShape(getBackgroundShape());
    builder.setBackgroundPainter(getBackgroundPainter()->createCopy());
    builder.setOutlinePainter(getBorderPainter()->createCopy());
    builder.setOutlineWidth(getBorderWidth());
    addTexts(builder);
    addCenterImage(builder);

    // Fetched once, so all four sides are judged by the same set of connections.
    const GraphicsItemMap::Connectors connectors = getCurrentConnectorInformation();
    builder.setTopExpanderState(determineCurrentExpanderState(Alignment::Top, connectors));
    builder.setBottomExpanderState(determineCurrentExpanderState(Alignment::Bottom, connectors));
    builder.setLeftExpanderState(determineCurrentExpanderState(Alignment::Left, connectors));
    builder.setRightExpanderState(determineCurrentExpanderState(Alignment::Right, connectors));
    return builder.createGraphicsItem();
}

// A part that is switched off is never mentioned to the builder, so its text, font and painter are
// not read either.
void EntityBlockHierarchicalBase::addTexts(HierarchyBuilder& builder) const
{
    if (getShowTitle()) {
        // An empty title falls back to the block's headline, so a box with a visible title does
        // not go blank merely because the user typed nothing.
        builder.setTopText(getCustomTitle().empty() ? createBlockHeadline() : getCustomTitle());
        builder.setTopTextFont(getTitleFont());
        builder.setTopTextPainter(getTitlePainter()->createCopy());
        builder.setTopTextAlignment(getTitleAlignment());
    }
    if (getShowFooter()) {
        builder.setBottomText(getFooterText());
        builder.setBottomTextFont(getFooterFont());
        builder.setBottomTextPainter(getFooterPainter()->createCopy());
        builder.setBottomTextAlignment(getFooterAlignment());
    }
}

// Three outcomes: a readable image is added with its format and layout; a reference that cannot be
// read is logged and the box is built without it; no reference at all is normal and stays silent.
// Not const, because getCenterImageData is not.
void EntityBlockHierarchicalBase::addCenterImage(HierarchyBuilder& builder)
{
    if (const std::shared_ptr<EntityBinaryData> image = getCenterImageData()) {
        builder.setCenterImageData(image->getData(), m_centerImageFormat);
        builder.setCenterImageAlignment(getCenterImageAlignment());
        builder.setCenterImageMaintainAspectRatio(getMaintainCenterImageAspectRatio());
    } else if (hasCenterImage()) {
        BV_LOG_ERROR("The image of \"" << getName() << "\" cannot be read");
    }
}

// Joins the stored state with the actual connections. A side stored as Collapsed gives None while
// nothing is connected, and Collapsed again once a connection exists, because m_sides is left
// untouched. With connections, a stored None counts as Expanded, so that the side can be
// collapsed.
EntityBlockHierarchicalBase::ExpanderState
EntityBlockHierarchicalBase::determineCurrentExpanderState(Alignment side,
                                                           const GraphicsItemMap::Connectors& connectors) const
{
    const auto connector = connectors.find(HierarchyBuilder::createConnectorItemName(side));
    // A connector that is not in the map and one with no connections mean the same here: there is
    // nothing to expand.
    if (connector == connectors.end() || connector->second.connections.empty())
        return ExpanderState::None;
    return m_sides.at(side) == ExpanderState::Collapsed ? ExpanderState::Collapsed : ExpanderState::Expanded;
}

// The first or last connection at a side makes its expander appear or vanish, so the item has to
// be rebuilt. This is done only while the model is running.
void EntityBlockHierarchicalBase::connectionsHaveChanged()
{
    if (isModelRunning())
        createBlockItem();
}

void EntityBlockHierarchicalBase::fillContextMenu(const MenuRequestData* request, MenuCfg& menu)
{
    // Added before the base class fills in its entries, so "Open" is placed ahead of them. It
    // triggers the existing command for opening the selection instead of bringing its own
    // handling.
    menu.addButton("Open", "Open", "ContextMenu/Open.png", MenuButtonCfg::TriggerButton)
        ->setTriggerButton("Project/Selection/Open");
    EntityBlock::fillContextMenu(request, menu);
}

void EntityBlockHierarchicalBase::addStorageData(bson::Builder& storage)
{
    EntityBlock::addStorageData(storage);
    // The braces build a StoredFields that writes to the storage; readSpecificDataFromDataBase
    // builds one that reads from the document. Both then go through the same list of keys.
    describeImageAndSides({*this, storage});
}

void EntityBlockHierarchicalBase::readSpecificDataFromDataBase(bson::View document, EntityMap& entityMap)
{
    EntityBlock::readSpecificDataFromDataBase(document, entityMap);
    // One key stands for the whole set. If it is absent, image and sides keep the values they
    // have, which for a new object are no change from the defaults: PNG and four expanded sides.
    if (document.contains("CenterImageID"))
        describeImageAndSides({*this, document});
}

// Works in both directions, so a field added here is stored and loaded alike. Each value is turned
// into text, offered to the fields and parsed back: storing ends with the value it began with,
// loading ends with the stored one.
void EntityBlockHierarchicalBase::describeImageAndSides(StoredFields fields)
{
    m_centerImage.describeFields(fields, "CenterImageID", "CenterImageVersion");
    std::string format = toString(m_centerImageFormat);
    fields.required("CenterImageType", format);
    m_centerImageFormat = stringToImageFileFormat(format);

    for (const auto& [side, key] : c_sideKeys) {
        std::string state = HierarchyBuilder::expanderStateToString(m_sides.at(side));
        fields.required(key, state);
        m_sides.at(side) = HierarchyBuilder::stringToExpanderState(state);
    }
}

} // namespace bv
