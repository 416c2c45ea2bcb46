/*
 * Checks how dialog descriptions, library models and painter filters behave when written to JSON
 * and read again. Each test fills an object through its setters, compares the written text, then
 * feeds text back in to see which defaults, unknown names and missing fields survive. Log messages
 * are part of the checked behaviour, so a LogCapture is created before the reading whose messages
 * matter.
 */
#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"
#include "BVGui/Dialogs/OnePropertyDialogCfg.h"
#include "BVGui/Dialogs/Painter2DDialogFilter.h"
#include "BVGui/Dialogs/PropertyDialogCfg.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {

namespace {

using namespace test;
using testing::ElementsAre;

TEST(MessageDialogCfg, WritesButtonsByNameInBitOrder)
{
    MessageDialogCfg dialog;
    dialog.setName("n");
    dialog.setTitle("t");
    // The two flags are written as one number, 24, not as names like the buttons and the icon.
    dialog.setFlags(DialogCfg::CenterOnParent | DialogCfg::FitOnScreen);
    dialog.setInitialSize(1, 2);
    dialog.setMaxSize(3, 4);
    dialog.setText("Save?");
    dialog.setDetailedText("d");
    dialog.setIcon(MessageDialogCfg::Question);
    // Ok appears in the expected list without being set here: a new dialog already has it, and
    // setButton adds to the set instead of replacing it.
    dialog.setButton(MessageDialogCfg::Cancel);
    expectJsonForm(
        dialog,
        R"({"Name":"n","Title":"t","Flags":24,"IniSize":{"w":1,"h":2},"MinSize":{"w":-1,"h":-1},)"
        R"("MaxSize":{"w":3,"h":4},"Text":"Save?","Detailed":"d","Icon":"Question","Buttons":["Ok","Cancel"]})");

    const LogCapture log;
    // Button names are case sensitive. "ok" is logged and skipped, and the preset Ok is dropped by
    // reading, so Yes alone remains.
    EXPECT_EQ(readFrom<MessageDialogCfg>(R"({"Buttons":["ok","Yes"]})").getButtons(), MessageDialogCfg::Yes);
    EXPECT_TRUE(log.contains("Unknown button \"ok\""));
    // The text has no Icon key, and the missing value is reported like an unknown empty name.
    EXPECT_TRUE(log.contains("Unknown icon \"\""));
}

TEST(PropertyDialogs, CarryTheirProperties)
{
    PropertyDialogCfg dialog;
    dialog.addRootGroup("G")->addProperty<PropertyBool>("p", true);
    const auto received = readFrom<PropertyDialogCfg>(dialog.toJson());
    EXPECT_TRUE(received.getGridConfig().findPropertyByPath("G/p"));
    EXPECT_EQ(received.getMinSize(), Size2D(800, 600));

    // NoSerialize does not keep the property out of this dialog's own JSON; the copy below still
    // receives it.
    OnePropertyDialogCfg single("Ports", std::make_unique<PropertyBool>("p", true, PropertyBase::NoSerialize));
    auto copy = readFrom<OnePropertyDialogCfg>(single.toJson());
    EXPECT_EQ(copy.getProperty()->toJson(), single.takeProperty()->toJson());

    const LogCapture log;
    // takeProperty has emptied the dialog above, so this JSON holds no property. Reading it must
    // clear the one that copy already has, with a single message.
    copy.setFromJsonObject(parsed(single.toJson()).getConstObject());
    EXPECT_FALSE(copy.getProperty());
    EXPECT_THAT(log.getTexts(), ElementsAre("Property not set"));
}

TEST(ModelLibraryDialogCfg, ListsModelsAndEachFilterOnce)
{
    LibraryModel model("1N4148", "Circuit", "Diode");
    model.setCollectionName("c");
    model.addMetaData("Maker", "m");
    model.setVersions({2, 1});
    model.setVersionDetails({{2, {"ann", {{"k", "v"}}}}});

    ModelLibraryDialogCfg dialog;
    dialog.addModel(model);
    dialog.addFilter("Maker");
    dialog.addFilter("Maker");
    expectJsonForm(
        dialog,
        R"({"Name":"","Title":"Select Model","Flags":4,"IniSize":{"w":300,"h":400},"MinSize":{"w":200,"h":300},)"
        R"("MaxSize":{"w":-1,"h":-1},"Models":[{"Name":"1N4148","Modeltype":"Circuit","Elementtype":"Diode",)"
        R"("Owner":"","CollectionName":"c","Metadata":[{"Key":"Maker","Value":"m"}],"Versions":[2,1],)"
        R"("VersionDetails":[{"Version":2,"Owner":"ann","MetaData":[{"Key":"k","Value":"v"}]}]}],"Filters":["Maker"]})");
    EXPECT_EQ(model.getModelOrigin(), LibraryModel::BuiltIn);
    // A key without metadata yields the key itself behind a "#".
    EXPECT_EQ(model.getMetaDataValue("Size"), "#Size");
    EXPECT_THROW(LibraryModel::stringToModelOrigin("built-in"), std::invalid_argument);

    // Version 3 is given twice, the second time without an owner; the first entry wins.
    const auto repeated = readFrom<LibraryModel>(R"({"VersionDetails":[{"Version":3,"Owner":"a"},{"Version":3}]})");
    EXPECT_EQ(repeated.getVersionDetails().at(3).owner, "a");
}

TEST(Painter2DDialogFilter, OffersEverythingUnlessRestricted)
{
    EXPECT_EQ(Painter2DDialogFilter().getPainterTypes().toUnderlying(), 0xFu);
    EXPECT_EQ(Painter2DDialogFilter().getStyleReferences().size(), 115u);
    EXPECT_EQ(Painter2DDialogFilterDefaults::plotCurve(false).getStyleReferences().size(), 32u);
    EXPECT_EQ(Painter2DDialogFilterDefaults::plotCurve(true).getStyleReferences().back(),
              ColorStyleValueEntry::Transparent);

    const LogCapture log;
    // Painters come out in a fixed order, not in the order read. The empty References list stays
    // empty and does not fall back to the 115 defaults.
    const auto filter =
        readFrom<Painter2DDialogFilter>(R"({"Painters":["RadialGradient","Fill","fill"],"References":[]})");
    EXPECT_EQ(filter.toJson(), R"({"Painters":["Fill","RadialGradient"],"References":[]})");
    EXPECT_THAT(log.getTexts(), ElementsAre("Unknown painter type \"fill\""));
}

} // namespace

} // namespace bv
