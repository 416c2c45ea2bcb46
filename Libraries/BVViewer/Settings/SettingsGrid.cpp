#include "BVViewer/Settings/SettingsGrid.h"

#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVViewer/Settings/ViewerSettings.h"

#include <functional>

namespace bv::viewer {

namespace {

using S = ViewerSettings;

/// One item of the grid, and how it gets from the settings and back.
struct SettingsItem {
    SettingsItem hiddenWhen(bool (*condition)(const S&)) &&
    {
        isHidden = condition;
        return std::move(*this);
    }

    SettingsItem withTip(const char* text) &&
    {
        tip = text;
        return std::move(*this);
    }

    std::string name;
    std::function<std::unique_ptr<Property>(const S&)> create;
    std::function<void(const Property&, S&)> read;
    bool (*isHidden)(const S&) = nullptr;
    const char* tip = "";
};

struct SettingsGroup {
    std::string name;
    std::vector<SettingsItem> items;
};

template <typename Kind, typename Value>
SettingsItem makeItem(const char* name, Value S::*member, std::function<void(Kind&)> configure = {})
{
    const auto create = [=](const S& settings) {
        auto item = std::make_unique<Kind>(std::string(name), settings.*member);
        if (configure)
            configure(*item);
        return item;
    };
    const auto read = [=](const Property& item, S& settings) {
        if (const auto* typed = dynamic_cast<const Kind*>(&item))
            settings.*member = static_cast<Value>(typed->getValue());
    };
    return {name, create, read};
}

SettingsItem flagItem(const char* name, bool S::*member)
{
    return makeItem<PropertyBool>(name, member);
}

SettingsItem colorItem(const char* name, Color S::*member)
{
    return makeItem<PropertyColor>(name, member);
}

SettingsItem countItem(const char* name, int S::*member, int min, int max)
{
    return makeItem<PropertyInt>(name, member, [=](PropertyInt& item) { item.setRange(min, max); });
}

template <typename Value>
SettingsItem numberItem(const char* name, Value S::*member, double min, double max, int decimals = 2)
{
    return makeItem<PropertyDouble>(name, member, [=](PropertyDouble& item) {
        item.setRange(min, max);
        item.setPrecision(decimals);
    });
}

SettingsItem choiceItem(const char* name, std::string S::*member, const std::vector<std::string>& options)
{
    const auto create = [=](const S& settings) {
        return std::make_unique<PropertyStringList>(name, settings.*member, options);
    };
    const auto read = [=](const Property& item, S& settings) {
        if (const auto* choice = dynamic_cast<const PropertyStringList*>(&item))
            settings.*member = choice->getCurrent();
    };
    return {name, create, read};
}

const std::vector<SettingsGroup>& getSettingsGroups()
{
    const auto followsStyle = [](const S& s) { return s.autoBackgroundColor; };
    static const std::vector<SettingsGroup> groups{
        {"Working Plane",
         {
             choiceItem("Grid Style", &S::workingPlaneStyle,
                        {S::workingPlaneStyleGrid, S::workingPlaneStylePlane, S::workingPlaneStylePlaneGrid}),
             countItem("Default Size", &S::workingPlaneDefaultSize, 1, 999999),
             flagItem("Automatic Size", &S::workingPlaneAutoSize)
                 .withTip("If enabled, the working plane will automatically adjust its size according to the current "
                          "geometry"),
             countItem("Size", &S::workingPlaneSize, 1, 999999).hiddenWhen([](const S& s) {
                 return s.workingPlaneAutoSize;
             }),
             colorItem("Plane Color", &S::workingPlanePlaneColor).hiddenWhen([](const S& s) {
                 return s.workingPlaneStyle == S::workingPlaneStyleGrid;
             }),
             colorItem("Grid Color", &S::workingPlaneGridColor).hiddenWhen([](const S& s) {
                 return s.workingPlaneStyle == S::workingPlaneStylePlane;
             }),
             flagItem("Automatic Grid Resolution", &S::workingPlaneAutoGridResolution),
             numberItem("Grid Resolution", &S::workingPlaneGridResolution, 0.001, 999999, 3).hiddenWhen([](const S& s) {
                 return s.workingPlaneAutoGridResolution;
             }),
             countItem("Highlight Grid Line", &S::workingPlaneHighlightGridLine, 0, 100),
             countItem("Grid Line Width", &S::workingPlaneGridLineWidth, 1, 20),
             countItem("Wide Grid Line Width", &S::workingPlaneWideGridLineWidth, 1, 20),
         }},
        {"Snapping",
         {
             flagItem("Dimension Snapping", &S::dimensionSnapping),
             numberItem("Snap Size", &S::snapSize, 0, 99999999),
             flagItem("Angle Snapping", &S::angleSnapping),
             numberItem("Snap Angle", &S::snapAngleSize, 0, 180),
         }},
        {"Axis Cross",
         {
             colorItem("Color X-Axis", &S::axisCrossColorX),
             colorItem("Color Y-Axis", &S::axisCrossColorY),
             colorItem("Color Z-Axis", &S::axisCrossColorZ),
             colorItem("Center Point Color", &S::axisCrossCenterColor),
             countItem("Line Width", &S::axisCrossLineWidth, 1, 50),
             flagItem("Negative Visible", &S::axisCrossNegativeVisible),
             flagItem("Keep At Front", &S::axisCrossKeepAtFront),
         }},
        {"Geometry",
         {
             makeItem<PropertyDouble>("Selection Transparency", &S::selectionTransparency),
             colorItem("Highlight Color", &S::highlightColor),
             makeItem<PropertyDouble>("Highlight Line Width", &S::highlightLineWidth),
             choiceItem("Edge Color Mode", &S::edgeColorMode,
                        {S::edgeColorModeCustom, S::edgeColorModeSameAsGeometry, S::edgeColorModeNoColor}),
             colorItem("Edge Color", &S::geometryEdgeColor).hiddenWhen([](const S& s) {
                 return s.edgeColorMode != S::edgeColorModeCustom;
             }),
             choiceItem("Light Source Distance", &S::lightSourceDistance, {"Low", "Medium", "High", "Infinite"}),
             flagItem("Automatic View Background Color", &S::autoBackgroundColor),
             colorItem("View Background Color", &S::viewBackgroundColor).hiddenWhen(followsStyle),
             colorItem("View Foreground Color", &S::viewForegroundColor).hiddenWhen(followsStyle),
         }},
        {"Mesh", {colorItem("Edge Color", &S::meshEdgeColor)}},
        {"Cutplane",
         {
             flagItem("Solid Cutplane", &S::cutplaneSolid),
             flagItem("Enable Hatching", &S::cutplaneHatching),
             flagItem("Use Object Color For Cutplane", &S::cutplaneUseObjectColor),
             colorItem("Cutplane Color", &S::cutplaneColor),
             colorItem("Cutplane Outline Color", &S::cutplaneOutlineColor),
             numberItem("Cutplane Outline Width", &S::cutplaneOutlineWidth, 0, 99999999),
         }},
        {"Display",
         {
             flagItem("Enable Display Lists", &S::useDisplayLists).withTip("Enables the usage of display lists"),
             flagItem("Enable Vertex Buffer", &S::useVertexBufferObjects)
                 .withTip("Enables the usage of vertex buffer objects"),
         }},
    };
    return groups;
}

} // namespace

PropertyGridCfg createSettingsGrid(const ViewerSettings& settings)
{
    PropertyGridCfg grid;
    for (const SettingsGroup& description : getSettingsGroups()) {
        PropertyGroup* group = grid.addRootGroup(description.name);
        for (const SettingsItem& item : description.items) {
            Property* property = group->addProperty(item.create(settings));
            property->setPropertyTip(item.tip);
            property->setPropertyFlag(PropertyBase::IsHidden, item.isHidden && item.isHidden(settings));
        }
    }
    return grid;
}

bool readSettingsItem(const Property& item, ViewerSettings& settings)
{
    const std::string path = item.getPropertyPath();
    for (const SettingsGroup& group : getSettingsGroups()) {
        for (const SettingsItem& known : group.items) {
            if (path == group.name + '/' + known.name) {
                known.read(item, settings);
                return true;
            }
        }
    }
    return false;
}

} // namespace bv::viewer
