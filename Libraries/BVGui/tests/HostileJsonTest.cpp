#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"
#include "BVGui/Dialogs/PropertyDialogCfg.h"
#include "BVGui/Dialogs/SelectEntitiesDialogCfg.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionPackage.h"
#include "BVGui/GraphicsEditor/GraphicsItemMap.h"
#include "BVGui/GraphicsEditor/GraphicsNewEditorPackage.h"
#include "BVGui/Plots/Plot1DDataBaseCfg.h"
#include "BVGui/Properties/PropertyFactory.h"
#include "BVGui/Tables/TableCfg.h"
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

/// Whatever was read, the description must be one that can be copied, written, and read back unchanged.
template <typename Description>
void expectSoundAfterAnyDamage(const Description& sample)
{
    const test::LogCapture silence(LogFlags{});
    JsonDocument document = JsonDocument::of(sample);
    spoilEachValue(document, document.GetAllocator(), [&document] {
        Description description;
        description.setFromJsonObject(document.getConstObject());
        const std::string written = Description(description).toJson();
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
}

} // namespace

} // namespace bv
