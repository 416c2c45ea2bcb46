/*
 * Pins the JSON that the GUI descriptions write and the reports that they log when members are
 * missing. Most checks hand a literal text to a helper that expects it back unchanged after
 * reading, and then compare the reports of reading an empty object with a list. The lists for
 * nested records are put together from shared pieces, so one changed reader can show in several
 * tests. Other checks read twice into one object, to tell which members are kept, reset or added
 * to. The order counts both in the written text and in the reports.
 */
#include "Support/Logging/DescriptionForms.h"
#include "BVGui/Clipboard/CopyEntityInformation.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVGui/Controls/CheckBoxCfg.h"
#include "BVGui/Controls/LineEditCfg.h"
#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGui/Controls/ToolButtonCfg.h"
#include "BVGui/Dialogs/DialogCfg.h"
#include "BVGui/Dialogs/LibraryModel.h"
#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"
#include "BVGui/Dialogs/OnePropertyDialogCfg.h"
#include "BVGui/Dialogs/Painter2DDialogFilter.h"
#include "BVGui/Dialogs/PropertyDialogCfg.h"
#include "BVGui/Dialogs/SelectEntitiesDialogCfg.h"
#include "BVGui/Drawing/Border.h"
#include "BVGui/Drawing/Grid.h"
#include "BVGui/Drawing/Margins.h"
#include "BVGui/Drawing/Path2D.h"
#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/Drawing/Transform.h"
#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVGui/Events/GraphicsClickEvent.h"
#include "BVGui/Events/GraphicsConnectionDropEvent.h"
#include "BVGui/Events/GraphicsEditorEvent.h"
#include "BVGui/Events/GraphicsItemDropEvent.h"
#include "BVGui/Events/GuiEvent.h"
#include "BVGui/Events/MenuRequestEvent.h"
#include "BVGui/Events/TableFilterChangeEvent.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionInfo.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionPackage.h"
#include "BVGui/GraphicsEditor/GraphicsNewEditorPackage.h"
#include "BVGui/GraphicsEditor/GraphicsPickerCollectionCfg.h"
#include "BVGui/GraphicsEditor/GraphicsPickerCollectionPackage.h"
#include "BVGui/GraphicsEditor/GraphicsPickerItemInfo.h"
#include "BVGui/GraphicsEditor/GraphicsScenePackage.h"
#include "BVGui/GraphicsItems/GraphicsInvisibleItemCfg.h"
#include "BVGui/GraphicsItems/GraphicsItemFileCfg.h"
#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsBoxLayoutItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsStackItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsArcItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsDecoratedLineItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsDecorationCfg.h"
#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsLineItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsPolygonItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsRectangularItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsShapeItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsTriangleItemCfg.h"
#include "BVGui/Menus/MenuButtonCfg.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVGui/Menus/MenuRequestDataKinds.h"
#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVGui/Navigation/NavigationTreeCfg.h"
#include "BVGui/Navigation/NavigationTreeItemIcon.h"
#include "BVGui/Painters/CheckerboardPainter2D.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/GradientPainterStop2D.h"
#include "BVGui/Painters/LinearGradientPainter2D.h"
#include "BVGui/Painters/RadialGradientPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVGui/Plots/Plot1DDataBaseCfg.h"
#include "BVGui/Projects/ProjectTemplateInformation.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/PropertyManagement/DefaultPropertyValues.h"
#include "BVGui/PropertyManagement/PropertyManager.h"
#include "BVGui/SequenceDiagrams/SequenceDiaCfgParser.h"
#include "BVGui/SequenceDiagrams/SequenceDiaDirectCallCfg.h"
#include "BVGui/SequenceDiagrams/SequenceDiaFunctionCfg.h"
#include "BVGui/SequenceDiagrams/SequenceDiaRefCfg.h"
#include "BVGui/Style/ColorMap.h"
#include "BVGui/Style/StyleValue.h"
#include "BVGui/Tables/TableHeaderItemCfg.h"
#include "BVGui/Text/Font.h"
#include "BVGui/Text/StyledTextBuilder.h"
#include "BVGui/Text/StyledTextEntry.h"
#include "BVGui/Text/StyledTextStyle.h"
#include "BVGui/Text/SyntaxHighlighterRule.h"
#include "BVGui/Versions/VersionGraphCfg.h"
#include "BVGui/Versions/VersionGraphVersionCfg.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVGui/Views/VisualisationTypes.h"
#include "BVGui/Views/WidgetViewBase.h"
#include "BVGui/tests/JsonForms.h"

#include <regex>

using namespace bv;

namespace {

/// The members that every graphics item writes first, as a default item of the given kind writes them.
std::string graphicsItemMembers(std::string_view kind)
{
    // The text ends with a comma and without a closing brace, so the caller must add at least one
    // member of its own and the brace. The kind lands in GIType. The maximum size is the largest
    // finite double, and it has to come back digit for digit.
    return R"({"UID":-1,"Name":"","Title":"","ToolTip":"","Transform":{"Rotation":0.0,"Flip":[]},"GIType":")" +
           std::string(kind) +
           R"(","Align":"AlignCenter","SizePolicy":"Preferred","ConnectionDir":"Any","Pos":{"x":0.0,"y":0.0},)"
           R"("MinSize":{"w":0.0,"h":0.0},"MaxSize":{"w":1.7976931348623157e308,"h":1.7976931348623157e308},)"
           R"("Margins":{"l":0.0,"t":0.0,"r":0.0,"b":0.0},"AddTrigDist":{"l":0.0,"t":0.0,"r":0.0,"b":0.0},)"
           R"("ZVal":1000000001,"Flags":[],"StringMap":[],)";
}

/// What reading an empty object as a graphics item reports: it stops at the alignment, which has no default.
const std::vector<std::string> graphicsItemReports = {"bv::json::getInt64: JSON object member \"UID\" missing",
                                                      "bv::json::getString: JSON object member \"Name\" missing",
                                                      "bv::json::getString: JSON object member \"Title\" missing",
                                                      "bv::json::getString: JSON object member \"ToolTip\" missing",
                                                      "bv::json::getObject: JSON object member \"Transform\" missing",
                                                      "bv::json::getDouble: JSON object member \"Rotation\" missing",
                                                      "bv::json::getStringList: JSON object member \"Flip\" missing",
                                                      "bv::json::getString: JSON object member \"Align\" missing",
                                                      "bv::stringToAlignment: Unknown Alignment provided: \"\"",
                                                      "throws: Unknown Alignment provided"};

/// What reading an empty object as a graphics connection reports, in its order: the shape comes first.
const std::vector<std::string> graphicsConnectionReports = {
    "bv::json::getUInt64: JSON object member \"UID\" missing",
    "bv::json::getUInt64: JSON object member \"OriginUID\" missing",
    "bv::json::getString: JSON object member \"OriginConnectable\" missing",
    "bv::json::getUInt64: JSON object member \"DestUID\" missing",
    "bv::json::getString: JSON object member \"DestConnectable\" missing",
    "bv::json::getString: JSON object member \"Shape\" missing",
    "bv::GraphicsConnectionCfg::stringToShape: Unknown connection style \"\"",
    "bv::json::getBool: JSON object member \"HandleState\" missing",
    "bv::json::getObject: JSON object member \"OriginPos\" missing",
    "bv::json::getDouble: JSON object member \"x\" missing",
    "bv::json::getDouble: JSON object member \"y\" missing",
    "bv::json::getObject: JSON object member \"OriginLineTip\" missing",
    "bv::GraphicsItemCfgContainer::setFromJsonObject: Graphics item member missing",
    "bv::json::getObject: JSON object member \"DestinationPos\" missing",
    "bv::json::getDouble: JSON object member \"x\" missing",
    "bv::json::getDouble: JSON object member \"y\" missing",
    "bv::json::getObject: JSON object member \"DestinationLineTip\" missing",
    "bv::GraphicsItemCfgContainer::setFromJsonObject: Graphics item member missing",
    "bv::json::getObject: JSON object member \"Style\" missing",
    "bv::json::getDouble: JSON object member \"Width\" missing",
    "bv::json::getString: JSON object member \"Style\" missing",
    "bv::stringToLineStyle: Unknown line style \"\"",
    "bv::json::getString: JSON object member \"Cap\" missing",
    "bv::stringToCapStyle: Unknown cap style \"\"",
    "bv::json::getString: JSON object member \"Join\" missing",
    "bv::stringToJoinStyle: Unknown join style \"\""};

/// The text with the Booleans of these keys set to the given bit of their positions, counted from one: over the
/// patterns of the bits that the count of keys needs, no two of them are set alike, so that a swap shows.
std::string withBooleanPattern(std::string text, const std::vector<std::string>& keys, int bit)
{
    // Each key gets the number of its position, and one call writes a single bit of all these
    // numbers. With seven keys the numbers run from 1 to 7, so the calls for the bits 0, 1 and 2
    // tell every two of them apart.
    for (std::size_t position = 0; position < keys.size(); ++position) {
        // Counting from one keeps the first key from being false in every pattern. The third key
        // has the number 3, or 011 in binary, so it is true for the bits 0 and 1 and false for bit
        // 2.
        const bool value = ((position + 1) >> bit) & 1;
        // Only a Boolean behind the key is matched, so a member of the same name that holds a text
        // stays as it is. In a plot this matters for Hidden, which is a Boolean of the plot and a
        // text of its old tree icons. The key goes into the pattern unescaped, so it must not hold
        // characters with a meaning in regular expressions.
        text = std::regex_replace(text, std::regex("\"" + keys[position] + "\":(true|false)"),
                                  "\"" + keys[position] + "\":" + (value ? "true" : "false"));
    }
    return text;
}

/// Expects reading the text to give exactly these reports, in their order.
template <typename Record>
void expectReadingReports(const std::string& text, const std::vector<std::string>& reports)
{
    // Prints the text beside a failure. Without it, a failing list would not tell which of the
    // many calls it came from.
    SCOPED_TRACE(text);
    // The capture has to exist before the reading starts, since it is meant to hold what the
    // reading logs.
    test::LogCapture log;
    // The record that was read is dropped, as only the reports matter here. A text that is also
    // expected back unchanged belongs into expectDescriptionForm.
    test::readFrom<Record>(text);
    // The matcher compares number and order as well as texts, so an additional report fails the
    // check just as a missing one does.
    EXPECT_THAT(test::takeReports(log), testing::ElementsAreArray(reports));
}

/// The reports of a record that holds another, before and after those of the inner one.
std::vector<std::string> reportsAround(std::vector<std::string> before, const std::vector<std::string>& inner,
                                       const std::vector<std::string>& after)
{
    // The first list is taken by value, so appending changes only this copy. A caller can
    // therefore pass a list and assign the result to the same variable, as plotReports does.
    before.insert(before.end(), inner.begin(), inner.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

/// What reading an empty object as a view reports.
const std::vector<std::string> viewReports = {
    "bv::json::getString: JSON object member \"EntityName\" missing",
    "bv::json::getUInt64: JSON object member \"EntityID\" missing",
    "bv::json::getUInt64: JSON object member \"EntityVersion\" missing",
    "bv::json::getString: JSON object member \"ViewTitle\" missing",
    "bv::json::getString: JSON object member \"ViewType\" missing",
    "bv::WidgetViewBase::stringToViewType: Unknown view type \"\"",
    "bv::json::getStringList: JSON object member \"ViewFlags\" missing",
    "bv::json::getString: JSON object member \"DockLocation\" missing",
    "bv::WidgetViewBase::stringToDockLocation: Unknown view dock location \"\""};

/// What reading an empty object as a 1D plot reports: first for the view that it is, then for its own members.
std::vector<std::string> plotReports()
{
    // Both axes are read alike, so the ten reports are listed once and put in twice. The quantity
    // component gives two of them: first for the missing member, then for the empty text that its
    // conversion does not know.
    const std::vector<std::string> axisReports = {
        "bv::json::getDouble: JSON object member \"Min\" missing",
        "bv::json::getDouble: JSON object member \"Max\" missing",
        "bv::json::getBool: JSON object member \"AutoDetermineAxisLabel\" missing",
        "bv::json::getString: JSON object member \"AxisLabel\" missing",
        "bv::json::getString: JSON object member \"AxisQuantityComponent\" missing",
        "bv::Plot1DAxisCfg::stringToAxisQuantityComponent: Unknown axis quantity \"\"",
        "bv::json::getUInt: JSON object member \"AxisScale\" missing",
        "bv::json::getUInt: JSON object member \"QuantityScale\" missing",
        "bv::json::getUInt: JSON object member \"DisplayNumberFormat\" missing",
        "bv::json::getInt: JSON object member \"DisplayNumberPrecision\" missing"};
    // The type of the plot is read before the collection name, although it is written after it. A
    // missing object is still read, as if it were empty: after GridColor comes the report for its
    // P2Type, after OldTreeIcons those for both icons, and after XAxis the ten of the axis.
    std::vector<std::string> reports =
        reportsAround(viewReports,
                      {"bv::json::getString: JSON object member \"Type\" missing",
                       "bv::Plot1DCfg::stringToPlotType: Unknown plot type \"\"",
                       "bv::json::getString: JSON object member \"CollectionName\" missing",
                       "bv::json::getBool: JSON object member \"GridVisible\" missing",
                       "bv::json::getObject: JSON object member \"GridColor\" missing",
                       "bv::json::getString: JSON object member \"P2Type\" missing",
                       "bv::json::getDouble: JSON object member \"GridWidth\" missing",
                       "bv::json::getBool: JSON object member \"Hidden\" missing",
                       "bv::json::getBool: JSON object member \"LegendVisible\" missing",
                       "bv::json::getObject: JSON object member \"OldTreeIcons\" missing",
                       "bv::json::getString: JSON object member \"Visible\" missing",
                       "bv::json::getString: JSON object member \"Hidden\" missing",
                       "bv::json::getObject: JSON object member \"XAxis\" missing"},
                      axisReports);
    // The list so far becomes the part before the second axis, so the ten axis reports follow
    // directly on the one for YAxis.
    reports = reportsAround(reports, {"bv::json::getObject: JSON object member \"YAxis\" missing"}, axisReports);
    // VaryLineStyles is written between UseLimitOfCurves and NbCurveLimit but has no report here,
    // because a plot may leave it out. The check on varied line styles further down shows what
    // reading gives then.
    reports.insert(reports.end(), {"bv::json::getString: JSON object member \"DataLabelX\" missing",
                                   "bv::json::getString: JSON object member \"DataLabelY\" missing",
                                   "bv::json::getString: JSON object member \"UnitLabelX\" missing",
                                   "bv::json::getString: JSON object member \"UnitLabelY\" missing",
                                   "bv::json::getString: JSON object member \"xAxisParameter\" missing",
                                   "bv::json::getStringList: JSON object member \"SecondaryParameter\" missing",
                                   "bv::json::getString: JSON object member \"QueryQuantity\" missing",
                                   "bv::json::getBool: JSON object member \"UseLimitOfCurves\" missing",
                                   "bv::json::getInt: JSON object member \"NbCurveLimit\" missing",
                                   "bv::json::getBool: JSON object member \"ShowEntireMatrix\" missing",
                                   "bv::json::getInt: JSON object member \"ShowMatrixRow\" missing",
                                   "bv::json::getInt: JSON object member \"ShowMatrixColumn\" missing",
                                   "bv::json::getObjectList: JSON object member \"Queries\" missing",
                                   "bv::json::getDouble: JSON object member \"PolarDegreeOrigin\" missing",
                                   "bv::json::getBool: JSON object member \"PhaseInDeg\" missing",
                                   "bv::json::getObjectVector: JSON object member \"FixedDatasetLabelInfos\" missing"});
    return reports;
}

/// A view of no particular kind, since every kind adds members of its own.
struct AnyView : WidgetViewBase {
    // The base has no default constructor, since a view must be given a type. The type set here is
    // only a start, as reading replaces it: the check below reads a view of type Table.
    AnyView() : WidgetViewBase(ViewType::Custom) {}
};

} // namespace

// Each description with every member set, as it is written today, and the reports of reading an empty object.
TEST(DescriptionForms, EveryMemberIsWrittenAndReadBackAsBefore)
{
    // Numbers such as 5000000001 lie above 4294967295, the largest that 32 bits hold. A member
    // narrowed to 32 bits would come back as 705032705 and fail the comparison. The same kind of
    // number serves this purpose in many of the texts below.
    test::expectDescriptionForm<CopyEntityInformation>(R"({"UID":5000000001,"Name":"text2","Data":"text3"})",
                                                       {"bv::json::getUInt64: JSON object member \"UID\" missing",
                                                        "bv::json::getString: JSON object member \"Name\" missing",
                                                        "bv::json::getString: JSON object member \"Data\" missing"});

    // The texts are numbered so that each member has a value of its own. If Text and Placeholder
    // were swapped in reading or writing alone, text2 and text3 would change places in the result.
    test::expectDescriptionForm<LineEditCfg>(
        R"({"Name":"","ToolTip":"","LockFlags":["All"],"ReadOnly":true,"Text":"text2",)"
        R"("Placeholder":"text3"})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"ToolTip\" missing",
         "bv::json::getStringList: JSON object member \"LockFlags\" missing",
         "bv::json::getBool: JSON object member \"ReadOnly\" missing",
         "bv::json::getString: JSON object member \"Text\" missing",
         "bv::json::getString: JSON object member \"Placeholder\" missing"});

    // What reading an empty tool button reports, which a tool bar button reports for its button.
    const std::vector<std::string> toolButtonReports = {
        "bv::json::getString: JSON object member \"Name\" missing",
        "bv::json::getString: JSON object member \"ToolTip\" missing",
        "bv::json::getStringList: JSON object member \"LockFlags\" missing",
        "bv::json::getString: JSON object member \"Text\" missing",
        "bv::json::getString: JSON object member \"Icon\" missing",
        "bv::json::getString: JSON object member \"KeySequence\" missing",
        "bv::json::getObject: JSON object member \"Menu\" missing",
        "bv::json::getString: JSON object member \"Name\" missing",
        "bv::json::getString: JSON object member \"Text\" missing",
        "bv::json::getString: JSON object member \"Icon\" missing",
        "bv::json::getString: JSON object member \"ToolTip\" missing",
        "bv::json::getBool: JSON object member \"Enabled\" missing",
        "bv::json::getObjectList: JSON object member \"Childs\" missing"};
    // Four reports come from the tool bar button itself. The missing Button is then read as an
    // empty object, so the thirteen reports of a tool button follow, which makes seventeen in all.
    std::vector<std::string> toolBarButtonReports = {"bv::json::getString: JSON object member \"Page\" missing",
                                                     "bv::json::getString: JSON object member \"Group\" missing",
                                                     "bv::json::getString: JSON object member \"SubGroup\" missing",
                                                     "bv::json::getObject: JSON object member \"Button\" missing"};
    // Appended at the end because Button is the last member that is read. A member read after it
    // would need its report behind these.
    toolBarButtonReports.insert(toolBarButtonReports.end(), toolButtonReports.begin(), toolButtonReports.end());
    // The menu inside the button is written with its ClassName, but no report asks for that
    // member: the reports go from Menu straight to the menu's Name. So the class name may be
    // missing where a menu is the only thing that can stand there.
    test::expectDescriptionForm<ToolBarButtonCfg>(
        R"({"Page":"text1","Group":"text2","SubGroup":"text3","Button":{"Name":"",)"
        R"("ToolTip":"","LockFlags":["All"],"Text":"text5","Icon":"text6","KeySequence":"text7",)"
        R"("Menu":{"ClassName":"MenuCfg","Name":"","Text":"","Icon":"","ToolTip":"",)"
        R"("Enabled":true,"Childs":[]}}})",
        toolBarButtonReports);

    // The same members as in the Button of the tool bar button above, this time read on their own.
    // Comparing both checks tells whether a failure lies in the button or in the record around it.
    test::expectDescriptionForm<ToolButtonCfg>(
        R"({"Name":"","ToolTip":"","LockFlags":["All"],"Text":"text1","Icon":"text2",)"
        R"("KeySequence":"text3","Menu":{"ClassName":"MenuCfg","Name":"","Text":"",)"
        R"("Icon":"","ToolTip":"","Enabled":true,"Childs":[]}})",
        toolButtonReports);

    // Each of the three sizes gives three reports when it is missing: one for the object and one
    // each for width and height. With the three members before them and the two lists after them,
    // that makes fourteen. The two filters also show that the order of a list is kept.
    test::expectDescriptionForm<ModelLibraryDialogCfg>(
        R"({"Name":"","Title":"Select Model","Flags":4,"IniSize":{"w":300,"h":400},)"
        R"("MinSize":{"w":200,"h":300},"MaxSize":{"w":-1,"h":-1},"Models":[],"Filters":["text3",)"
        R"("text4"]})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Title\" missing",
         "bv::json::getUInt64: JSON object member \"Flags\" missing",
         "bv::json::getObject: JSON object member \"IniSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"MinSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"MaxSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObjectList: JSON object member \"Models\" missing",
         "bv::json::getStringList: JSON object member \"Filters\" missing"});

    // The missing Config gives one report and nothing about its groups or its modal state. This
    // agrees with the check of PropertyGridCfg further down, where reading an empty object as a
    // grid reports nothing.
    test::expectDescriptionForm<PropertyDialogCfg>(
        R"({"Name":"","Title":"","Flags":0,"IniSize":{"w":-1,"h":-1},"MinSize":{"w":800,)"
        R"("h":600},"MaxSize":{"w":-1,"h":-1},"Config":{"Groups":[],"IsModal":false}})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Title\" missing",
         "bv::json::getUInt64: JSON object member \"Flags\" missing",
         "bv::json::getObject: JSON object member \"IniSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"MinSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"MaxSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"Config\" missing"});

    // The members of the event that this one extends come first, in the text as in the reports:
    // the flags, then the editor name. What the mouse event adds stands behind them.
    test::expectDescriptionForm<GraphicsItemMouseEvent>(
        R"({"EventFlags":0,"EditorName":"text1","ItemUid":5000000002,"ElementName":"text3"})",
        {"bv::json::getUInt64: JSON object member \"EventFlags\" missing",
         "bv::json::getString: JSON object member \"EditorName\" missing",
         "bv::json::getUInt64: JSON object member \"ItemUid\" missing",
         "bv::json::getString: JSON object member \"ElementName\" missing"});

    // The connection inside the event is a default one. Its three UIDs are 18446744073709551615,
    // the largest unsigned 64-bit number, which would not survive a detour through a signed number
    // or a double. The reports of the connection stand between those for ConnectionCfg and
    // ScenePos, in the order in which the event reads them.
    test::expectDescriptionForm<GraphicsConnectionDropEvent>(
        R"({"EventFlags":0,"EditorName":"text1","ConnectionCfg":{"UID":18446744073709551615,)"
        R"("OriginUID":18446744073709551615,"OriginConnectable":"","DestUID":18446744073709551615,)"
        R"("DestConnectable":"","HandleState":true,"OriginPos":{"x":0.0,"y":0.0},"OriginLineTip":{"Item":null},)"
        R"("DestinationPos":{"x":0.0,"y":0.0},"DestinationLineTip":{"Item":null},"Shape":"DirectLine",)"
        R"("Style":{"Width":2.0,"Style":"Solid","Cap":"Square","Join":"Bevel","Painter":null}},)"
        R"("ScenePos":{"x":3.5,"y":4.5}})",
        reportsAround({"bv::json::getUInt64: JSON object member \"EventFlags\" missing",
                       "bv::json::getString: JSON object member \"EditorName\" missing",
                       "bv::json::getObject: JSON object member \"ConnectionCfg\" missing"},
                      graphicsConnectionReports,
                      {"bv::json::getObject: JSON object member \"ScenePos\" missing",
                       "bv::json::getDouble: JSON object member \"x\" missing",
                       "bv::json::getDouble: JSON object member \"y\" missing"}));

    // Read in another order than written: the shape first.
    test::expectDescriptionForm<GraphicsConnectionCfg>(
        R"({"UID":5000000001,"OriginUID":5000000002,"OriginConnectable":"text3","DestUID":5000000004,)"
        R"("DestConnectable":"text5","HandleState":false,"OriginPos":{"x":1.5,"y":2.5},"OriginLineTip":{"Item":null},)"
        R"("DestinationPos":{"x":3.5,"y":4.5},"DestinationLineTip":{"Item":null},"Shape":"SmoothLine",)"
        R"("Style":{"Width":3.0,"Style":"Dashed","Cap":"Round","Join":"Milter","Painter":null}})",
        graphicsConnectionReports);

    // Read in another order than written: the connections last.
    test::expectDescriptionForm<GraphicsConnectionPackage>(
        R"({"Connections":[{"UID":5000000001,"OriginUID":5000000002,"OriginConnectable":"text3",)"
        R"("DestUID":5000000004,"DestConnectable":"text5","HandleState":false,"OriginPos":{"x":1.5,"y":2.5},)"
        R"("OriginLineTip":{"Item":null},"DestinationPos":{"x":3.5,"y":4.5},"DestinationLineTip":{"Item":null},)"
        R"("Shape":"XYLine","Style":{"Width":2.0,"Style":"Solid","Cap":"Square","Join":"Bevel","Painter":null}}],)"
        R"("Name":"name6","PickerKey":"key7"})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"PickerKey\" missing",
         "bv::json::getObjectList: JSON object member \"Connections\" missing"});

    // These two members also open the texts of the mouse, drop and change events of the graphics
    // editor. If this check fails together with those, the cause is most likely here.
    test::expectDescriptionForm<GraphicsEditorEvent>(
        R"({"EventFlags":0,"EditorName":"text1"})", {"bv::json::getUInt64: JSON object member \"EventFlags\" missing",
                                                     "bv::json::getString: JSON object member \"EditorName\" missing"});

    // The missing position gives three reports, one for the object and one for each coordinate.
    // Coordinates such as 3.5 and 4.5 are exact in binary, so the written digits match the text
    // without rounding.
    test::expectDescriptionForm<GraphicsItemDropEvent>(
        R"({"EventFlags":0,"EditorName":"text1","ItemName":"text2","ScenePos":{"x":3.5,)"
        R"("y":4.5}})",
        {"bv::json::getUInt64: JSON object member \"EventFlags\" missing",
         "bv::json::getString: JSON object member \"EditorName\" missing",
         "bv::json::getString: JSON object member \"ItemName\" missing",
         "bv::json::getObject: JSON object member \"ScenePos\" missing",
         "bv::json::getDouble: JSON object member \"x\" missing",
         "bv::json::getDouble: JSON object member \"y\" missing"});

    // This event extends the plain GUI event and has no editor name. Its list key starts with a
    // small letter, and it has to stay so, because keys are matched letter for letter. The two
    // filters carry different texts at every place, so a lost, doubled or exchanged entry shows. A
    // missing list gives one report and nothing for its entries.
    test::expectDescriptionForm<TableFilterChangeEvent>(
        R"({"EventFlags":0,"Table":{"EntityName":"text2","EntityID":5000000003,"EntityVersion":5000000004},)"
        R"("filterDescriptions":[{"Comparator":"text7","Name":"text8","Value":"text9",)"
        R"("TupleTarget":"text10","Tuple":{"TupleTypeName":"text12","TupleFormatName":"text13",)"
        R"("TupleUnits":["text15","text16"],"TupleElementDataTypes":["text18","text19"]}},)"
        R"({"Comparator":"text21","Name":"text22","Value":"text23","TupleTarget":"text24",)"
        R"("Tuple":{"TupleTypeName":"text26","TupleFormatName":"text27","TupleUnits":["text29",)"
        R"("text30"],"TupleElementDataTypes":["text32","text33"]}}]})",
        {"bv::json::getUInt64: JSON object member \"EventFlags\" missing",
         "bv::json::getObject: JSON object member \"Table\" missing",
         "bv::json::getString: JSON object member \"EntityName\" missing",
         "bv::json::getUInt64: JSON object member \"EntityID\" missing",
         "bv::json::getUInt64: JSON object member \"EntityVersion\" missing",
         "bv::json::getObjectList: JSON object member \"filterDescriptions\" missing"});

    // The full connection above starts with the same five members. The difference in its reports
    // is that the shape follows directly on them.
    test::expectDescriptionForm<GraphicsConnectionInfo>(
        R"({"UID":5000000001,"OriginUID":5000000002,"OriginConnectable":"text3","DestUID":5000000004,)"
        R"("DestConnectable":"text5"})",
        {"bv::json::getUInt64: JSON object member \"UID\" missing",
         "bv::json::getUInt64: JSON object member \"OriginUID\" missing",
         "bv::json::getString: JSON object member \"OriginConnectable\" missing",
         "bv::json::getUInt64: JSON object member \"DestUID\" missing",
         "bv::json::getString: JSON object member \"DestConnectable\" missing"});

    // The picker key is read before the collections, although the collections are written first.
    // The reports therefore start with PickerKey, while the text starts with Collections. Name and
    // Title come last in both.
    test::expectDescriptionForm<GraphicsNewEditorPackage>(
        R"({"Collections":[],"PickerKey":"picker0","Name":"text1","Title":"text2"})",
        {"bv::json::getString: JSON object member \"PickerKey\" missing",
         "bv::json::getObjectList: JSON object member \"Collections\" missing",
         "bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Title\" missing"});

    // Three plain texts, each with its own report. Items of this form return inside the picker
    // collections further down, where their order and nesting are checked.
    test::expectDescriptionForm<GraphicsPickerItemInfo>(
        R"({"Name":"text1","Title":"text2","PreviewIcon":"text3"})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Title\" missing",
         "bv::json::getString: JSON object member \"PreviewIcon\" missing"});

    // The shared part brings the opening brace and the common members, and Size closes the object.
    // Reading an empty object throws at the alignment, so Size is not reached and the shared
    // reports are the whole list.
    test::expectDescriptionForm<GraphicsInvisibleItemCfg>(
        graphicsItemMembers("GraphicsInvisibleItemCfg") + R"("Size":{"w":1.5,"h":2.5}})", graphicsItemReports);

    // A single member of its own, so the text is the shared part and the file name. The reports
    // say nothing about File, since the reading stops before it.
    test::expectDescriptionForm<GraphicsItemFileCfg>(graphicsItemMembers("GraphicsItemFileCfg") + R"("File":"text1"})",
                                                     graphicsItemReports);

    // The painter in the style is written with its type and its colour, in contrast to the null
    // that other pens here hold. Bold and Italic are both true in this text; that they are not
    // exchanged is checked on Font alone in the next test.
    test::expectDescriptionForm<GraphicsTextItemCfg>(
        graphicsItemMembers("GraphicsTextItemCfg") +
            R"("Text":"text1","IsReference":true,"Font":{"Family":"text4","SizePx":105,)"
            R"("Bold":true,"Italic":true},"Style":{"Width":1.0,"Style":"Solid","Cap":"Square",)"
            R"("Join":"Bevel","Painter":{"P2Type":"BV_P2DFill","Color":{"r":0,"g":0,"b":0,)"
            R"("a":255}}}})",
        graphicsItemReports);

    // The rectangle is written as two corners, not as a corner and a size, and its four numbers
    // all differ. Start and Span are told apart in the same way, by 6.25 and 7.25.
    test::expectDescriptionForm<GraphicsArcItemCfg>(
        graphicsItemMembers("GraphicsArcItemCfg") +
            R"("Rect":{"TopLeft":{"x":2.5,"y":3.5},"BottomRight":{"x":4.5,"y":5.5}},"Start":6.25,)"
            R"("Span":7.25,"LineStyle":{"Width":1.0,"Style":"Solid","Cap":"Square","Join":"Bevel",)"
            R"("Painter":null}})",
        graphicsItemReports);

    // Both decorations are written out in full even in their default form, with painters that
    // refer to a style by name instead of holding a colour. The check of GraphicsDecorationCfg
    // below sets the members of a decoration to other values.
    test::expectDescriptionForm<GraphicsDecoratedLineItemCfg>(
        graphicsItemMembers("GraphicsDecoratedLineItemCfg") +
            R"("From":{"x":1.5,"y":2.5},"To":{"x":2.5,"y":3.5},"LineStyle":{"Width":1.0,)"
            R"("Style":"Solid","Cap":"Square","Join":"Bevel","Painter":null},"FromDecoration":{"Symbol":0,)"
            R"("Reverse":false,"Size":{"w":5.0,"h":5.0},"OutlinePen":{"Width":1.0,"Style":"Solid",)"
            R"("Cap":"Square","Join":"Bevel","Painter":{"P2Type":"BV_P2DStyR","Ref":"GraphicsItem Border Color"}},)"
            R"("FillPainter":{"P2Type":"BV_P2DStyR","Ref":"GraphicsItem Background"}},)"
            R"("ToDecoration":{"Symbol":0,"Reverse":false,"Size":{"w":5.0,"h":5.0},"OutlinePen":{"Width":1.0,)"
            R"("Style":"Solid","Cap":"Square","Join":"Bevel","Painter":{"P2Type":"BV_P2DStyR",)"
            R"("Ref":"GraphicsItem Border Color"}},"FillPainter":{"P2Type":"BV_P2DStyR",)"
            R"("Ref":"GraphicsItem Background"}}})",
        graphicsItemReports);

    // The decorated line above starts with the same three members of its own. Comparing the two
    // checks separates a failure of the line from one of the decorations.
    test::expectDescriptionForm<GraphicsLineItemCfg>(
        graphicsItemMembers("GraphicsLineItemCfg") +
            R"("From":{"x":1.5,"y":2.5},"To":{"x":2.5,"y":3.5},"LineStyle":{"Width":1.0,)"
            R"("Style":"Solid","Cap":"Square","Join":"Bevel","Painter":null}})",
        graphicsItemReports);

    // The missing Icons object is read as an empty one, so its two texts are reported between
    // Icons and IsEditable. Both Booleans are true here, so this text alone would not show them
    // exchanged; the next test sets them to different values.
    test::expectDescriptionForm<EntityTreeItem>(
        R"({"EntityName":"text1","EntityID":5000000002,"EntityVersion":5000000003,)"
        R"("Icons":{"Visible":"text5","Hidden":"text6"},"IsEditable":true,"SelectChilds":true})",
        {"bv::json::getString: JSON object member \"EntityName\" missing",
         "bv::json::getUInt64: JSON object member \"EntityID\" missing",
         "bv::json::getUInt64: JSON object member \"EntityVersion\" missing",
         "bv::json::getObject: JSON object member \"Icons\" missing",
         "bv::json::getString: JSON object member \"Visible\" missing",
         "bv::json::getString: JSON object member \"Hidden\" missing",
         "bv::json::getBool: JSON object member \"IsEditable\" missing",
         "bv::json::getBool: JSON object member \"SelectChilds\" missing"});

    // The two reports here are the ones that a missing icon object also causes inside a tree item
    // or a plot, there after the report for the object itself.
    test::expectDescriptionForm<NavigationTreeItemIcon>(R"({"Visible":"text1","Hidden":"text2"})",
                                                        {"bv::json::getString: JSON object member \"Visible\" missing",
                                                         "bv::json::getString: JSON object member \"Hidden\" missing"});

    // The position 1.25 comes back as it is, so a stop does not limit it to the range from 0 to 1.
    // The four colour parts differ from one another, which shows any two of them exchanged.
    test::expectDescriptionForm<GradientPainterStop2D>(
        R"({"Pos":1.25,"Color":{"r":103,"g":104,"b":105,"a":106}})",
        {"bv::json::getDouble: JSON object member \"Pos\" missing",
         "bv::json::getObject: JSON object member \"Color\" missing",
         "bv::json::getInt: JSON object member \"r\" missing", "bv::json::getInt: JSON object member \"g\" missing",
         "bv::json::getInt: JSON object member \"b\" missing", "bv::json::getInt: JSON object member \"a\" missing"});

    // An unknown spread throws instead of falling back to a default. That ends the reading, so the
    // list has no reports for Start and FinalStop, although both are missing as well. The type of
    // the painter is written but not asked for, since the class is already chosen here.
    test::expectDescriptionForm<LinearGradientPainter2D>(
        R"({"P2Type":"BV_P2DLGrad","Stops":[],"Spread":"Pad","Start":{"x":1.5,"y":2.5},)"
        R"("FinalStop":{"x":2.5,"y":3.5}})",
        {"bv::json::getObjectList: JSON object member \"Stops\" missing",
         "bv::json::getString: JSON object member \"Spread\" missing",
         "bv::stringToGradientSpread: Unknown gradient spread \"\"", "throws: Unknown gradient spread"});

    // The dots in keys such as Focal.Point are part of the name and do not stand for nested
    // objects. As with the linear gradient, the throw at the spread hides the reports of the
    // points and radii; the test on the order of reading gets past it by giving a spread.
    test::expectDescriptionForm<RadialGradientPainter2D>(
        R"({"P2Type":"BV_P2DRGrad","Stops":[{"Pos":0.25,"Color":{"r":1,"g":2,"b":3,"a":4}}],"Spread":"Repeat",)"
        R"("Focal.Point":{"x":1.5,"y":2.5},"Focal.IsSet":true,"Center.Point":{"x":3.5,"y":4.5},)"
        R"("Focal.Radius":0.25,"Center.Radius":0.75})",
        {"bv::json::getObjectList: JSON object member \"Stops\" missing",
         "bv::json::getString: JSON object member \"Spread\" missing",
         "bv::stringToGradientSpread: Unknown gradient spread \"\"", "throws: Unknown gradient spread"});

    // A plot as a default one writes it, up to its curves, which are its own members.
    const std::string plot =
        R"({"EntityName":"","EntityID":18446744073709551615,"EntityVersion":18446744073709551615,)"
        R"("ViewTitle":"","ViewType":"1D","ViewFlags":["ViewIsCloseable","ViewIsPinnable","ViewIsCentral",)"
        R"("NameAsTitle","ViewCloseOnEmptySelection"],"DockLocation":"Default","CollectionName":"",)"
        R"("Type":"Cartesian","GridVisible":true,"GridColor":{"P2Type":"BV_P2DFill","Color":{"r":0,)"
        R"("g":0,"b":0,"a":255}},"GridWidth":0.4,"Hidden":false,"LegendVisible":true,"OldTreeIcons":{"Visible":"",)"
        R"("Hidden":""},"XAxis":{"Min":-1.7976931348623157e308,"Max":1.7976931348623157e308,)"
        R"("AutoDetermineAxisLabel":true,"AxisLabel":"","AxisQuantityComponent":"X Data","AxisScale":1,)"
        R"("QuantityScale":0,"DisplayNumberFormat":4,"DisplayNumberPrecision":3},)"
        R"("YAxis":{"Min":-1.7976931348623157e308,)"
        R"("Max":1.7976931348623157e308,"AutoDetermineAxisLabel":true,"AxisLabel":"","AxisQuantityComponent":"Real",)"
        R"("AxisScale":1,"QuantityScale":0,"DisplayNumberFormat":4,"DisplayNumberPrecision":3},)"
        R"("DataLabelX":"","DataLabelY":"","UnitLabelX":"","UnitLabelY":"","xAxisParameter":"",)"
        R"("SecondaryParameter":[],"QueryQuantity":"","UseLimitOfCurves":true,"VaryLineStyles":false,)"
        R"("NbCurveLimit":25,"ShowEntireMatrix":true,"ShowMatrixRow":1,"ShowMatrixColumn":1,)"
        R"("Queries":[],"PolarDegreeOrigin":0.0,"PhaseInDeg":true,"FixedDatasetLabelInfos":[],)"
        R"("Curves":)";
    // A plot with curves reads everything that a plot reads and then its curves, so its reports
    // are those of a plot with one more at the end.
    std::vector<std::string> dataBaseReports = plotReports();
    // A missing list of curves gives one report; no member of a curve is asked for, since there is
    // none to read.
    dataBaseReports.push_back("bv::json::getObjectList: JSON object member \"Curves\" missing");
    // The shared text stops right after the key Curves, so each use has to add the array and the
    // closing brace. The empty array is enough here, as the reports do not depend on it.
    test::expectDescriptionForm<Plot1DDataBaseCfg>(plot + "[]}", dataBaseReports);
    // Its curves, each as a default curve writes it but for its name and title.
    const auto curve = [](std::string_view name, std::string_view title) {
        // Only name and title vary; everything else is what a default curve writes. The matrix
        // index 4294967295 is the largest unsigned 32-bit number, so it would turn negative if it
        // went through a signed int of that size.
        return R"({"EntityName":")" + std::string(name) + R"(","EntityID":0,"EntityVersion":0,"NavID":0,"Title":")" +
               std::string(title) +
               R"(","Visible":true,"Dimmed":false,"LinePen":{"Width":1.0,"Style":"Solid","Cap":"Round",)"
               R"("Join":"Round","Painter":{"P2Type":"BV_P2DStyR","Ref":"Plot Curve"}},"PointSymbol":"None",)"
               R"("PointSize":5,"PointInterval":1,"PointColorFromCurve":false,"PointOutlinePen":{"Width":1.0,)"
               R"("Style":"Solid","Cap":"Round","Join":"Round",)"
               R"("Painter":{"P2Type":"BV_P2DStyR","Ref":"Plot Curve Symbol"}},)"
               R"("PointFillPainter":{"P2Type":"BV_P2DStyR","Ref":"Plot Curve Symbol"},)"
               R"("DataAccess":{"CollectionNameBase":"","CollectionQueryMap":[],"SeriesMetadataMap":[],)"
               R"("FieldDecodersParam":[],"FieldDecodersQuant":[],"FieldDecodersSer":[],"ValueTransformersParam":[],)"
               R"("ValueTransformersQuant":[]},"ToolTip":"","MatrixIndex":4294967295,"NamingBehavior":"Name",)"
               R"("DisplayDependencyDiff":true})";
    };
    // Checks only the way through reading and writing, because the reports of an empty object are
    // already covered above. Two curves with different names and titles show that each keeps its
    // own title and that their order stays.
    test::expectDescriptionWritesBack<Plot1DDataBaseCfg>(plot + "[" + curve("curve1", "title2") + "," +
                                                         curve("curve3", "title4") + "]}");

    // Read in another order than written: the symbol and the naming last.
    test::expectDescriptionForm<Plot1DCurveCfg>(
        R"({"EntityName":"curve1","EntityID":5000000002,"EntityVersion":5000000003,"NavID":5000000004,)"
        R"("Title":"title5","Visible":false,"Dimmed":true,"LinePen":{"Width":3.0,"Style":"Dashed","Cap":"Square",)"
        R"("Join":"Bevel","Painter":{"P2Type":"BV_P2DFill","Color":{"r":1,"g":2,"b":3,"a":4}}},)"
        R"("PointSymbol":"Triangle Up","PointSize":9,"PointInterval":10,"PointColorFromCurve":true,)"
        R"("PointOutlinePen":{"Width":2.5,"Style":"Dotted","Cap":"Flat","Join":"Milter","Painter":null},)"
        R"("PointFillPainter":{"P2Type":"BV_P2DStyR","Ref":"GraphicsItem Background"},)"
        R"("DataAccess":{"CollectionNameBase":"base14","CollectionQueryMap":[],"SeriesMetadataMap":[],)"
        R"("FieldDecodersParam":[],"FieldDecodersQuant":[],"FieldDecodersSer":[],"ValueTransformersParam":[],)"
        R"("ValueTransformersQuant":[]},"ToolTip":"tip15","MatrixIndex":16,"NamingBehavior":"Name, Quantity",)"
        R"("DisplayDependencyDiff":false})",
        {"bv::json::getString: JSON object member \"EntityName\" missing",
         "bv::json::getUInt64: JSON object member \"EntityID\" missing",
         "bv::json::getUInt64: JSON object member \"EntityVersion\" missing",
         "bv::json::getUInt64: JSON object member \"NavID\" missing",
         "bv::json::getString: JSON object member \"Title\" missing",
         "bv::json::getBool: JSON object member \"Visible\" missing",
         "bv::json::getBool: JSON object member \"Dimmed\" missing",
         "bv::json::getObject: JSON object member \"LinePen\" missing",
         "bv::json::getDouble: JSON object member \"Width\" missing",
         "bv::json::getString: JSON object member \"Style\" missing",
         "bv::stringToLineStyle: Unknown line style \"\"",
         "bv::json::getString: JSON object member \"Cap\" missing",
         "bv::stringToCapStyle: Unknown cap style \"\"",
         "bv::json::getString: JSON object member \"Join\" missing",
         "bv::stringToJoinStyle: Unknown join style \"\"",
         "bv::json::getString: JSON object member \"PointSymbol\" missing",
         "bv::Plot1DCurveCfg::stringToSymbol: Unknown plot curve symbol \"\"",
         "bv::json::getInt: JSON object member \"PointSize\" missing",
         "bv::json::getInt: JSON object member \"PointInterval\" missing",
         "bv::json::getBool: JSON object member \"PointColorFromCurve\" missing",
         "bv::json::getObject: JSON object member \"PointOutlinePen\" missing",
         "bv::json::getDouble: JSON object member \"Width\" missing",
         "bv::json::getString: JSON object member \"Style\" missing",
         "bv::stringToLineStyle: Unknown line style \"\"",
         "bv::json::getString: JSON object member \"Cap\" missing",
         "bv::stringToCapStyle: Unknown cap style \"\"",
         "bv::json::getString: JSON object member \"Join\" missing",
         "bv::stringToJoinStyle: Unknown join style \"\"",
         "bv::json::getObject: JSON object member \"PointFillPainter\" missing",
         "bv::json::getString: JSON object member \"P2Type\" missing",
         "bv::json::getObject: JSON object member \"DataAccess\" missing",
         "bv::json::getString: JSON object member \"CollectionNameBase\" missing",
         "bv::json::getObjectList: JSON object member \"CollectionQueryMap\" missing",
         "bv::json::getObjectList: JSON object member \"SeriesMetadataMap\" missing",
         "bv::json::getObjectList: JSON object member \"FieldDecodersParam\" missing",
         "bv::json::getObjectList: JSON object member \"FieldDecodersQuant\" missing",
         "bv::json::getObjectList: JSON object member \"FieldDecodersSer\" missing",
         "bv::json::getObjectList: JSON object member \"ValueTransformersParam\" missing",
         "bv::json::getObjectList: JSON object member \"ValueTransformersQuant\" missing",
         "bv::json::getString: JSON object member \"ToolTip\" missing",
         "bv::json::getUInt: JSON object member \"MatrixIndex\" missing",
         "bv::json::getString: JSON object member \"NamingBehavior\" missing",
         "bv::Plot1DCurveCfg::stringToCurveNamingBehavior: Unknown curve naming behavior \"\"",
         "bv::json::getBool: JSON object member \"DisplayDependencyDiff\" missing"});

    // The missing description is read as an empty styled text, so its two lists are reported
    // before IsDefault. The text given here holds one entry with an empty Text, and the entry must
    // come back rather than be dropped as empty.
    test::expectDescriptionForm<ProjectTemplateInformation>(
        R"({"Name":"text1","Type":"text2","Brief":"text3","Description":{"Entries":[{"Style":{"ColorRef":"Default",)"
        R"("Bold":false,"Italic":false,"Underline":false,"LineTrough":false,"Size":"Regular"},)"
        R"("Text":""}],"Flags":[]},"IsDefault":true})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Type\" missing",
         "bv::json::getString: JSON object member \"Brief\" missing",
         "bv::json::getObject: JSON object member \"Description\" missing",
         "bv::json::getObjectList: JSON object member \"Entries\" missing",
         "bv::json::getStringList: JSON object member \"Flags\" missing",
         "bv::json::getBool: JSON object member \"IsDefault\" missing"});

    // The call type is written first but not missed in reading. It serves the one who has to
    // choose a class for a call, and here the class is already known. The list of calls in
    // SequenceDiaFunctionCfg below relies on it.
    test::expectDescriptionForm<SequenceDiaDirectCallCfg>(
        R"({"CallType":"SequenceDiaDirectCallCfg","Text":"","FunctionName":"text1"})",
        {"bv::json::getString: JSON object member \"Text\" missing",
         "bv::json::getString: JSON object member \"FunctionName\" missing"});

    // All four members are read in the order in which they are written. The line number needs 64
    // bits to come back, like the identifiers above.
    test::expectDescriptionForm<SequenceDiaRefCfg>(
        R"({"Name":"text1","Function":"text2","FilePath":"text3","LineNr":5000000004})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Function\" missing",
         "bv::json::getString: JSON object member \"FilePath\" missing",
         "bv::json::getUInt64: JSON object member \"LineNr\" missing"});

    // The missing colour is read as an empty object and adds one report for each of its four
    // parts, so three members give seven reports.
    test::expectDescriptionForm<StyleValue>(
        R"({"Key":"text1","Qss":"text2","Color":{"r":104,"g":105,"b":106,"a":107}})",
        {"bv::json::getString: JSON object member \"Key\" missing",
         "bv::json::getString: JSON object member \"Qss\" missing",
         "bv::json::getObject: JSON object member \"Color\" missing",
         "bv::json::getInt: JSON object member \"r\" missing", "bv::json::getInt: JSON object member \"g\" missing",
         "bv::json::getInt: JSON object member \"b\" missing", "bv::json::getInt: JSON object member \"a\" missing"});

    // A font reports each of its members alone. The syntax highlighter rule below repeats these
    // four reports after the one for its own missing font.
    test::expectDescriptionForm<Font>(R"({"Family":"text1","SizePx":102,"Bold":true,"Italic":true})",
                                      {"bv::json::getString: JSON object member \"Family\" missing",
                                       "bv::json::getInt: JSON object member \"SizePx\" missing",
                                       "bv::json::getBool: JSON object member \"Bold\" missing",
                                       "bv::json::getBool: JSON object member \"Italic\" missing"});

    // The missing style is read as an empty one. Its colour reference and its size give two
    // reports each, one for the missing member and one for the empty text that the conversion does
    // not know; the four Booleans give one each. With the object itself and the text that makes
    // ten. The keys must stay letter for letter, LineTrough included.
    test::expectDescriptionForm<StyledTextEntry>(
        R"({"Style":{"ColorRef":"Default","Bold":false,"Italic":false,"Underline":false,)"
        R"("LineTrough":false,"Size":"Regular"},"Text":"text2"})",
        {"bv::json::getObject: JSON object member \"Style\" missing",
         "bv::json::getString: JSON object member \"ColorRef\" missing",
         "bv::StyledText::stringToColorReference: Unknown ColorReference \"\"",
         "bv::json::getBool: JSON object member \"Bold\" missing",
         "bv::json::getBool: JSON object member \"Italic\" missing",
         "bv::json::getBool: JSON object member \"Underline\" missing",
         "bv::json::getBool: JSON object member \"LineTrough\" missing",
         "bv::json::getString: JSON object member \"Size\" missing",
         "bv::StyledTextStyle::stringToTextSize: Unknown text size \"\"",
         "bv::json::getString: JSON object member \"Text\" missing"});

    // A version names its parent by text, not by nesting. The version graph at the end of these
    // tests holds versions of this form in its branches.
    test::expectDescriptionForm<VersionGraphVersionCfg>(
        R"({"Name":"text1","Label":"text2","Description":"text3","ParentVersion":"text4"})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Label\" missing",
         "bv::json::getString: JSON object member \"Description\" missing",
         "bv::json::getString: JSON object member \"ParentVersion\" missing"});

    // The lock flags are a list of names, and two of them show that the list is more than a single
    // value. The state is one that neither true nor false could stand for, so it is written as a
    // name too. An unknown state is reported, and the reading goes on to its end.
    test::expectDescriptionForm<CheckBoxCfg>(
        R"({"Name":"box1","ToolTip":"tip2","LockFlags":["ViewRead","ModelWrite"],"Text":"text3",)"
        R"("State":"PartiallyChecked"})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"ToolTip\" missing",
         "bv::json::getStringList: JSON object member \"LockFlags\" missing",
         "bv::json::getString: JSON object member \"Text\" missing",
         "bv::json::getString: JSON object member \"State\" missing",
         "bv::CheckBoxCfg::stringToCheckBoxState: Unknown check box state \"\""});

    // All six numbers of the three sizes differ, so neither two sizes nor a width and a height can
    // be exchanged unseen. The flags of a dialog go out as one number, unlike the lists of names
    // that other descriptions write.
    test::expectDescriptionForm<DialogCfg>(
        R"({"Name":"dialog1","Title":"title2","Flags":5,"IniSize":{"w":301,"h":402},)"
        R"("MinSize":{"w":103,"h":104},"MaxSize":{"w":905,"h":906}})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Title\" missing",
         "bv::json::getUInt64: JSON object member \"Flags\" missing",
         "bv::json::getObject: JSON object member \"IniSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"MinSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"MaxSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing"});

    // The first twelve reports are those of a plain dialog, and the five of the message follow.
    // The icon is the only one of these with a second report, because its text must name a known
    // icon. The missing list of buttons is reported once and gives no unknown name, as it has no
    // entries to convert.
    test::expectDescriptionForm<MessageDialogCfg>(
        R"({"Name":"dialog1","Title":"title2","Flags":5,"IniSize":{"w":301,"h":402},)"
        R"("MinSize":{"w":103,"h":104},"MaxSize":{"w":905,"h":906},"Text":"text3",)"
        R"("Detailed":"detail4","Icon":"Warning","Buttons":["Save","Cancel"]})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Title\" missing",
         "bv::json::getUInt64: JSON object member \"Flags\" missing",
         "bv::json::getObject: JSON object member \"IniSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"MinSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"MaxSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getString: JSON object member \"Text\" missing",
         "bv::json::getString: JSON object member \"Detailed\" missing",
         "bv::json::getString: JSON object member \"Icon\" missing",
         "bv::MessageDialogCfg::stringToIcon: Unknown icon \"\"",
         "bv::json::getStringList: JSON object member \"Buttons\" missing"});

    // Step and counter are points of whole numbers, so their coordinates are asked for as int,
    // unlike the positions of graphics items. The pen for the lines has a width of 2.5 and is read
    // as double. Each unknown style of the pen is reported by its own conversion function, right
    // after the missing member.
    test::expectDescriptionForm<Grid>(
        R"({"Flags":["ShowWideLines","AutoScaleGrid"],"SnapMode":"SnapCenter","GridStep":{"x":3,)"
        R"("y":4},"WideLineCounter":{"x":5,"y":6},"GridLines":{"Width":2.5,"Style":"Dashed",)"
        R"("Cap":"Round","Join":"Milter","Painter":null}})",
        {"bv::json::getStringList: JSON object member \"Flags\" missing",
         "bv::json::getString: JSON object member \"SnapMode\" missing",
         "bv::Grid::stringToGridSnapMode: Invalid GridSnapMode \"\"",
         "bv::json::getObject: JSON object member \"GridStep\" missing",
         "bv::json::getInt: JSON object member \"x\" missing", "bv::json::getInt: JSON object member \"y\" missing",
         "bv::json::getObject: JSON object member \"WideLineCounter\" missing",
         "bv::json::getInt: JSON object member \"x\" missing", "bv::json::getInt: JSON object member \"y\" missing",
         "bv::json::getObject: JSON object member \"GridLines\" missing",
         "bv::json::getDouble: JSON object member \"Width\" missing",
         "bv::json::getString: JSON object member \"Style\" missing", "bv::stringToLineStyle: Unknown line style \"\"",
         "bv::json::getString: JSON object member \"Cap\" missing", "bv::stringToCapStyle: Unknown cap style \"\"",
         "bv::json::getString: JSON object member \"Join\" missing", "bv::stringToJoinStyle: Unknown join style \"\""});

    // The one member that the other events write first as well. The flags are a number, here 3,
    // which sets two bits.
    test::expectDescriptionForm<GuiEvent>(R"({"EventFlags":3})",
                                          {"bv::json::getUInt64: JSON object member \"EventFlags\" missing"});

    // Enabled is false and Hidden is true, so the two would not pass if they were exchanged.
    // ClassName is written but not asked for, since the class is already known when a button is
    // read directly. The unknown action is reported without ending the reading, as the two reports
    // behind it show.
    test::expectDescriptionForm<MenuButtonCfg>(
        R"({"ClassName":"MenuButtonCfg","Name":"name1","Text":"text2","Icon":"icon3",)"
        R"("ToolTip":"tip4","Enabled":false,"Action":"Rename","TriggerButton":"button5",)"
        R"("Hidden":true})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Text\" missing",
         "bv::json::getString: JSON object member \"Icon\" missing",
         "bv::json::getString: JSON object member \"ToolTip\" missing",
         "bv::json::getBool: JSON object member \"Enabled\" missing",
         "bv::json::getString: JSON object member \"Action\" missing",
         "bv::MenuButtonCfg::stringToButtonAction: Unknown button action \"\"",
         "bv::json::getString: JSON object member \"TriggerButton\" missing",
         "bv::json::getBool: JSON object member \"Hidden\" missing"});

    // Read directly, a painter does not ask for its type. A record that holds a painter does,
    // since it needs the type to choose the class: the syntax highlighter rule below reports a
    // missing P2Type.
    test::expectDescriptionForm<FillPainter2D>(
        R"({"P2Type":"BV_P2DFill","Color":{"r":11,"g":12,"b":13,"a":14}})",
        {"bv::json::getObject: JSON object member \"Color\" missing",
         "bv::json::getInt: JSON object member \"r\" missing", "bv::json::getInt: JSON object member \"g\" missing",
         "bv::json::getInt: JSON object member \"b\" missing", "bv::json::getInt: JSON object member \"a\" missing"});

    // The reference is the readable name of a style entry, blanks included. An unknown name is
    // only reported; there is no entry for a throw in the list, in contrast to the spread of a
    // gradient.
    test::expectDescriptionForm<StyleRefPainter2D>(
        R"({"P2Type":"BV_P2DStyR","Ref":"Widget Hover Background"})",
        {"bv::json::getString: JSON object member \"Ref\" missing",
         "bv::stringToColorStyleValueEntry: Unknown ColorStyleValueEntry \"\""});

    // The filter has the same form as those in TableFilterChangeEvent. FilterEnabled is a name and
    // not a Boolean, in spite of its key, so a missing one gives a second report from the
    // conversion.
    test::expectDescriptionForm<TableHeaderItemCfg>(
        R"({"Text":"head1","FilterEnabled":"Request","ActiveFilters":[{"Comparator":"<",)"
        R"("Name":"name2","Value":"3","TupleTarget":"target4","Tuple":{"TupleTypeName":"type5",)"
        R"("TupleFormatName":"format6","TupleUnits":["V"],"TupleElementDataTypes":["double"]}}]})",
        {"bv::json::getString: JSON object member \"Text\" missing",
         "bv::json::getString: JSON object member \"FilterEnabled\" missing",
         "bv::TableHeaderItemCfg::stringToFilterBehavior: Unknown filter behavior \"\"",
         "bv::json::getObjectList: JSON object member \"ActiveFilters\" missing"});

    // With all four Booleans true, this text shows that each is written and read, but not that
    // each lands in its own member. The patterns in the next test do that.
    test::expectDescriptionForm<StyledTextStyle>(
        R"({"ColorRef":"Highlight","Bold":true,"Italic":true,"Underline":true,"LineTrough":true,)"
        R"("Size":"Header2"})",
        {"bv::json::getString: JSON object member \"ColorRef\" missing",
         "bv::StyledText::stringToColorReference: Unknown ColorReference \"\"",
         "bv::json::getBool: JSON object member \"Bold\" missing",
         "bv::json::getBool: JSON object member \"Italic\" missing",
         "bv::json::getBool: JSON object member \"Underline\" missing",
         "bv::json::getBool: JSON object member \"LineTrough\" missing",
         "bv::json::getString: JSON object member \"Size\" missing",
         "bv::StyledTextStyle::stringToTextSize: Unknown text size \"\""});

    // Read in another order than written: the syntax last.
    test::expectDescriptionForm<TextEditorCfg>(
        R"({"EntityName":"view1","EntityID":5000000002,"EntityVersion":5000000003,"ViewTitle":"title4",)"
        R"("ViewType":"Text","ViewFlags":["ViewIsCloseable","ViewIsTool"],"DockLocation":"Right","Text":"text5",)"
        R"("IsChunk":true,"HasMore":true,"NextChunkStart":5000000008,"RemainingSize":5000000009,"ReadOnly":true,)"
        R"("Syntax":"Python","FileExtensionsFilter":"filter12"})",
        {"bv::json::getString: JSON object member \"EntityName\" missing",
         "bv::json::getUInt64: JSON object member \"EntityID\" missing",
         "bv::json::getUInt64: JSON object member \"EntityVersion\" missing",
         "bv::json::getString: JSON object member \"ViewTitle\" missing",
         "bv::json::getString: JSON object member \"ViewType\" missing",
         "bv::WidgetViewBase::stringToViewType: Unknown view type \"\"",
         "bv::json::getStringList: JSON object member \"ViewFlags\" missing",
         "bv::json::getString: JSON object member \"DockLocation\" missing",
         "bv::WidgetViewBase::stringToDockLocation: Unknown view dock location \"\"",
         "bv::json::getString: JSON object member \"Text\" missing",
         "bv::json::getBool: JSON object member \"IsChunk\" missing",
         "bv::json::getBool: JSON object member \"HasMore\" missing",
         "bv::json::getUInt64: JSON object member \"NextChunkStart\" missing",
         "bv::json::getUInt64: JSON object member \"RemainingSize\" missing",
         "bv::json::getBool: JSON object member \"ReadOnly\" missing",
         "bv::json::getString: JSON object member \"FileExtensionsFilter\" missing",
         "bv::json::getString: JSON object member \"Syntax\" missing",
         "bv::stringToDocumentSyntax: Unknown document syntax \"\""});

    // The type Table must replace the Custom that AnyView starts with. The nine reports are those
    // of a view alone, and the same nine begin the lists for text editors and plots, because both
    // are views.
    test::expectDescriptionForm<AnyView>(R"({"EntityName":"view1","EntityID":5000000002,"EntityVersion":5000000003,)"
                                         R"("ViewTitle":"title4","ViewType":"Table","ViewFlags":["ViewIsCloseable",)"
                                         R"("ViewIsTool"],"DockLocation":"Right"})",
                                         {"bv::json::getString: JSON object member \"EntityName\" missing",
                                          "bv::json::getUInt64: JSON object member \"EntityID\" missing",
                                          "bv::json::getUInt64: JSON object member \"EntityVersion\" missing",
                                          "bv::json::getString: JSON object member \"ViewTitle\" missing",
                                          "bv::json::getString: JSON object member \"ViewType\" missing",
                                          "bv::WidgetViewBase::stringToViewType: Unknown view type \"\"",
                                          "bv::json::getStringList: JSON object member \"ViewFlags\" missing",
                                          "bv::json::getString: JSON object member \"DockLocation\" missing",
                                          "bv::WidgetViewBase::stringToDockLocation: Unknown view dock location \"\""});
}

// The Booleans of a description, set all alike above, in patterns that tell each of them from the others.
TEST(DescriptionForms, BooleansComeBackEachInItsOwnMember)
{
    // If Bold and Italic were exchanged in reading or in writing, they would come back as false
    // and true and fail the comparison.
    test::expectDescriptionWritesBack<Font>(R"({"Family":"text1","SizePx":102,"Bold":true,"Italic":false})");
    // The same idea for the two Booleans of a tree item: one true and one false are enough to tell
    // two members apart.
    test::expectDescriptionWritesBack<EntityTreeItem>(
        R"({"EntityName":"text1","EntityID":5000000002,"EntityVersion":5000000003,)"
        R"("Icons":{"Visible":"text5","Hidden":"text6"},"IsEditable":true,"SelectChilds":false})");
    // Four Booleans need two patterns. Over this text and the next, Bold is true twice, Italic
    // only in the second, Underline only in the first and LineTrough in neither, so no two of them
    // are set alike.
    test::expectDescriptionWritesBack<StyledTextStyle>(
        R"({"ColorRef":"Highlight","Bold":true,"Italic":false,"Underline":true,"LineTrough":false,"Size":"Header2"})");
    test::expectDescriptionWritesBack<StyledTextStyle>(
        R"({"ColorRef":"Highlight","Bold":true,"Italic":true,"Underline":false,"LineTrough":false,"Size":"Header2"})");
    // Three Booleans over two patterns: IsChunk is true only in the first, HasMore only in the
    // second, and ReadOnly in neither. The rest of the text is kept as short as the form allows,
    // with empty texts and zeros.
    for (const char* flags : {R"("IsChunk":true,"HasMore":false,)", R"("IsChunk":false,"HasMore":true,)"})
        test::expectDescriptionWritesBack<TextEditorCfg>(
            R"({"EntityName":"","EntityID":0,"EntityVersion":0,"ViewTitle":"","ViewType":"Text","ViewFlags":[],)"
            R"("DockLocation":"Default","Text":"",)" +
            std::string(flags) +
            R"("NextChunkStart":0,"RemainingSize":0,"ReadOnly":false,"Syntax":"Plain","FileExtensionsFilter":""})");
    // This text, the next and the one further down form three patterns for five Booleans. After
    // two of them SetAsActiveView and IsAppend are still alike, and so are OverWriteContent and
    // SupressViewHandling; the third text separates both pairs. The null for the custom view flags
    // stands for flags that were not given at all.
    test::expectDescriptionWritesBack<VisualisationCfg>(
        R"({"SetAsActiveView":false,"OverWriteContent":true,"LoadNextChunkOnly":false,)"
        R"("NextChunkStartIndex":5000000004,)"
        R"("VisualisingEntities":[5000000005],"SupressViewHandling":true,"VisualisationType":"type7","IsAppend":false,)"
        R"("CustomViewFlags":null})");
    // The empty list of custom view flags must come back as an empty list and not as null. Flags
    // that were given but are empty are a different case from flags that were not given. The empty
    // list of entities is checked along with it.
    test::expectDescriptionWritesBack<VisualisationCfg>(
        R"({"SetAsActiveView":true,"OverWriteContent":false,"LoadNextChunkOnly":false,)"
        R"("NextChunkStartIndex":5000000004,)"
        R"("VisualisingEntities":[],"SupressViewHandling":false,"VisualisationType":"type7","IsAppend":true,)"
        R"("CustomViewFlags":[]})");

    // The call type of each entry tells which class to create for it. Two calls with different
    // texts show that each keeps its own function name and that their order stays. A missing list
    // of calls is one report.
    test::expectDescriptionForm<SequenceDiaFunctionCfg>(
        R"({"LifeLine":"life1","Name":"name2","DefaultText":"text3","FilePath":"path4",)"
        R"("LineNr":5000000005,"ReturnValue":"value6","Calls":[{"CallType":"SequenceDiaDirectCallCfg",)"
        R"("Text":"call7","FunctionName":"function8"},{"CallType":"SequenceDiaDirectCallCfg",)"
        R"("Text":"call9","FunctionName":"function10"}]})",
        {"bv::json::getString: JSON object member \"LifeLine\" missing",
         "bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"DefaultText\" missing",
         "bv::json::getString: JSON object member \"FilePath\" missing",
         "bv::json::getUInt64: JSON object member \"LineNr\" missing",
         "bv::json::getString: JSON object member \"ReturnValue\" missing",
         "bv::json::getObjectList: JSON object member \"Calls\" missing"});

    // The third pattern of Booleans, with the chunk and append members true and the first two
    // false. Nine members are written but eight are reported: CustomViewFlags may be missing
    // without a word. The two entities show that a list of 64-bit numbers keeps its order.
    test::expectDescriptionForm<VisualisationCfg>(
        R"({"SetAsActiveView":false,"OverWriteContent":false,"LoadNextChunkOnly":true,)"
        R"("NextChunkStartIndex":5000000004,"VisualisingEntities":[5000000005,5000000006],)"
        R"("SupressViewHandling":true,"VisualisationType":"type7","IsAppend":true,)"
        R"("CustomViewFlags":["ViewIsCloseable","ViewIsTool"]})",
        {"bv::json::getBool: JSON object member \"SetAsActiveView\" missing",
         "bv::json::getBool: JSON object member \"OverWriteContent\" missing",
         "bv::json::getBool: JSON object member \"LoadNextChunkOnly\" missing",
         "bv::json::getUInt64: JSON object member \"NextChunkStartIndex\" missing",
         "bv::json::getUInt64List: JSON object member \"VisualisingEntities\" missing",
         "bv::json::getBool: JSON object member \"SupressViewHandling\" missing",
         "bv::json::getString: JSON object member \"VisualisationType\" missing",
         "bv::json::getBool: JSON object member \"IsAppend\" missing"});

    // The twelve reports are those of the dialog alone, so a missing property is passed over in
    // silence. The property writes its common members first and then its type and value, in the
    // form that PropertyBool has further down.
    test::expectDescriptionForm<OnePropertyDialogCfg>(
        R"({"Name":"dialog1","Title":"title2","Flags":5,"IniSize":{"w":301,"h":402},)"
        R"("MinSize":{"w":103,"h":104},"MaxSize":{"w":905,"h":906},"Property":{"Tip":"tip7",)"
        R"("Name":"p8","Title":"title9","SpecialType":"","Data":[],"Flags":[],"CurrentValueHandlingType":"Value",)"
        R"("Type":"Bool","Value":true}})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Title\" missing",
         "bv::json::getUInt64: JSON object member \"Flags\" missing",
         "bv::json::getObject: JSON object member \"IniSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"MinSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"MaxSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing"});

    // This dialog shares only the Title and Flags keys with the dialogs above. It has no name and
    // no sizes, and its flags are an array, where the others write a number.
    test::expectDescriptionForm<SelectEntitiesDialogCfg>(
        R"({"Title":"title1","Flags":[],"RootItems":[]})",
        {"bv::json::getString: JSON object member \"Title\" missing",
         "bv::json::getArray: JSON object member \"Flags\" missing",
         "bv::json::getArray: JSON object member \"RootItems\" missing"});

    // The rotation is a plain number and the flips are a list of names, so both directions can be
    // set at once. A transform without flips writes an empty list, as the shared members of
    // graphics items show.
    test::expectDescriptionForm<Transform>(R"({"Rotation":90.5,"Flip":["Horizontal","Vertical"]})",
                                           {"bv::json::getDouble: JSON object member \"Rotation\" missing",
                                            "bv::json::getStringList: JSON object member \"Flip\" missing"});

    // A connection as it is written, with a number and an origin of its own.
    const auto connection = [](std::string_view uid, std::string_view origin) {
        // The UID is put in without quotation marks, as JSON wants a number there, while the
        // origin gets them as a text. The two values passed in are what tells one connection from
        // another; the rest is the same for all.
        return R"({"UID":)" + std::string(uid) + R"(,"OriginUID":5000000012,"OriginConnectable":")" +
               std::string(origin) +
               R"(","DestUID":5000000014,"DestConnectable":"in15","HandleState":false,"OriginPos":{"x":1.5,"y":2.5},)"
               R"("OriginLineTip":{"Item":null},"DestinationPos":{"x":3.5,"y":4.5},"DestinationLineTip":{"Item":null},)"
               R"("Shape":"DirectLine",)"
               R"("Style":{"Width":2.0,"Style":"Solid","Cap":"Square","Join":"Bevel","Painter":null}})";
    };
    // Three lists hold three different things, and two of them contain connections. Their UIDs end
    // in 11 and 21 and their origins are out13 and out22, so a connection that ended up in the
    // wrong list would show. The changed item is written in full with its own members. An empty
    // object gives one report for each list and none for entries.
    test::expectDescriptionForm<GraphicsChangeEvent>(
        R"({"EventFlags":3,"EditorName":"editor1","ChangedItems":[)" + graphicsItemMembers("GraphicsTextItemCfg") +
            R"("Text":"t","IsReference":false,"Font":{"Family":"Consolas","SizePx":12,"Bold":false,"Italic":false},)"
            R"("Style":{"Width":1.0,"Style":"Solid","Cap":"Square","Join":"Bevel","Painter":{"P2Type":"BV_P2DFill",)"
            R"("Color":{"r":0,"g":0,"b":0,"a":255}}}}],"ChangedConnections":[)" +
            connection("5000000011", "out13") + R"(],"SnapInfos":[{"IsOrigin":true,"ConnectionCfg":)" +
            connection("5000000021", "out22") + "}]}",
        {"bv::json::getUInt64: JSON object member \"EventFlags\" missing",
         "bv::json::getString: JSON object member \"EditorName\" missing",
         "bv::json::getObjectList: JSON object member \"ChangedItems\" missing",
         "bv::json::getObjectList: JSON object member \"ChangedConnections\" missing",
         "bv::json::getObjectList: JSON object member \"SnapInfos\" missing"});

    // The class name tells which kind of data the event carries, although it stands behind the
    // members of the entity. An event without data is read with no report for it, so the flags are
    // the only entry in the list.
    test::expectDescriptionForm<MenuRequestEvent>(
        R"({"EventFlags":2,"Data":{"EntityName":"entity1","EntityID":5000000002,"EntityVersion":5000000003,)"
        R"("ClassName":"GraphicsMenuRequestData","ViewType":5}})",
        {"bv::json::getUInt64: JSON object member \"EventFlags\" missing"});

    // The first check of this class had no stops and the spread Pad. Here two stops with different
    // positions and colours must keep their order, and the spread is Reflect. The reports are the
    // same, as they come from reading an empty object.
    test::expectDescriptionForm<LinearGradientPainter2D>(
        R"({"P2Type":"BV_P2DLGrad","Stops":[{"Pos":0.25,"Color":{"r":1,"g":2,"b":3,)"
        R"("a":4}},{"Pos":0.75,"Color":{"r":5,"g":6,"b":7,"a":8}}],"Spread":"Reflect",)"
        R"("Start":{"x":1.5,"y":2.5},"FinalStop":{"x":3.5,"y":4.5}})",
        {"bv::json::getObjectList: JSON object member \"Stops\" missing",
         "bv::json::getString: JSON object member \"Spread\" missing",
         "bv::stringToGradientSpread: Unknown gradient spread \"\"", "throws: Unknown gradient spread"});

    // A missing painter and a missing font are treated differently. Without a type there is no
    // painter to create, so its reports end with P2Type. The font has a fixed class and is read as
    // an empty object, which gives four reports more. The painter in the text is itself made of
    // two painters, so the nesting is checked along with it.
    test::expectDescriptionForm<SyntaxHighlighterRule>(
        R"({"Regex":"[a-z]+","Painter":{"P2Type":"BV_P2DCheck","Primary":{"P2Type":"BV_P2DFill",)"
        R"("Color":{"r":211,"g":211,"b":211,"a":255}},"Secondary":{"P2Type":"BV_P2DFill",)"
        R"("Color":{"r":0,"g":0,"b":0,"a":0}},"CellSize":{"w":10,"h":10}},"Font":{"Family":"Mono",)"
        R"("SizePx":14,"Bold":true,"Italic":false}})",
        {"bv::json::getString: JSON object member \"Regex\" missing",
         "bv::json::getObject: JSON object member \"Painter\" missing",
         "bv::json::getString: JSON object member \"P2Type\" missing",
         "bv::json::getObject: JSON object member \"Font\" missing",
         "bv::json::getString: JSON object member \"Family\" missing",
         "bv::json::getInt: JSON object member \"SizePx\" missing",
         "bv::json::getBool: JSON object member \"Bold\" missing",
         "bv::json::getBool: JSON object member \"Italic\" missing"});

    // The outline pen reports its width and styles but not its painter, and the missing fill
    // painter is not reported either. So a decoration may leave out both painters in silence. The
    // two colours differ in all parts, so exchanging the painters would show.
    test::expectDescriptionForm<GraphicsDecorationCfg>(
        R"({"Symbol":2,"Reverse":true,"Size":{"w":6.5,"h":7.5},"OutlinePen":{"Width":2.5,)"
        R"("Style":"Dashed","Cap":"Round","Join":"Milter","Painter":{"P2Type":"BV_P2DFill",)"
        R"("Color":{"r":1,"g":2,"b":3,"a":4}}},"FillPainter":{"P2Type":"BV_P2DFill",)"
        R"("Color":{"r":5,"g":6,"b":7,"a":8}}})",
        {"bv::json::getInt: JSON object member \"Symbol\" missing",
         "bv::json::getBool: JSON object member \"Reverse\" missing",
         "bv::json::getObject: JSON object member \"Size\" missing",
         "bv::json::getDouble: JSON object member \"w\" missing",
         "bv::json::getDouble: JSON object member \"h\" missing",
         "bv::json::getObject: JSON object member \"OutlinePen\" missing",
         "bv::json::getDouble: JSON object member \"Width\" missing",
         "bv::json::getString: JSON object member \"Style\" missing", "bv::stringToLineStyle: Unknown line style \"\"",
         "bv::json::getString: JSON object member \"Cap\" missing", "bv::stringToCapStyle: Unknown cap style \"\"",
         "bv::json::getString: JSON object member \"Join\" missing", "bv::stringToJoinStyle: Unknown join style \"\""});

    // The two inner painters are of different kinds, so each must be created by its own type. When
    // they are missing, each gives two reports, for the object and for its type. The cell size is
    // read as whole numbers.
    test::expectDescriptionForm<CheckerboardPainter2D>(
        R"({"P2Type":"BV_P2DCheck","Primary":{"P2Type":"BV_P2DFill","Color":{"r":1,)"
        R"("g":2,"b":3,"a":4}},"Secondary":{"P2Type":"BV_P2DStyR","Ref":"Widget Hover Background"},)"
        R"("CellSize":{"w":12,"h":14}})",
        {"bv::json::getObject: JSON object member \"Primary\" missing",
         "bv::json::getString: JSON object member \"P2Type\" missing",
         "bv::json::getObject: JSON object member \"Secondary\" missing",
         "bv::json::getString: JSON object member \"P2Type\" missing",
         "bv::json::getObject: JSON object member \"CellSize\" missing",
         "bv::json::getInt: JSON object member \"w\" missing", "bv::json::getInt: JSON object member \"h\" missing"});
}

// Where a description reads its members in another order than it writes them, the reports of the missing ones come
// in the order of reading.
TEST(DescriptionForms, MissingMembersAreReportedInTheOrderOfReading)
{
    // Starts before the painter is read, so that the reports of the parse and of the painter would
    // both be held. The helper is not used here, because it reads an empty object and this test
    // needs one with some members.
    test::LogCapture log;
    JsonDocument document;
    // An assertion and not an expectation: if the text did not parse, there would be no object to
    // read and the rest of the test would mean nothing. A valid spread is given on purpose, since
    // without one the reading throws before it reaches the points.
    ASSERT_TRUE(document.fromJson(R"({"P2Type":"BV_P2DRGrad","Stops":[],"Spread":"Pad"})"));
    RadialGradientPainter2D painter;
    // Called directly on the painter, so that the class is fixed by the test and not chosen from
    // the type in the text.
    painter.setFromJsonObject(document.getConstObject());
    // The centre is read before the focal point, and its radius before the focal one, while the
    // text is written with Focal.Point first. Each missing point is still read as an empty object
    // and adds a report for each coordinate, which makes nine in all.
    EXPECT_THAT(test::takeReports(log),
                testing::ElementsAre("bv::json::getObject: JSON object member \"Center.Point\" missing",
                                     "bv::json::getDouble: JSON object member \"x\" missing",
                                     "bv::json::getDouble: JSON object member \"y\" missing",
                                     "bv::json::getObject: JSON object member \"Focal.Point\" missing",
                                     "bv::json::getDouble: JSON object member \"x\" missing",
                                     "bv::json::getDouble: JSON object member \"y\" missing",
                                     "bv::json::getDouble: JSON object member \"Center.Radius\" missing",
                                     "bv::json::getBool: JSON object member \"Focal.IsSet\" missing",
                                     "bv::json::getDouble: JSON object member \"Focal.Radius\" missing"));
}

// The descriptions of plots, clipboards, scenes, shapes and frames, each with every member set, as they are written
// today, and the reports of reading an empty object.
TEST(DescriptionForms, PlotsClipboardsScenesAndShapesAreWrittenAndReadBackAsBefore)
{
    // One text for both axes of the plots below. Its numbers and names are chosen to differ from
    // what a default axis writes, so a member that was read but not stored would come back as its
    // default and fail.
    const std::string axis = R"({"Min":-1.5,"Max":2.5,"AutoDetermineAxisLabel":false,"AxisLabel":"axis1",)"
                             R"("AxisQuantityComponent":"Magnitude","AxisScale":2,"QuantityScale":1,)"
                             R"("DisplayNumberFormat":3,"DisplayNumberPrecision":5})";
    // A filter with an empty tuple, in the form that table headers and filter events also use. It
    // stands as the only entry in the list of queries.
    const std::string query = R"({"Comparator":"<","Name":"name2","Value":"3","TupleTarget":"target4",)"
                              R"("Tuple":{"TupleTypeName":"","TupleFormatName":"","TupleUnits":[],)"
                              R"("TupleElementDataTypes":[]}})";
    // Written without braces on purpose. In this way the members can begin the object of a plot,
    // and they can also fill an object of their own as the views of a copy.
    const std::string view = R"("EntityName":"view1","EntityID":5000000002,"EntityVersion":5000000003,)"
                             R"("ViewTitle":"title4","ViewType":"1D","ViewFlags":["ViewIsCloseable","ViewIsTool"],)"
                             R"("DockLocation":"Right")";
    // Joined from the pieces above. Each piece ends without a comma, and the raw text behind it
    // begins with one, so a new piece has to keep to this or the JSON breaks. Every number in it
    // is set away from the value that a default plot writes.
    const std::string plot =
        "{" + view +
        R"(,"CollectionName":"collection5","Type":"Polar","GridVisible":false,)"
        R"("GridColor":{"P2Type":"BV_P2DFill","Color":{"r":1,"g":2,"b":3,"a":4}},"GridWidth":0.5,"Hidden":true,)"
        R"("LegendVisible":false,"OldTreeIcons":{"Visible":"icon6","Hidden":"icon7"},"XAxis":)" +
        axis + R"(,"YAxis":)" + axis +
        R"(,"DataLabelX":"label8","DataLabelY":"label9","UnitLabelX":"unit10","UnitLabelY":"unit11",)"
        R"("xAxisParameter":"param12","SecondaryParameter":["param13","param14"],"QueryQuantity":"quantity15",)"
        R"("UseLimitOfCurves":false,"VaryLineStyles":true,"NbCurveLimit":16,"ShowEntireMatrix":false,)"
        R"("ShowMatrixRow":17,"ShowMatrixColumn":18,"Queries":[)" +
        query +
        R"(],"PolarDegreeOrigin":19.5,"PhaseInDeg":false,"FixedDatasetLabelInfos":[{"Label":"label20"},)"
        R"({"Label":"label21"}]})";
    // The whole text must come back in the written order, while the reports follow the order of
    // reading, in which the type comes before the collection name.
    test::expectDescriptionForm<Plot1DCfg>(plot, plotReports());
    // Three bits are enough for seven keys, whose numbers run from 1 to 7. Bit 0 sets GridVisible,
    // LegendVisible, VaryLineStyles and PhaseInDeg to true; bit 1 sets Hidden, LegendVisible,
    // ShowEntireMatrix and PhaseInDeg; bit 2 sets the last four keys. An eighth key would need a
    // fourth round. The Booleans of the axes are not among the keys and keep their value.
    for (int bit = 0; bit < 3; ++bit)
        test::expectDescriptionWritesBack<Plot1DCfg>(
            withBooleanPattern(plot,
                               {"GridVisible", "Hidden", "LegendVisible", "UseLimitOfCurves", "VaryLineStyles",
                                "ShowEntireMatrix", "PhaseInDeg"},
                               bit));

    // A plot that lacks the choice of varied line styles draws them all alike, whatever it read before.
    Plot1DCfg varied = test::readFrom<Plot1DCfg>(plot);
    // Makes sure that the first reading did set the member to true. Otherwise the false expected
    // below could be a default that was never touched.
    ASSERT_TRUE(varied.getVaryLineStyles());
    // The expression removes the member together with the comma behind it, so the rest is still
    // valid JSON. Everything else is read again with the same values.
    varied.setFromJsonObject(
        test::parsed(std::regex_replace(plot, std::regex(R"("VaryLineStyles":true,)"), "")).getConstObject());
    // The missing member is set back to false, not left as it was. A reader that simply skipped it
    // would keep the true of the first text.
    EXPECT_FALSE(varied.getVaryLineStyles());

    // The view text fills both the origin and the destination here. The keys of the scene position
    // are matched letter for letter, so their spelling is part of the form. The negative
    // coordinate shows that the sign is kept.
    const std::string copy =
        R"({"CopyVersion":1,"Raw":"raw1","OriginProject":"project2","DestinationProject":"project3",)"
        R"("OriginView":{)" +
        view + R"(},"DestinationView":{)" + view +
        R"(},"DestionationScenePos":{"x":4.5,"y":-5.5},"DestionationScenePosSet":true,)"
        R"("Entities":[{"UID":5000000006,"Name":"entity7","Data":"data8"}]})";
    // Nothing is reported for CopyVersion or DestinationProject, though both are written. After
    // OriginView come the nine reports of an empty view, and then the one that opens the
    // destination view.
    std::vector<std::string> copyReports =
        reportsAround({"bv::json::getString: JSON object member \"Raw\" missing",
                       "bv::json::getString: JSON object member \"OriginProject\" missing",
                       "bv::json::getObject: JSON object member \"OriginView\" missing"},
                      viewReports, {"bv::json::getObject: JSON object member \"DestinationView\" missing"});
    // The second view adds its nine reports behind the first list. The flag of the scene position
    // is read before the position itself, while it is written after it, so the reports stand the
    // other way round from the text.
    copyReports = reportsAround(copyReports, viewReports,
                                {"bv::json::getBool: JSON object member \"DestionationScenePosSet\" missing",
                                 "bv::json::getObject: JSON object member \"DestionationScenePos\" missing",
                                 "bv::json::getDouble: JSON object member \"x\" missing",
                                 "bv::json::getDouble: JSON object member \"y\" missing",
                                 "bv::json::getObjectList: JSON object member \"Entities\" missing"});
    // Both lists were built up step by step, so a failure in the middle of this check can come
    // from the view as well as from the copy. The check of AnyView above separates the two.
    test::expectDescriptionForm<CopyInformation>(copy, copyReports);

    // A copy that names no destination project has none, whatever it read before.
    CopyInformation copied = test::readFrom<CopyInformation>(copy);
    // Read into the same object a second time, now without the destination project. The expression
    // again takes the comma with the member, to keep the JSON valid.
    copied.setFromJsonObject(
        test::parsed(std::regex_replace(copy, std::regex(R"("DestinationProject":"project3",)"), "")).getConstObject());
    // An empty name stands for no project. If the missing member were only skipped, project3 from
    // the first reading would still be here, and the copy would name a destination that its text
    // does not.
    EXPECT_EQ(copied.getDestinationProjectName(), "");

    // Shared by the filled items and the bottom line of the border. Its colour parts 1 to 4 differ
    // from the 5 to 8 of the outline, so a background painter and an outline painter that were
    // exchanged would show.
    const std::string background = R"({"P2Type":"BV_P2DFill","Color":{"r":1,"g":2,"b":3,"a":4}})";
    // A pen with every member set, painter included. The numbers and styles are not those of a
    // default pen, which writes a width of 1.0 and the style Solid in the items above.
    const std::string outline = R"({"Width":2.5,"Style":"Dashed","Cap":"Round","Join":"Milter",)"
                                R"("Painter":{"P2Type":"BV_P2DFill","Color":{"r":5,"g":6,"b":7,"a":8}}})";
    // A complete item that serves as content of a scene and of a group. The shared members end
    // with a comma, so the own members follow at once, and the last piece closes the object.
    const std::string text = graphicsItemMembers("GraphicsTextItemCfg") +
                             R"("Text":"text1","IsReference":true,"Font":{"Family":"family2","SizePx":3,)"
                             R"("Bold":true,"Italic":false},"Style":)" +
                             outline + "}";
    // The items are written between name and picker key but read last, so the report for them
    // stands at the end. The one item in the list must be created as a text item by its GIType.
    test::expectDescriptionForm<GraphicsScenePackage>(
        R"({"Name":"scene1","Items":[)" + text + R"(],"PickerKey":"picker2"})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"PickerKey\" missing",
         "bv::json::getObjectList: JSON object member \"Items\" missing"});
    // The same item twice: a group must keep both, even if they are equal. The reports are the
    // shared ones, since the reading of an empty group stops at the alignment like that of every
    // other item here.
    test::expectDescriptionForm<GraphicsGroupItemCfg>(
        graphicsItemMembers("GraphicsGroupItemCfg") + R"("Items":[)" + text + "," + text + "]}", graphicsItemReports);
    // The path has a start and no entries, because its entries have a check of their own further
    // down. Background and outline come after it, and Fill is written last.
    test::expectDescriptionForm<GraphicsShapeItemCfg>(
        graphicsItemMembers("GraphicsShapeItemCfg") + R"("Path":{"Pos":{"x":1.5,"y":2.5},"Entries":[]},"Background":)" +
            background + R"(,"Outline":)" + outline + R"(,"Fill":true})",
        graphicsItemReports);
    // The points are a plain list of coordinates, and the negative one shows that the sign
    // survives. Background, outline and fill follow as in the shape item.
    test::expectDescriptionForm<GraphicsPolygonItemCfg>(graphicsItemMembers("GraphicsPolygonItemCfg") +
                                                            R"("Points":[{"x":1.5,"y":2.5},{"x":3.5,"y":-4.5}],)"
                                                            R"("Background":)" +
                                                            background + R"(,"Outline":)" + outline +
                                                            R"(,"Fill":true})",
                                                        graphicsItemReports);
    // The background goes under the key BackgroundPainter here, while shapes and polygons write
    // Background. The corner radius is a whole number, and the size has fractions.
    test::expectDescriptionForm<GraphicsRectangularItemCfg>(graphicsItemMembers("GraphicsRectangularItemCfg") +
                                                                R"("CornerRadius":3,"Size":{"w":4.5,"h":5.5},)"
                                                                R"("BackgroundPainter":)" +
                                                                background + R"(,"Outline":)" + outline + "}",
                                                            graphicsItemReports);
    // The two radii differ, so a horizontal and a vertical one that were exchanged would show. The
    // keys for background and outline are those of the rectangle.
    test::expectDescriptionForm<GraphicsEllipseItemCfg>(graphicsItemMembers("GraphicsEllipseItemCfg") +
                                                            R"("RadiusX":4.5,"RadiusY":5.5,)"
                                                            R"("BackgroundPainter":)" +
                                                            background + R"(,"Outline":)" + outline + "}",
                                                        graphicsItemReports);
    // Reading an empty object stops at the alignment, so each kind of item also reads the members of every item alone.
    test::expectDescriptionForm<GraphicsTriangleItemCfg>(
        graphicsItemMembers("GraphicsTriangleItemCfg") + R"("Size":{"w":4.5,"h":5.5},"BackgroundPainter":)" +
            background + R"(,"Outline":)" + outline + R"(,"Shape":"Kite","Direction":"Down"})",
        graphicsItemReports);
    // The argument serves only to name the type, which a lambda with an auto parameter can take no
    // other way here; its value is not used. The lists passed in hold just what the kind itself
    // reports, since the common members are all given.
    const auto expectItemReports = [](auto kind, const std::vector<std::string>& reports) {
        using Kind = decltype(kind);
        // The class name of the kind becomes the GIType, so the text fits the class that reads it.
        std::string members = graphicsItemMembers(Kind::className());
        // The shared text ends with a comma, and this turns it into the closing brace. What is
        // left is a valid object with all common members and none of the kind's own. It relies on
        // the comma being the very last character.
        members.back() = '}';
        // Passing through the alignment without a throw is the point of this call: only then does
        // the reading reach the members that the kind adds.
        expectReadingReports<Kind>(members, reports);
    };
    // What a filled item reports for its background, under the name its kind gives it, and its outline.
    const auto lookReports = [](const std::string& backgroundKey) {
        // The ten reports that every filled kind here has in common. The background is a painter,
        // so it ends with the question for its type, while the outline is a pen of fixed class and
        // is read as an empty object down to its join style. The key is passed in because the
        // kinds do not agree on it.
        return std::vector<std::string>{"bv::json::getObject: JSON object member \"" + backgroundKey + "\" missing",
                                        "bv::json::getString: JSON object member \"P2Type\" missing",
                                        "bv::json::getObject: JSON object member \"Outline\" missing",
                                        "bv::json::getDouble: JSON object member \"Width\" missing",
                                        "bv::json::getString: JSON object member \"Style\" missing",
                                        "bv::stringToLineStyle: Unknown line style \"\"",
                                        "bv::json::getString: JSON object member \"Cap\" missing",
                                        "bv::stringToCapStyle: Unknown cap style \"\"",
                                        "bv::json::getString: JSON object member \"Join\" missing",
                                        "bv::stringToJoinStyle: Unknown join style \"\""};
    };
    // The simplest case: the list of items is all that a group adds, so a single report is left.
    expectItemReports(GraphicsGroupItemCfg(), {"bv::json::getObjectList: JSON object member \"Items\" missing"});
    // Fill is read before the background and the outline, although it is written after them. The
    // missing path is read as an empty one and gives five reports, for itself, its position with
    // both coordinates, and its entries. Nothing follows the look, so the last list is empty.
    expectItemReports(GraphicsShapeItemCfg(),
                      reportsAround({"bv::json::getObject: JSON object member \"Path\" missing",
                                     "bv::json::getObject: JSON object member \"Pos\" missing",
                                     "bv::json::getDouble: JSON object member \"x\" missing",
                                     "bv::json::getDouble: JSON object member \"y\" missing",
                                     "bv::json::getArray: JSON object member \"Entries\" missing",
                                     "bv::json::getBool: JSON object member \"Fill\" missing"},
                                    lookReports("Background"), {}));
    // Unlike in the shape item, Fill is read last here, after the outline. The order of the two
    // differs between the kinds although they write the same keys, so a shared reader for both
    // would change one of the lists.
    expectItemReports(GraphicsPolygonItemCfg(),
                      reportsAround({"bv::json::getArray: JSON object member \"Points\" missing"},
                                    lookReports("Background"),
                                    {"bv::json::getBool: JSON object member \"Fill\" missing"}));
    // The corner radius is asked for as int, and the size as an object of two doubles. The look
    // comes last, with the background under its longer key.
    expectItemReports(GraphicsRectangularItemCfg(),
                      reportsAround({"bv::json::getInt: JSON object member \"CornerRadius\" missing",
                                     "bv::json::getObject: JSON object member \"Size\" missing",
                                     "bv::json::getDouble: JSON object member \"w\" missing",
                                     "bv::json::getDouble: JSON object member \"h\" missing"},
                                    lookReports("BackgroundPainter"), {}));
    // Both radii are plain numbers, so there is one report for each and none for an object around
    // them.
    expectItemReports(GraphicsEllipseItemCfg(),
                      reportsAround({"bv::json::getDouble: JSON object member \"RadiusX\" missing",
                                     "bv::json::getDouble: JSON object member \"RadiusY\" missing"},
                                    lookReports("BackgroundPainter"), {}));
    // Shape and direction are read first and the size last, while the text begins with Size. Both
    // names are unknown when they are empty, but the two conversions report it differently: the
    // one for the shape does not add the text that it was given.
    expectItemReports(
        GraphicsTriangleItemCfg(),
        reportsAround({"bv::json::getString: JSON object member \"Shape\" missing",
                       "bv::GraphicsTriangleItemCfg::stringToTriangleShape: Unknown triangle shape",
                       "bv::json::getString: JSON object member \"Direction\" missing",
                       "bv::GraphicsTriangleItemCfg::stringToTriangleDirection: Unknown triangle direction \"\""},
                      lookReports("BackgroundPainter"),
                      {"bv::json::getObject: JSON object member \"Size\" missing",
                       "bv::json::getDouble: JSON object member \"w\" missing",
                       "bv::json::getDouble: JSON object member \"h\" missing"}));
    // The margins with fractions ask for doubles, and those of whole numbers below for ints; the
    // keys are the same. The four values differ, so no two sides can be exchanged unseen.
    test::expectDescriptionForm<MarginsD>(R"({"l":1.5,"t":2.5,"r":3.5,"b":4.5})",
                                          {"bv::json::getDouble: JSON object member \"l\" missing",
                                           "bv::json::getDouble: JSON object member \"t\" missing",
                                           "bv::json::getDouble: JSON object member \"r\" missing",
                                           "bv::json::getDouble: JSON object member \"b\" missing"});
    // The numbers are written without a decimal point, which the margins above would not do. That
    // makes the two forms differ although their keys agree.
    test::expectDescriptionForm<Margins>(
        R"({"l":1,"t":2,"r":3,"b":4})",
        {"bv::json::getInt: JSON object member \"l\" missing", "bv::json::getInt: JSON object member \"t\" missing",
         "bv::json::getInt: JSON object member \"r\" missing", "bv::json::getInt: JSON object member \"b\" missing"});
    // Each missing side is read as an empty pen and gives eight reports: the object, the width,
    // and two for each of the three styles, which makes 32. The widths from 1 to 4 tell the sides
    // apart, and only the bottom one has a painter. The order is top, left, right, bottom, and not
    // the way round the border.
    test::expectDescriptionForm<Border>(
        R"({"Top":{"Width":1,"Style":"Solid","Cap":"Square","Join":"Bevel","Painter":null},)"
        R"("Left":{"Width":2,"Style":"Dashed","Cap":"Round","Join":"Milter","Painter":null},)"
        R"("Right":{"Width":3,"Style":"Dotted","Cap":"Flat","Join":"Round","Painter":null},)"
        R"("Bottom":{"Width":4,"Style":"Dash Dot","Cap":"Square","Join":"Bevel","Painter":)" +
            background + "}}",
        {"bv::json::getObject: JSON object member \"Top\" missing",
         "bv::json::getInt: JSON object member \"Width\" missing",
         "bv::json::getString: JSON object member \"Style\" missing",
         "bv::stringToLineStyle: Unknown line style \"\"",
         "bv::json::getString: JSON object member \"Cap\" missing",
         "bv::stringToCapStyle: Unknown cap style \"\"",
         "bv::json::getString: JSON object member \"Join\" missing",
         "bv::stringToJoinStyle: Unknown join style \"\"",
         "bv::json::getObject: JSON object member \"Left\" missing",
         "bv::json::getInt: JSON object member \"Width\" missing",
         "bv::json::getString: JSON object member \"Style\" missing",
         "bv::stringToLineStyle: Unknown line style \"\"",
         "bv::json::getString: JSON object member \"Cap\" missing",
         "bv::stringToCapStyle: Unknown cap style \"\"",
         "bv::json::getString: JSON object member \"Join\" missing",
         "bv::stringToJoinStyle: Unknown join style \"\"",
         "bv::json::getObject: JSON object member \"Right\" missing",
         "bv::json::getInt: JSON object member \"Width\" missing",
         "bv::json::getString: JSON object member \"Style\" missing",
         "bv::stringToLineStyle: Unknown line style \"\"",
         "bv::json::getString: JSON object member \"Cap\" missing",
         "bv::stringToCapStyle: Unknown cap style \"\"",
         "bv::json::getString: JSON object member \"Join\" missing",
         "bv::stringToJoinStyle: Unknown join style \"\"",
         "bv::json::getObject: JSON object member \"Bottom\" missing",
         "bv::json::getInt: JSON object member \"Width\" missing",
         "bv::json::getString: JSON object member \"Style\" missing",
         "bv::stringToLineStyle: Unknown line style \"\"",
         "bv::json::getString: JSON object member \"Cap\" missing",
         "bv::stringToCapStyle: Unknown cap style \"\"",
         "bv::json::getString: JSON object member \"Join\" missing",
         "bv::stringToJoinStyle: Unknown join style \"\""});
}

// The common members of graphics items, pens, menus, pickers, trees and library models, each with every member set, as
// they are written today, and the reports of reading an empty object.
TEST(DescriptionForms, ItemsPensMenusPickersAndTreesAreWrittenAndReadBackAsBefore)
{
    // The earlier checks used the common members in their default form; this text sets them to
    // other values. The UID is -5, since items are numbered with signed integers, while
    // connections use unsigned ones. The two entries of the string map must keep their order.
    const std::string item =
        R"({"UID":-5,"Name":"name1","Title":"title2","ToolTip":"tip3","Transform":{"Rotation":90.5,)"
        R"("Flip":["Horizontal"]},"GIType":"GraphicsInvisibleItemCfg","Align":"AlignTopRight","SizePolicy":"Dynamic",)"
        R"("ConnectionDir":"Up","Pos":{"x":1.5,"y":2.5},"MinSize":{"w":3.5,"h":4.5},"MaxSize":{"w":50.5,"h":60.5},)"
        R"("Margins":{"l":1.5,"t":2.5,"r":3.5,"b":4.5},"AddTrigDist":{"l":5.5,"t":6.5,"r":7.5,"b":8.5},)"
        R"("ZVal":7,"Flags":["Moveable","Connectable","VisIfHovered"],"StringMap":[{"K":"key4","V":"value5"},)"
        R"({"K":"key6","V":"value7"}],"Size":{"w":9.5,"h":10.5}})";
    // The invisible item is used because it adds only its size, so the check is almost wholly
    // about the common members. The reports are the usual ones, as the reading of an empty object
    // does not get further.
    test::expectDescriptionForm<GraphicsInvisibleItemCfg>(item, graphicsItemReports);

    // Given to the first pen below and left out of the second, so that both a painter and a null
    // are covered.
    const std::string painter = R"({"P2Type":"BV_P2DFill","Color":{"r":1,"g":2,"b":3,"a":4}})";
    // This pen has a width with fractions and asks for a double. Its painter has no report, so a
    // pen may leave it out.
    test::expectDescriptionForm<PenFCfg>(
        R"({"Width":2.5,"Style":"Dash Dot","Cap":"Round","Join":"Milter","Painter":)" + painter + "}",
        {"bv::json::getDouble: JSON object member \"Width\" missing",
         "bv::json::getString: JSON object member \"Style\" missing", "bv::stringToLineStyle: Unknown line style \"\"",
         "bv::json::getString: JSON object member \"Cap\" missing", "bv::stringToCapStyle: Unknown cap style \"\"",
         "bv::json::getString: JSON object member \"Join\" missing", "bv::stringToJoinStyle: Unknown join style \"\""});
    // The pen for whole pixels of width asks for an int and writes 3 without a decimal point.
    // Apart from that, its reports are those of the pen above. The null must come back as null.
    test::expectDescriptionForm<PenCfg>(
        R"({"Width":3,"Style":"Dotted","Cap":"Flat","Join":"Round","Painter":null})",
        {"bv::json::getInt: JSON object member \"Width\" missing",
         "bv::json::getString: JSON object member \"Style\" missing", "bv::stringToLineStyle: Unknown line style \"\"",
         "bv::json::getString: JSON object member \"Cap\" missing", "bv::stringToCapStyle: Unknown cap style \"\"",
         "bv::json::getString: JSON object member \"Join\" missing", "bv::stringToJoinStyle: Unknown join style \"\""});

    // An entry for the menu below. Enabled and Hidden again have opposite values, to show that
    // they are not exchanged when a button is read as part of a menu.
    const std::string button =
        R"({"ClassName":"MenuButtonCfg","Name":"button1","Text":"text2","Icon":"icon3",)"
        R"("ToolTip":"tip4","Enabled":false,"Action":"Clear","TriggerButton":"trigger5","Hidden":true})";
    // Three kinds of entries stand side by side, and the class name tells which one to create. The
    // separator has nothing but that name, and the inner menu has no entries of its own, which
    // ends the nesting. The outer menu is disabled and the inner one enabled, so the state is not
    // passed on from one to the other.
    test::expectDescriptionForm<MenuCfg>(
        R"({"ClassName":"MenuCfg","Name":"menu5","Text":"text6","Icon":"icon7","ToolTip":"tip8","Enabled":false,)"
        R"("Childs":[)" +
            button +
            R"(,{"ClassName":"MenuSeparatorCfg"},{"ClassName":"MenuCfg","Name":"menu9",)"
            R"("Text":"","Icon":"","ToolTip":"","Enabled":true,"Childs":[]}]})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Text\" missing",
         "bv::json::getString: JSON object member \"Icon\" missing",
         "bv::json::getString: JSON object member \"ToolTip\" missing",
         "bv::json::getBool: JSON object member \"Enabled\" missing",
         "bv::json::getObjectList: JSON object member \"Childs\" missing"});
    // The class name is written between the entity and the view type, but its absence is not
    // reported when the data is read directly. The view type is a number, here 7, and other than
    // the 5 in the event above, so each check stands on its own value.
    test::expectDescriptionForm<GraphicsMenuRequestData>(
        R"({"EntityName":"entity1","EntityID":5000000002,"EntityVersion":5000000003,)"
        R"("ClassName":"GraphicsMenuRequestData","ViewType":7})",
        {"bv::json::getString: JSON object member \"EntityName\" missing",
         "bv::json::getUInt64: JSON object member \"EntityID\" missing",
         "bv::json::getUInt64: JSON object member \"EntityVersion\" missing",
         "bv::json::getUInt64: JSON object member \"ViewType\" missing"});

    // One item that is used at both levels of the collection below.
    const std::string pickerItem = R"({"Name":"item1","Title":"title2","PreviewIcon":"icon3"})";
    // A collection may hold collections and items at the same time, and here the inner one has an
    // item too. Its names differ from those of the outer one, so a level that was lost or
    // flattened would show.
    const std::string collection = R"({"Name":"collection4","Title":"title5","Collections":[{"Name":"inner6",)"
                                   R"("Title":"title7","Collections":[],"Items":[)" +
                                   pickerItem + R"(]}],"Items":[)" + pickerItem + "]}";
    // Both lists are asked for as arrays, in the order in which they are written. Nothing is
    // reported about inner collections, since there are none in an empty object.
    test::expectDescriptionForm<GraphicsPickerCollectionCfg>(
        collection, {"bv::json::getString: JSON object member \"Name\" missing",
                     "bv::json::getString: JSON object member \"Title\" missing",
                     "bv::json::getArray: JSON object member \"Collections\" missing",
                     "bv::json::getArray: JSON object member \"Items\" missing"});
    // Used twice: for the check of the form and then for reading into a package that is already
    // filled.
    const std::string package = R"({"Collections":[)" + collection + R"(],"PickerKey":"picker8"})";
    // As with the package for a new editor, the key is read first and the collections after it,
    // the other way round from the text.
    test::expectDescriptionForm<GraphicsPickerCollectionPackage>(
        package, {"bv::json::getString: JSON object member \"PickerKey\" missing",
                  "bv::json::getObjectList: JSON object member \"Collections\" missing"});

    // The flags of an item are a number, 5 for the outer and 2 for the inner one, while the tree
    // around them lists its flags by name. The child has empty icons, which have to be written as
    // an object all the same.
    const std::string treeItem = R"({"Text":"text1","Icon":{"Visible":"icon2","Hidden":"icon3"},"Childs":[)"
                                 R"({"Text":"text4","Icon":{"Visible":"","Hidden":""},"Childs":[],"Flags":2}],)"
                                 R"("Flags":5})";
    // Two equal root items show that the tree keeps both. Missing flags and missing root items
    // give one report each, and the tree can be read without either.
    test::expectDescriptionForm<NavigationTreeCfg>(R"({"Flags":["ItemsDefaultExpanded"],"RootItems":[)" + treeItem +
                                                       "," + treeItem + "]}",
                                                   {"bv::json::getArray: JSON object member \"Flags\" missing",
                                                    "bv::json::getArray: JSON object member \"RootItems\" missing"});
    // Both lists consist of names and not of numbers. The references are readable names with
    // blanks, in the form that a style painter also uses. How an unknown name is reported is
    // checked in a later test.
    test::expectDescriptionForm<Painter2DDialogFilter>(
        R"({"Painters":["StyleRef","RadialGradient"],"References":["Rainbow 3","Plot Curve"]})",
        {"bv::json::getStringList: JSON object member \"Painters\" missing",
         "bv::json::getStringList: JSON object member \"References\" missing"});
    // The versions appear twice, as a plain list of numbers and as a list with details. The second
    // version has no metadata, so an empty list inside the details is covered as well.
    const std::string model =
        R"({"Name":"name1","Modeltype":"type2","Elementtype":"element3","Owner":"owner4",)"
        R"("CollectionName":"collection5","Metadata":[{"Key":"key6","Value":"value7"}],"Versions":[8,9],)"
        R"("VersionDetails":[{"Version":8,"Owner":"owner10","MetaData":[{"Key":"key11","Value":"value12"}]},)"
        R"({"Version":9,"Owner":"owner13","MetaData":[]}]})";
    // Eight members are written and only four are reported. The owner, the collection name, the
    // versions and their details may be missing; what that does to a model that already holds them
    // is checked further down.
    test::expectDescriptionForm<LibraryModel>(model,
                                              {"bv::json::getString: JSON object member \"Name\" missing",
                                               "bv::json::getString: JSON object member \"Modeltype\" missing",
                                               "bv::json::getString: JSON object member \"Elementtype\" missing",
                                               "bv::json::getObjectVector: JSON object member \"Metadata\" missing"});

    // A package adds the collections it reads to those it holds.
    GraphicsPickerCollectionPackage twice = test::readFrom<GraphicsPickerCollectionPackage>(package);
    // The text that the package was made from is read into it once more, so the two collections
    // are equal and could only be told apart by their number.
    twice.setFromJsonObject(test::parsed(package).getConstObject());
    // One collection from each reading. A reader that cleared the list first, or one that dropped
    // equal names, would leave a single one. Whoever wants to replace the content has to start
    // from a new package.
    EXPECT_EQ(twice.getCollections().size(), 2u);

    // A library model keeps its owner and collection when they are not named, but not its versions.
    LibraryModel again = test::readFrom<LibraryModel>(model);
    // Gives just the four members that must be there, all of them empty, so no report stands in
    // the way. What the model holds afterwards for the others depends on how each treats being
    // missing.
    again.setFromJsonObject(
        test::parsed(R"({"Name":"","Modeltype":"","Elementtype":"","Metadata":[]})").getConstObject());
    // The owner from the first reading is still there, since a missing one leaves the member as it
    // was.
    EXPECT_EQ(again.getOwner(), "owner4");
    EXPECT_EQ(again.getCollectionName(), "collection5");
    // The versions are emptied although the text says nothing of them. They and the owner are
    // optional alike, but a missing list counts as empty while a missing owner counts as
    // unchanged.
    EXPECT_THAT(again.getVersions(), testing::IsEmpty());
    EXPECT_THAT(again.getVersionDetails(), testing::IsEmpty());
}

// Paths, styled texts and the kinds of visualisation, each with every member set, as they are written today, and the
// reports of reading an empty object.
TEST(DescriptionForms, PathsStyledTextsAndVisualisationKindsAreWrittenAndReadBackAsBefore)
{
    // Only curves have control points.
    test::expectDescriptionForm<Path2DF>(
        R"({"Pos":{"x":1.5,"y":2.5},"Entries":[{"Type":"Line","Start":{"x":3.5,"y":4.5},"Stop":{"x":5.5,"y":6.5}},)"
        R"({"Type":"Berzier","Start":{"x":7.5,"y":8.5},"Stop":{"x":9.5,"y":10.5},"C1":{"x":11.5,"y":12.5},)"
        R"("C2":{"x":13.5,"y":14.5}}]})",
        {"bv::json::getObject: JSON object member \"Pos\" missing",
         "bv::json::getDouble: JSON object member \"x\" missing",
         "bv::json::getDouble: JSON object member \"y\" missing",
         "bv::json::getArray: JSON object member \"Entries\" missing"});
    // The path of whole numbers, where the one above has fractions. The keys and type names are
    // the same, but the numbers are written without a decimal point and the missing coordinates
    // are asked for as int.
    test::expectDescriptionForm<Path2D>(
        R"({"Pos":{"x":1,"y":2},"Entries":[{"Type":"Berzier","Start":{"x":3,"y":4},"Stop":{"x":5,"y":6},)"
        R"("C1":{"x":7,"y":8},"C2":{"x":9,"y":10}}]})",
        {"bv::json::getObject: JSON object member \"Pos\" missing",
         "bv::json::getInt: JSON object member \"x\" missing", "bv::json::getInt: JSON object member \"y\" missing",
         "bv::json::getArray: JSON object member \"Entries\" missing"});
    // Two entries in different styles must keep both their order and their own style. The flags
    // are a list of names, as in the navigation tree. Missing entries give one report and no style
    // is asked for.
    test::expectDescriptionForm<StyledTextBuilder>(
        R"({"Entries":[{"Style":{"ColorRef":"Highlight","Bold":true,"Italic":false,"Underline":true,)"
        R"("LineTrough":false,"Size":"Header2"},"Text":"text1"},{"Style":{"ColorRef":"Default","Bold":false,)"
        R"("Italic":false,"Underline":false,"LineTrough":false,"Size":"Regular"},"Text":"text2"}],)"
        R"("Flags":["EvaluateSubstitutionTokens"]})",
        {"bv::json::getObjectList: JSON object member \"Entries\" missing",
         "bv::json::getStringList: JSON object member \"Flags\" missing"});
    // The number 5 is Text with 1 and Plot1D with 4, and the same numbers name the kinds in the
    // list of flags. The entry for 4 has no flags, and it must still come back, because it differs
    // from having no entry. An empty object gives no reports, since both members may be missing.
    test::expectDescriptionForm<VisualisationTypes>(
        R"({"VisualisationTypes":5,"CustomViewFlags":[{"Vis":1,"Flags":["ViewIsCloseable","ViewIsTool"]},)"
        R"({"Vis":4,"Flags":[]}]})",
        {});

    // The first entry has no type. That is reported twice, and the entry is then read with its
    // start and stop only, which gives six reports more. The second names a curve and so also asks
    // for its two control points, twelve reports in all. An unknown type therefore does not end
    // the reading of the path.
    expectReadingReports<Path2DF>(R"({"Pos":{"x":1.5,"y":2.5},"Entries":[{},{"Type":"Berzier"}]})",
                                  {"bv::json::getString: JSON object member \"Type\" missing",
                                   "bv::Path2DF::toPathEntryType: Unknown path entry type \"\"",
                                   "bv::json::getObject: JSON object member \"Start\" missing",
                                   "bv::json::getDouble: JSON object member \"x\" missing",
                                   "bv::json::getDouble: JSON object member \"y\" missing",
                                   "bv::json::getObject: JSON object member \"Stop\" missing",
                                   "bv::json::getDouble: JSON object member \"x\" missing",
                                   "bv::json::getDouble: JSON object member \"y\" missing",
                                   "bv::json::getObject: JSON object member \"Start\" missing",
                                   "bv::json::getDouble: JSON object member \"x\" missing",
                                   "bv::json::getDouble: JSON object member \"y\" missing",
                                   "bv::json::getObject: JSON object member \"Stop\" missing",
                                   "bv::json::getDouble: JSON object member \"x\" missing",
                                   "bv::json::getDouble: JSON object member \"y\" missing",
                                   "bv::json::getObject: JSON object member \"C1\" missing",
                                   "bv::json::getDouble: JSON object member \"x\" missing",
                                   "bv::json::getDouble: JSON object member \"y\" missing",
                                   "bv::json::getObject: JSON object member \"C2\" missing",
                                   "bv::json::getDouble: JSON object member \"x\" missing",
                                   "bv::json::getDouble: JSON object member \"y\" missing"});

    // Kinds that are not named are none, whatever was read before.
    VisualisationTypes kinds = test::readFrom<VisualisationTypes>(R"({"VisualisationTypes":5,"CustomViewFlags":[]})");
    // The object held the number 5 before, so an empty result can only come from this second
    // reading.
    kinds.setFromJsonObject(test::parsed("{}").getConstObject());
    // The kinds are back to 0 and not left at 5. The list of flags was empty from the start, so
    // this line says something about the kinds alone.
    EXPECT_EQ(kinds.toJson(), R"({"VisualisationTypes":0,"CustomViewFlags":[]})");
}

// Texts that name nothing known are reported by the description that reads them, and a picker package without a key
// by the one that writes it.
TEST(DescriptionForms, UnknownNamesAreReportedByTheDescription)
{
    // Fill is known and gives no report, so a single unknown name does not spoil those beside it.
    // The report names setFromJsonObject of the filter, not a general conversion function, which
    // tells a reader of the log where to look.
    expectReadingReports<Painter2DDialogFilter>(
        R"({"Painters":["Fill","Brush"],"References":[]})",
        {"bv::Painter2DDialogFilter::setFromJsonObject: Unknown painter type \"Brush\""});
    // The same rule for the flags of a styled text: the report names the class and repeats the
    // unknown text, and the reading goes on.
    expectReadingReports<StyledTextBuilder>(
        R"({"Entries":[],"Flags":["Shout"]})",
        {"bv::StyledTextBuilder::setFromJsonObject: Unknown StyledTextBuilder flag \"Shout\""});
    // Two different faults in one list. The first entry is a text that names no flag, and the
    // second is not a text at all, which the JSON layer reports with its position, counted from
    // zero. Both are reported, so the first does not end the loop over the flags.
    expectReadingReports<NavigationTreeCfg>(R"({"Flags":["Upside",7],"RootItems":[]})",
                                            {"bv::NavigationTreeCfg::stringToFlag: Unknown flag: \"Upside\"",
                                             "bv::json::getString: Array entry \"1\" is not a String"});

    // Started here and not earlier, because expectReadingReports uses a capture of its own for
    // each call above. This one is for writing.
    test::LogCapture log;
    // The package is written in full although its key is empty; the report is the only sign of it.
    // So a caller cannot tell from the text alone that anything was amiss.
    EXPECT_EQ(GraphicsPickerCollectionPackage().toJson(), R"({"Collections":[],"PickerKey":""})");
    // Reading and writing name different functions in their reports, and this one comes from
    // addToJsonObject. It is the only report: the empty list of collections is not worth one.
    EXPECT_THAT(test::takeReports(log),
                testing::ElementsAre("bv::GraphicsPickerCollectionPackage::addToJsonObject: Picker key is empty"));
}

// Box and stack layouts with every member set, as they are written today, and what reading their entries reports.
TEST(DescriptionForms, LayoutsAreWrittenAndReadBackAsBefore)
{
    // An item of its own, complete with all members. It fills one entry of the box and both
    // entries of the stack.
    const std::string child = graphicsItemMembers("GraphicsInvisibleItemCfg") + R"("Size":{"w":1.5,"h":2.5}})";
    // The second entry has a stretch but a null instead of an item, and it must come back like
    // this. A box may thus hold an entry that only takes up space. The orientation is written
    // behind the items.
    const std::string box = graphicsItemMembers("GraphicsBoxLayoutItemCfg") + R"("Items":[{"Stretch":3,"Item":)" +
                            child + R"(},{"Stretch":4,"Item":null}],"Orientation":"Vertical"})";
    // The entries go through the way back unchanged. An empty object again stops at the alignment,
    // so what the box itself reports is checked separately below.
    test::expectDescriptionForm<GraphicsBoxLayoutItemCfg>(box, graphicsItemReports);
    // Each entry has one of the two Booleans true, and the second entry has them the other way
    // round. Either a swap of the members or a swap of the entries would show.
    const std::string stack = graphicsItemMembers("GraphicsStackItemCfg") + R"("Items":[{"Item":)" + child +
                              R"(,"IsMaster":true,"IsSlave":false},{"Item":)" + child +
                              R"(,"IsMaster":false,"IsSlave":true}]})";
    // An entry of a stack holds its item beside two markers, where that of a box holds it beside a
    // stretch. The shared reports apply here as well.
    test::expectDescriptionForm<GraphicsStackItemCfg>(stack, graphicsItemReports);

    const auto withMembers = [](const char* kind, const std::string& members) {
        // Starts with all common members, so that the reading passes the alignment and gets to the
        // entries. The members passed in must end with the closing brace, as the shared part
        // leaves the object open.
        return graphicsItemMembers(kind) + members;
    };
    // An entry without an item ends the reading of the entries; one of another kind is passed over.
    expectReadingReports<GraphicsBoxLayoutItemCfg>(
        withMembers("GraphicsBoxLayoutItemCfg",
                    R"("Orientation":"Vertical","Items":[{"Stretch":1,"Item":7},{"Stretch":2},{"Item":null}]})"),
        {"bv::GraphicsBoxLayoutItemCfg::setFromJsonObject: Invalid JSON Object type",
         "bv::GraphicsBoxLayoutItemCfg::setFromJsonObject: Invalid item entry"});
    // With the orientation given, the missing list is the only thing left to report, and it is
    // reported once.
    expectReadingReports<GraphicsBoxLayoutItemCfg>(
        withMembers("GraphicsBoxLayoutItemCfg", R"("Orientation":"Vertical"})"),
        {"bv::json::getArray: JSON object member \"Items\" missing"});
    // An entry whose item cannot be read is passed over.
    std::vector<std::string> stackReports(graphicsItemReports.begin(), graphicsItemReports.end() - 1);
    // The last of the shared reports, the one for the throw, is left out when the list is copied.
    // Here the stack catches the exception of its child and turns it into a report of its own,
    // with the same message at its end. The two reports after it belong to the second entry, which
    // has no item at all.
    stackReports.insert(stackReports.end(), {"bv::GraphicsStackItemCfg::setFromJsonObject: Failed to create child item "
                                             "from factory: Unknown Alignment provided",
                                             "bv::json::getObject: JSON object member \"Item\" missing",
                                             "bv::json::getString: JSON object member \"GIType\" missing"});
    // The first entry names the kind of its item but nothing else, so the item is created and then
    // fails at the alignment. That the second entry is still reported proves that the loop went on
    // after the failure.
    expectReadingReports<GraphicsStackItemCfg>(
        withMembers("GraphicsStackItemCfg", R"("Items":[{"Item":{"GIType":"GraphicsInvisibleItemCfg"}},{}]})"),
        stackReports);
    // The member Other has no meaning for the stack. It is there because the shared text ends with
    // a comma and needs something behind it to stay valid JSON. That it causes no report also
    // shows that unknown members are passed over.
    expectReadingReports<GraphicsStackItemCfg>(withMembers("GraphicsStackItemCfg", R"("Other":0})"),
                                               {"bv::json::getObjectList: JSON object member \"Items\" missing"});
}

// Properties and property grids with every member set, as they are written today, and the reports of reading an empty
// object.
TEST(DescriptionForms, PropertiesAndGridsAreWrittenAndReadBackAsBefore)
{
    // Every common member is set, and Type and Value of the Boolean property follow at the end.
    // The two entries in Data and the two flags show that both lists keep their order.
    const std::string property =
        R"({"Tip":"tip1","Name":"name2","Title":"title3","SpecialType":"special4","Data":[{"Key":"key5",)"
        R"("Value":"value6"},{"Key":"key7","Value":"value8"}],"Flags":["IsReadOnly","GroupChanges"],)"
        R"("CurrentValueHandlingType":"Action","Type":"Bool","Value":true})";
    // Three of the written members are not reported: the handling of the value, the type and the
    // value. For the handling, the check below shows what a missing one does.
    test::expectDescriptionForm<PropertyBool>(property,
                                              {"bv::json::getString: JSON object member \"Tip\" missing",
                                               "bv::json::getString: JSON object member \"Name\" missing",
                                               "bv::json::getString: JSON object member \"Title\" missing",
                                               "bv::json::getString: JSON object member \"SpecialType\" missing",
                                               "bv::json::getObjectVector: JSON object member \"Data\" missing",
                                               "bv::json::getStringList: JSON object member \"Flags\" missing"});

    // A property that does not say how its value is handled keeps the handling it had.
    PropertyBool handled = test::readFrom<PropertyBool>(property);
    // The text is the same but for the handling, which is cut out with its comma. The object still
    // holds Action from the first reading.
    handled.setFromJsonObject(
        test::parsed(std::regex_replace(property, std::regex(R"("CurrentValueHandlingType":"Action",)"), ""))
            .getConstObject());
    // The handling is unchanged. This is the opposite of the varied line styles of a plot, which a
    // missing member sets back, so the two cases must not be made alike without care.
    EXPECT_EQ(handled.getCurrentValueHandlingType(), PropertyBase::ValueHandlingType::Action);

    // A group with one inner group and one property. The inner group is empty, and it must still
    // be written with both of its lists.
    const std::string group = R"({"Name":"group9","Title":"title10","ChildGroups":[{"Name":"group11",)"
                              R"("Title":"title12","ChildGroups":[],"Properties":[]}],"Properties":[)" +
                              property + "]}";
    // The grid adds its modal state to the groups. The same group text is used again by the
    // manager and by the group's own check.
    const std::string grid = R"({"Groups":[)" + group + R"(],"IsModal":true})";
    // An empty object is read without a single report, so both members of a grid are optional.
    // This is why the property dialog above reports no more than its missing Config.
    test::expectDescriptionForm<PropertyGridCfg>(grid, {});
    PropertyGridCfg modal = test::readFrom<PropertyGridCfg>(grid);
    // Names the groups, as an empty list, but not the modal state, so only the latter is missing.
    modal.setFromJsonObject(test::parsed(R"({"Groups":[]})").getConstObject());
    // The state from the first reading is kept, as with the handling of a property. Reading into a
    // grid that was used before therefore needs the member in the text if it is to become false.
    EXPECT_TRUE(modal.getIsModal());

    // Property managers hold their groups by name, in its order.
    const std::string manager = R"({"Data":[)" + group + "]}";
    // The manager writes its groups as a list under Data, not as an object with the names as keys.
    // In contrast to the grid, it reports the list when it is missing.
    test::expectDescriptionForm<PropertyManager>(manager,
                                                 {"bv::json::getObjectVector: JSON object member \"Data\" missing"});
    // Holds one manager as default and others by name, as pairs of key and value. The missing
    // default is read as an empty manager, so its Data is reported between Def and Map. The second
    // object has no groups, and its entry must be kept all the same.
    test::expectDescriptionForm<DefaultPropertyValues>(
        R"({"Def":)" + manager + R"(,"Map":[{"K":"object13","V":)" + manager +
            R"(},{"K":"object14","V":{"Data":[]}}]})",
        {"bv::json::getObject: JSON object member \"Def\" missing",
         "bv::json::getObjectVector: JSON object member \"Data\" missing",
         "bv::json::getObjectVector: JSON object member \"Map\" missing"});
    // The properties are read before the inner groups, while the text has the inner groups first.
    // The two last reports are therefore the other way round from the text.
    test::expectDescriptionForm<PropertyGroup>(
        group, {"bv::json::getString: JSON object member \"Name\" missing",
                "bv::json::getString: JSON object member \"Title\" missing",
                "bv::json::getObjectVector: JSON object member \"Properties\" missing",
                "bv::json::getObjectVector: JSON object member \"ChildGroups\" missing"});
    // A group adds what it reads to what it holds, and leaves out properties that are not to be stored.
    PropertyGroup twice = test::readFrom<PropertyGroup>(group);
    // Reads the text into a group that already holds the same content, with the same names for the
    // inner group and the property.
    twice.setFromJsonObject(test::parsed(group).getConstObject());
    // Two inner groups of one name now stand side by side, so a group does not merge by name.
    EXPECT_EQ(twice.getChildGroups().size(), 2u);
    // The properties double in the same way. A caller that wants the content of the text alone
    // must read it into a new group.
    EXPECT_EQ(twice.getProperties().size(), 2u);
    // Each property must point back to the group that holds it, those of the second reading
    // included. The loop variable hides the text called property from above only inside this loop;
    // the comparison further down uses the text again.
    for (const auto& property : twice.getProperties())
        EXPECT_EQ(property->getParentGroup(), &twice);
    // The same for the inner groups. The address compared is that of the object in this test, so
    // the check would also notice a parent left over from an object used during the reading.
    for (const auto& child : twice.getChildGroups())
        EXPECT_EQ(child->getParentGroup(), &twice);
    // Only the first of the two properties is marked, so that the text below can show one left out
    // and one written.
    twice.getProperties().front()->setPropertyFlag(PropertyBase::NoSerialize);
    // Both inner groups are written, but only one property. The marked one is still in the group
    // and is merely skipped in writing, so it would be lost when the group is read back from this
    // text.
    EXPECT_EQ(twice.toJson(), R"({"Name":"group9","Title":"title10","ChildGroups":[{"Name":"group11",)"
                              R"("Title":"title12","ChildGroups":[],"Properties":[]},{"Name":"group11",)"
                              R"("Title":"title12","ChildGroups":[],"Properties":[]}],"Properties":[)" +
                                  property + "]}");
}

// Colour maps with every member set, as they are written today; each member may be missing, and stands then for an
// unnamed custom map in Oklab without stops.
TEST(DescriptionForms, ColorMapsAreWrittenAndReadBackAsBefore)
{
    // The preset is named together with stops of the test's own. They must come back as given, so
    // the name of a preset does not replace the stops in the text. The space 0 differs from the 3
    // that a default map writes.
    const std::string map = R"({"Name":"map1","Preset":"Plasma","InterpolationSpace":0,"Stops":[{"Pos":0.25,)"
                            R"("Color":{"r":1,"g":2,"b":3,"a":4}},{"Pos":0.75,"Color":{"r":5,"g":6,"b":7,"a":8}}]})";
    // No reports at all, since each of the four members has something to stand in for it when it
    // is missing.
    test::expectDescriptionForm<ColorMap>(map, {});
    ColorMap again = test::readFrom<ColorMap>(map);
    // The map is filled from the text before, so every member has to be set back for the result
    // below.
    again.setFromJsonObject(test::parsed("{}").getConstObject());
    // Nothing of the first reading is left: no name, no stops, and the preset is Custom again. So
    // a map read from JSON does not depend on what the object held before, unlike a property or a
    // grid.
    EXPECT_EQ(again.toJson(), R"({"Name":"","Preset":"Custom","InterpolationSpace":3,"Stops":[]})");
    // The list may be missing, but a stop inside it must be complete. The empty stop gives six
    // reports, for its position, its colour and the four parts of the colour.
    expectReadingReports<ColorMap>(R"({"Stops":[{}]})", {"bv::json::getDouble: JSON object member \"Pos\" missing",
                                                         "bv::json::getObject: JSON object member \"Color\" missing",
                                                         "bv::json::getInt: JSON object member \"r\" missing",
                                                         "bv::json::getInt: JSON object member \"g\" missing",
                                                         "bv::json::getInt: JSON object member \"b\" missing",
                                                         "bv::json::getInt: JSON object member \"a\" missing"});
}

// The result of parsing sequence diagrams with every member set, as it is written today: of definitions with one name,
// the first is kept.
TEST(DescriptionForms, SequenceDiagramParsesAreWrittenAndReadBackAsBefore)
{
    // Functions that differ only in their name, so that the name alone decides whether two of them
    // count as the same definition. Their list of calls is empty, as calls are checked with
    // SequenceDiaFunctionCfg.
    const auto function = [](const std::string& name) {
        return R"({"LifeLine":"life1","Name":")" + name +
               R"(","DefaultText":"text3","FilePath":"path4","LineNr":5,"ReturnValue":"value6","Calls":[]})";
    };
    // The three counts are asked for as unsigned and the three times as signed numbers. The two
    // lists come last and are reported once each.
    const std::vector<std::string> parseReports = {
        "bv::json::getUInt64: JSON object member \"FilesParsed\" missing",
        "bv::json::getUInt64: JSON object member \"InvalidFunctions\" missing",
        "bv::json::getUInt64: JSON object member \"InvalidDiagrams\" missing",
        "bv::json::getInt64: JSON object member \"TotalRuntime\" missing",
        "bv::json::getInt64: JSON object member \"ParseTime\" missing",
        "bv::json::getInt64: JSON object member \"ValidationTime\" missing",
        "bv::json::getObjectList: JSON object member \"Functions\" missing",
        "bv::json::getObjectList: JSON object member \"Diagrams\" missing"};
    // The total runtime is negative and needs more than 32 bits, which only a signed 64-bit number
    // brings back. The diagram refers to its function by the name a7, which is one of the two
    // functions in the list.
    const std::string parse =
        R"({"FilesParsed":5000000001,"InvalidFunctions":5000000002,"InvalidDiagrams":5000000003,)"
        R"("TotalRuntime":-5000000004,"ParseTime":5000000005,"ValidationTime":5000000006,"Functions":[)" +
        function("a7") + "," + function("b8") +
        R"(],"Diagrams":[{"Name":"diagram9","Function":"a7","FilePath":"path10","LineNr":11}]})";
    // Two functions of different names both stay, which is the counterpart to the next check.
    test::expectDescriptionForm<SequenceDiaCfgParser>(parse, parseReports);
    // Takes two texts, one to read and one to expect, because the result is not what was read: the
    // second definition of a7 is gone. No report is expected for that in the list, which holds
    // just those of an empty object.
    test::expectDescriptionForm<SequenceDiaCfgParser>(
        R"({"FilesParsed":0,"InvalidFunctions":0,"InvalidDiagrams":0,"TotalRuntime":0,"ParseTime":0,)"
        R"("ValidationTime":0,"Functions":[)" +
            function("a7") + "," + function("a7") + R"(],"Diagrams":[]})",
        R"({"FilesParsed":0,"InvalidFunctions":0,"InvalidDiagrams":0,"TotalRuntime":0,"ParseTime":0,)"
        R"("ValidationTime":0,"Functions":[)" +
            function("a7") + R"(],"Diagrams":[]})",
        parseReports);
}

// Version graphs with every member set, as they are written today, and the reports of reading an empty object.
TEST(DescriptionForms, VersionGraphsAreWrittenAndReadBackAsBefore)
{
    // Label and description are the same for all versions, so only the name and the parent tell
    // them apart. An empty parent stands for a version that has none, such as the first.
    const auto version = [](const std::string& name, const std::string& parent) {
        return R"({"Name":")" + name + R"(","Label":"label","Description":"text","ParentVersion":")" + parent + R"("})";
    };
    // The branches are lists inside a list and carry no names of their own. The main branch holds
    // 1 and 2, and the second branch holds 1.1.1, whose parent 1 lies in the other branch. Active
    // names a version and ActiveBranch a branch. A missing list of branches is a single report.
    test::expectDescriptionForm<VersionGraphCfg>(R"({"Active":"2","ActiveBranch":"1.1","Branches":[[)" +
                                                     version("1", "") + "," + version("2", "1") + "],[" +
                                                     version("1.1.1", "1") + "]]}",
                                                 {"bv::json::getString: JSON object member \"Active\" missing",
                                                  "bv::json::getString: JSON object member \"ActiveBranch\" missing",
                                                  "bv::json::getArrayList: JSON object member \"Branches\" missing"});
}
