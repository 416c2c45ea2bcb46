#include "BVGui/Clipboard/CopyInformation.h"
#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"
#include "BVGui/Dialogs/OnePropertyDialogCfg.h"
#include "BVGui/Dialogs/PropertyDialogCfg.h"
#include "BVGui/Dialogs/SelectEntitiesDialogCfg.h"
#include "BVGui/Drawing/Border.h"
#include "BVGui/Drawing/Grid.h"
#include "BVGui/Drawing/Margins.h"
#include "BVGui/Drawing/Transform.h"
#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVGui/Events/GraphicsClickEvent.h"
#include "BVGui/Events/GraphicsConnectionDropEvent.h"
#include "BVGui/Events/GraphicsItemDropEvent.h"
#include "BVGui/Events/MenuRequestEvent.h"
#include "BVGui/Events/TableFilterChangeEvent.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionPackage.h"
#include "BVGui/GraphicsEditor/GraphicsItemMap.h"
#include "BVGui/GraphicsEditor/GraphicsNewEditorPackage.h"
#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"
#include "BVGui/Menus/MenuRequestDataKinds.h"
#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVGui/Painters/LinearGradientPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Plots/Plot1DDataBaseCfg.h"
#include "BVGui/Projects/ExtendedProjectInformation.h"
#include "BVGui/Projects/ProjectTemplateInformation.h"
#include "BVGui/Properties/PropertyFactory.h"
#include "BVGui/SequenceDiagrams/SequenceDiaCfgParser.h"
#include "BVGui/Style/ColorMap.h"
#include "BVGui/Style/StyleValue.h"
#include "BVGui/Tables/ColoredTableRange.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVGui/Tables/TableRangeKinds.h"
#include "BVGui/Text/DefaultSyntaxHighlighterRules.h"
#include "BVGui/Versions/VersionGraphCfg.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVGui/Views/VisualisationTypes.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {

namespace {

/// Calls `check` with each value of the tree in turn replaced by each of a few that do not belong there.
void spoilEachValue(JsonValue& value, JsonAllocator& allocator, const std::function<void()>& check)
{
    static const JsonDocument intruders = test::parsed(R"([null,-2147483648,2147483647,1e308,"?",[{},[],1],{}])");
    const auto spoil = [&](JsonValue& child) {
        for (const JsonValue& intruder : intruders.getConstArray()) {
            JsonValue other = json::copy(intruder, allocator);
            child.Swap(other);
            check();
            child.Swap(other);
        }
        spoilEachValue(child, allocator, check);
    };

    if (value.IsObject()) {
        for (auto& member : value.GetObject())
            spoil(member.value);
    } else if (value.IsArray() && value.Size() < 100) {
        for (JsonValue& entry : value.GetArray())
            spoil(entry);
    }
}

/// Whatever was read, the description must be one that can be copied (if its kind can be), written, and read back
/// unchanged.
template <typename Description>
void expectSoundAfterAnyDamage(const Description& sample)
{
    const test::LogCapture silence(LogFlags{});
    JsonDocument document = JsonDocument::of(sample);
    spoilEachValue(document, document.GetAllocator(), [&document] {
        Description description;
        try {
            description.setFromJsonObject(document.getConstObject());
        } catch (const std::exception&) {
            // Some members have no fallback (the alignment of a graphics item, the spread of a gradient, an image
            // that does not decompress), but even then what was read so far must hold together.
        }
        std::string written;
        if constexpr (std::is_copy_constructible_v<Description>)
            written = Description(description).toJson();
        else
            written = description.toJson();
        ASSERT_EQ(test::readFrom<Description>(written).toJson(), written) << document.toJson();
    });
}

TEST(DamagedJson, LeavesDialogsSound)
{
    for (const char* type : {"Bool", "Int", "Double", "String", "StringList", "Color", "FilePath", "Painter2D"}) {
        PropertyDialogCfg dialog;
        dialog.addRootGroup("G")->addChildGroup("C")->addProperty(PropertyFactory::createProperty(type));
        expectSoundAfterAnyDamage(dialog);
    }

    LibraryModel model;
    model.setVersionDetails({{1, {"o", {{"k", "v"}}}}});
    expectSoundAfterAnyDamage(ModelLibraryDialogCfg({model}, {"k"}));
    expectSoundAfterAnyDamage(MessageDialogCfg());
    expectSoundAfterAnyDamage(OnePropertyDialogCfg("T", PropertyFactory::createProperty("Painter2D")));

    SelectEntitiesDialogCfg selection;
    selection.setFlag(NavigationTreeCfg::ItemsDefaultExpanded);
    selection.addRootItem({"A", "", {NavigationTreeItemCfg("B")}});
    expectSoundAfterAnyDamage(selection);

    MenuCfg menu;
    menu.addMenu("m", "M")->addButton("b", "B");
    expectSoundAfterAnyDamage(ToolBarButtonCfg().setButtonMenu(menu));
}

TEST(DamagedJson, LeavesViewsSound)
{
    TableCfg table(2, 2);
    table.setColumnHeaderText(0, "c");
    table.addColoredRange({});
    expectSoundAfterAnyDamage(table);

    Plot1DDataBaseCfg plot;
    plot.addCurve({});
    expectSoundAfterAnyDamage(plot);

    VisualisationTypes types;
    types.setCustomViewFlags(VisualisationTypes::Text, WidgetViewBase::ViewIsSide);
    expectSoundAfterAnyDamage(types);
    expectSoundAfterAnyDamage(VisualisationCfg());
    expectSoundAfterAnyDamage(TextEditorCfg());
    expectSoundAfterAnyDamage(Plot1DCfg(plot));

    NavigationTreeCfg tree;
    tree.addRootItem({"A", "i", {NavigationTreeItemCfg("B")}});
    expectSoundAfterAnyDamage(tree);
}

PenFCfg makeGradientPen()
{
    auto gradient = std::make_unique<LinearGradientPainter2D>();
    gradient->addStop(0.25, DefaultColor::Red);
    gradient->addStop(0.75, DefaultColor::Blue);
    PenFCfg pen(1.5, std::move(gradient));
    pen.setStyle(LineStyle::DashDot);
    return pen;
}

TEST(DamagedJson, LeavesGuiRecordsSound)
{
    GraphicsChangeEvent change;
    auto group = std::make_unique<GraphicsGroupItemCfg>();
    auto inner = std::make_unique<GraphicsGroupItemCfg>();
    inner->addItem(std::make_unique<GraphicsEllipseItemCfg>());
    group->addItem(std::move(inner));
    change.addChangedItem(std::move(group));
    change.addChangedConnection({});
    change.addSnapInfo({}, true);
    expectSoundAfterAnyDamage(change);
    expectSoundAfterAnyDamage(GraphicsClickEvent());
    expectSoundAfterAnyDamage(GraphicsConnectionDropEvent());
    expectSoundAfterAnyDamage(GraphicsItemDropEvent());
    expectSoundAfterAnyDamage(MenuRequestEvent(std::make_unique<TableMenuRequestData>()));
    TableFilterChangeEvent filter;
    filter.addFilterDescription({});
    expectSoundAfterAnyDamage(filter);

    CopyInformation copy;
    copy.setDestinationScenePos({1, 2});
    copy.addEntity(1, "n", "d");
    expectSoundAfterAnyDamage(copy);

    ExtendedProjectInformation project;
    project.setImageData({'x', 'y'}, ImageFileFormat::PNG);
    expectSoundAfterAnyDamage(project);
    ProjectTemplateInformation projectTemplate;
    projectTemplate.setDescription(StyledTextBuilder() << "a" << StyledText::BoldOn << StyledText::Error << "b");
    expectSoundAfterAnyDamage(projectTemplate);
    EntityTreeItem treeItem;
    treeItem.setVisibleIcon("v");
    expectSoundAfterAnyDamage(treeItem);
}

TEST(DamagedJson, LeavesStylesAndDrawingSound)
{
    expectSoundAfterAnyDamage(makeGradientPen());
    expectSoundAfterAnyDamage(PenCfg(2, std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::PlotGrid)));
    expectSoundAfterAnyDamage(BorderF(makeGradientPen()));
    expectSoundAfterAnyDamage(Grid({1, 2}, {3, 4}, makeGradientPen(), Grid::ShowWideLines, Grid::SnapCenter));
    expectSoundAfterAnyDamage(MarginsD(0.5, 1, 2, 3));
    expectSoundAfterAnyDamage(Transform(90, Transform::FlipVertically));
    expectSoundAfterAnyDamage(StyleValue());
    expectSoundAfterAnyDamage(DefaultSyntaxHighlighterRules::createPython().front());
    expectSoundAfterAnyDamage(ColorMap(ColorMapPreset::Turbo));
    expectSoundAfterAnyDamage(ColoredTableRange(TableRangeCell(1, 2), ColorMap(), 0, 1));
}

TEST(DamagedJson, LeavesDiagramsSound)
{
    GraphicsConnectionPackage connections;
    connections.addConnection(1, "a", 2, "b");
    expectSoundAfterAnyDamage(connections);

    GraphicsItemMap map;
    map.addConnection(connections.getConnections().front());
    expectSoundAfterAnyDamage(map);

    GraphicsPickerCollectionCfg collection;
    collection.addChildCollection("c").addItem("i", "I", "");
    GraphicsNewEditorPackage editor;
    editor.addCollection(collection);
    expectSoundAfterAnyDamage(editor);

    VersionGraphCfg versions;
    versions.insertVersion("3.1.1", "3", "", "");
    versions.insertVersion("3.1.2", "3.1.1", "", "");
    expectSoundAfterAnyDamage(versions);

    const auto parsed = test::readFrom<SequenceDiaCfgParser>(
        R"({"FilesParsed":1,"InvalidFunctions":0,"InvalidDiagrams":0,"TotalRuntime":2,"ParseTime":1,)"
        R"("ValidationTime":1,"Functions":[{"LifeLine":"L","Name":"f","DefaultText":"","FilePath":"a.cpp","LineNr":1,)"
        R"("ReturnValue":"","Calls":[{"CallType":"SequenceDiaDirectCallCfg","Text":"t","FunctionName":"f"},)"
        R"({"CallType":"SequenceDiaSelfCallCfg","Text":"s"}]}],)"
        R"("Diagrams":[{"Name":"d","Function":"f","FilePath":"a.cpp","LineNr":2}]})");
    ASSERT_EQ(parsed.getSequenceFunctions().at("f").getCalls().size(), 2u);
    expectSoundAfterAnyDamage(parsed);
}

} // namespace

} // namespace bv
