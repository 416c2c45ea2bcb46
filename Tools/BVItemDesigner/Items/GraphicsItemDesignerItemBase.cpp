/*
 * Fills the rows that all designed items share and applies edits of them to the drawn item, and
 * keeps the control points in step with the item's position. Rows and edits are tied together only
 * by text: the group and row names written when the grid is filled are compared again when a
 * property comes back. An edit that matches no shared row is handed back to the caller with false,
 * so the shape can try it next. Moves are applied as differences from the last known position,
 * which therefore has to belong to the stored control points.
 */
#include "BVItemDesigner/Items/GraphicsItemDesignerItemBase.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVItemDesigner/Navigation/GraphicsItemDesignerNavigation.h"
#include "BVWidgets/Graphics/GraphicsItem.h"

#include <QGraphicsItem>

#include <limits>

namespace {

// Serves as the upper limit of rows that have no practical maximum; their lower limit is still 0.
constexpr double largest = std::numeric_limits<double>::max();
constexpr char stateTip[] = "If enabled the item will update its appearance according to the current item state (e.g. "
                            "ItemSelected or ItemHover)";
constexpr char triggerTip[] = "The additional trigger distance will be added to the virtual bounding rect when "
                              "handling state or click operations.";

using Flag = bv::GraphicsItemCfg::GraphicsItemFlag;

/// The base properties that stand for one item flag.
struct FlagProperty {
    // Has to equal the row name used in fillBasePropertyGrid, as an edit is matched by this text.
    const char* name;
    Flag flag;
};
// Covers the flags shown in the group "General". IgnoreParentTransform is missing on purpose of
// the lookup, because its row is in "Transform" and is handled there.
constexpr FlagProperty generalFlags[] = {
    {"Connectable", bv::GraphicsItemCfg::Connectable},
    {"Participate in State", bv::GraphicsItemCfg::StateHandle},
    {"Use State Style", bv::GraphicsItemCfg::StateStyle},
};

// Tells basePropertyChanged which margin setter belongs to a row, so that one loop can serve four
// rows.
enum class Side { Left, Top, Right, Bottom };
struct TriggerProperty {
    const char* name;
    Side side;
};
// The order matters: fillBasePropertyGrid pairs these entries by index with its own array of
// values, so both must stay left, top, right, bottom.
constexpr TriggerProperty triggers[] = {{"Trigger Left", Side::Left},
                                        {"Trigger Top", Side::Top},
                                        {"Trigger Right", Side::Right},
                                        {"Trigger Bottom", Side::Bottom}};

// Logs a row whose name matched but whose type did not. The callers then return false and leave
// the item untouched.
void castFailed(const bv::Property& property, const std::string& group)
{
    BV_LOG_AS("GraphicsItemDesignerItemBase::basePropertyChanged", bv::ERROR_LOG,
              "Property cast failed { \"Property\": \"" + property.getPropertyName() + "\", \"Group\": \"" + group +
                  "\" }");
}

} // namespace

// Reads each value from the item at the time of the call, so the rows are a snapshot. A row
// renamed here must be renamed in basePropertyChanged or in the tables above too, or its edits no
// longer reach the item.
void GraphicsItemDesignerItemBase::fillBasePropertyGrid(bv::PropertyGridCfg& config)
{
    bv::GraphicsItem* item = getGraphicsItem();
    bv::PropertyGroup* general = config.addRootGroup("General");
    general->addProperty<bv::PropertyString>("Name", item->getGraphicsItemName())
        ->setPropertyTip("Item name. The name can be used to find it in a group of items.");
    // QGraphicsItem::pos() is in the coordinates of the parent item, or of the scene when there is
    // no parent.
    general->addProperty<bv::PropertyDouble>("Position X", item->getQGraphicsItem()->pos().x(), 0.0, largest)
        ->setPropertyTip("Item top left X position.");
    general->addProperty<bv::PropertyDouble>("Position Y", item->getQGraphicsItem()->pos().y(), 0.0, largest)
        ->setPropertyTip("Item top left Y position.");
    general
        ->addProperty<bv::PropertyBool>("Connectable",
                                        item->getGraphicsItemFlags().has(bv::GraphicsItemCfg::Connectable))
        ->setPropertyTip("If enabled the item can be used as origin/destination for connections. The name of the item "
                         "must be set.");
    // The choices are the texts of toString, and the chosen text is turned back by
    // stringToConnectionDirection when the edit arrives, so the two conversions have to agree.
    std::vector<std::string> directions;
    for (const bv::ConnectionDirection direction : bv::getAllConnectionDirections()) {
        directions.push_back(bv::toString(direction));
    }
    general
        ->addProperty<bv::PropertyStringList>("Connection Direction",
                                              bv::toString(item->getConfiguration()->getConnectionDirection()),
                                              bv::PropertyStringList::Options(directions))
        ->setPropertyTip("If the item is connectable the connection direction is used to calculate the connection "
                         "line.");
    general
        ->addProperty<bv::PropertyBool>("Participate in State",
                                        item->getGraphicsItemFlags().has(bv::GraphicsItemCfg::StateHandle))
        ->setPropertyTip(stateTip);
    general
        ->addProperty<bv::PropertyBool>("Use State Style",
                                        item->getGraphicsItemFlags().has(bv::GraphicsItemCfg::StateStyle))
        ->setPropertyTip(stateTip);
    const bv::MarginsD& trigger = item->getAdditionalTriggerDistance();
    // Same order as the table of trigger rows. For i = 2 the loop below adds "Trigger Right" with
    // trigger.right().
    const double sides[] = {trigger.left(), trigger.top(), trigger.right(), trigger.bottom()};
    for (std::size_t i = 0; i < std::size(triggers); ++i) {
        general->addProperty<bv::PropertyDouble>(triggers[i].name, sides[i], 0.0, largest)->setPropertyTip(triggerTip);
    }

    bv::PropertyGroup* transform = config.addRootGroup("Transform");
    const bv::Transform& current = item->getGraphicsItemTransform();
    // The limit stops short of 360, which would be the same orientation as 0.
    transform->addProperty<bv::PropertyDouble>("Rotation", current.getRotation(), 0.0, 359.99);
    transform->addProperty<bv::PropertyBool>("Flip Horizontal",
                                             current.getFlipStateFlags().has(bv::Transform::FlipHorizontally));
    transform->addProperty<bv::PropertyBool>("Flip Vertical",
                                             current.getFlipStateFlags().has(bv::Transform::FlipVertically));
    // This is an item flag like "Connectable", not a part of the transform value, so its edit goes
    // through setGraphicsItemFlag rather than setGraphicsItemTransform.
    transform
        ->addProperty<bv::PropertyBool>("Ignore Parent Transform",
                                        item->getGraphicsItemFlags().has(bv::GraphicsItemCfg::IgnoreParentTransform))
        ->setPropertyTip("If enabled the item will remain in the provided orientation by inversing any parent item's "
                         "transformation and applying its own.");
}

// Selects by group name first and by row name second, so a shape may reuse a row name in a group
// of its own. Returning false means that the property was not taken, and the caller may then look
// at it as one of the shape's own.
bool GraphicsItemDesignerItemBase::basePropertyChanged(const bv::Property* property)
{
    const bv::PropertyGroup* group = property->getParentGroup();
    // Without a group the row cannot be identified, since names are only looked up within one.
    if (!group) {
        return false;
    }
    bv::GraphicsItem* item = getGraphicsItem();
    const std::string& groupName = group->getName();
    const std::string& name = property->getPropertyName();
    // Each cast gives null when the property has another type. That is no error yet: only the
    // branch whose name matches knows which type it needs, and it checks that one.
    const auto* boolean = dynamic_cast<const bv::PropertyBool*>(property);
    const auto* number = dynamic_cast<const bv::PropertyDouble*>(property);

    if (groupName == "General") {
        if (name == "Name") {
            const auto* text = dynamic_cast<const bv::PropertyString*>(property);
            if (!text) {
                castFailed(*property, groupName);
                return false;
            }
            const std::string& newName = text->getValue();
            // The checks run from left to right: an empty name or a missing navigation ends the
            // attempt before updateItemName is called. The navigation is asked while the item
            // still has its old name, which is passed along with the new one, and the item is
            // renamed only after it agrees.
            if (!newName.empty() && getNavigation() &&
                getNavigation()->updateItemName(QString::fromStdString(item->getGraphicsItemName()),
                                                QString::fromStdString(newName))) {
                item->setGraphicsItemName(newName);
            }
            // Also reached when the new name was turned down. The row was still a shared one, so
            // the caller must not go on to treat it as unknown.
            return true;
        }
        if (name == "Position X" || name == "Position Y") {
            if (!number) {
                castFailed(*property, groupName);
                return false;
            }
            // Works on a copy so that the other coordinate is kept: with the item at (10, 20), an
            // edit of "Position X" to 35 sets (35, 20).
            QPointF position = item->getQGraphicsItem()->pos();
            (name == "Position X" ? position.rx() : position.ry()) = number->getValue();
            item->setGraphicsItemPos(position);
            return true;
        }
        // One loop serves the flag rows, so a further flag in "General" needs a table entry here
        // and a row in fillBasePropertyGrid.
        for (const FlagProperty& flag : generalFlags) {
            if (name == flag.name) {
                if (!boolean) {
                    castFailed(*property, groupName);
                    return false;
                }
                item->setGraphicsItemFlag(flag.flag, boolean->getValue());
                return true;
            }
        }
        if (name == "Connection Direction") {
            const auto* list = dynamic_cast<const bv::PropertyStringList*>(property);
            if (!list) {
                castFailed(*property, groupName);
                return false;
            }
            item->setConnectionDirection(bv::stringToConnectionDirection(list->getCurrent()));
            return true;
        }
        for (const TriggerProperty& trigger : triggers) {
            if (name == trigger.name) {
                if (!number) {
                    castFailed(*property, groupName);
                    return false;
                }
                // The item takes all four distances at once, so one side is replaced in a copy and
                // the other three go back as they were.
                bv::MarginsD distance = item->getAdditionalTriggerDistance();
                switch (trigger.side) {
                case Side::Left: distance.setLeft(number->getValue()); break;
                case Side::Top: distance.setTop(number->getValue()); break;
                case Side::Right: distance.setRight(number->getValue()); break;
                case Side::Bottom: distance.setBottom(number->getValue()); break;
                }
                item->setAdditionalTriggerDistance(distance);
                return true;
            }
        }
        // An unmatched name in "General" is not logged here; that is left to the caller.
        return false;
    }
    if (groupName == "Transform") {
        if (name == "Rotation") {
            if (!number) {
                castFailed(*property, groupName);
                return false;
            }
            // The transform is changed in a copy and handed back whole, which keeps the flips when
            // the rotation changes, and the rotation when a flip changes below.
            bv::Transform transform = item->getGraphicsItemTransform();
            transform.setRotation(number->getValue());
            item->setGraphicsItemTransform(transform);
            return true;
        }
        if (name == "Flip Horizontal" || name == "Flip Vertical") {
            if (!boolean) {
                castFailed(*property, groupName);
                return false;
            }
            bv::Transform transform = item->getGraphicsItemTransform();
            transform.setFlipState(name == "Flip Horizontal" ? bv::Transform::FlipHorizontally
                                                             : bv::Transform::FlipVertically,
                                   boolean->getValue());
            item->setGraphicsItemTransform(transform);
            return true;
        }
        if (name == "Ignore Parent Transform") {
            if (!boolean) {
                castFailed(*property, groupName);
                return false;
            }
            item->setGraphicsItemFlag(bv::GraphicsItemCfg::IgnoreParentTransform, boolean->getValue());
            return true;
        }
    }
    // Reached by groups other than the two shared ones, and by names in "Transform" that matched
    // no row.
    return false;
}

void GraphicsItemDesignerItemBase::itemPositionChanged(const QPointF& position)
{
    // The last position is left alone as well, so moves of a preview are not recorded. It has to
    // be set through initializeBaseData or setLastPosition before later moves are measured from
    // it.
    if (isDrawPreview()) {
        return;
    }
    // With the last position at (10, 10) and a new one at (15, 12) the offset is (5, 2), and a
    // control point at (20, 20) goes to (25, 22).
    const QPointF offset = position - m_lastPosition;
    // The comparison is exact, so even a tiny move is carried over and many of them add up
    // correctly.
    if (offset.x() == 0.0 && offset.y() == 0.0) {
        return;
    }
    for (QPointF& point : m_controlPoints) {
        point += offset;
    }
    // Has to follow the shift above. If it kept the old value, the next move would include this
    // one again.
    m_lastPosition = position;
}

// Replaces the points and lets the shape rebuild itself from them. The last position stays, so the
// new points must fit the position already recorded.
void GraphicsItemDesignerItemBase::setControlPoints(const QList<QPointF>& points)
{
    m_controlPoints = points;
    controlPointsChanged();
}

// Stores points and position as a matching pair without calling controlPointsChanged, so the shape
// is not rebuilt; use setControlPoints when it has to follow the points.
void GraphicsItemDesignerItemBase::initializeBaseData(const QList<QPointF>& points, const QPointF& position)
{
    m_controlPoints = points;
    m_lastPosition = position;
}
