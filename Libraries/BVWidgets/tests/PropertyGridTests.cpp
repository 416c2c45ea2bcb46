/*
 * Drives a property grid as a user would and checks what it reports, shows and refuses. A fixture
 * builds a configuration, loads it into the grid and turns the grid's signals into short texts
 * such as "changed Shape/Label", which the tests compare in order. A test adds properties first,
 * then calls fill(), then acts on rows looked up by name. Reports arrive through the event loop,
 * so the checks run pending events before they read the recorded texts. The last tests use inputs,
 * a manager link and a view directly.
 */
#include "BVGui/Painters/LinearGradientPainter2D.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVGui/Properties/PropertyPainter2D.h"
#include "BVGui/Properties/PropertyPath.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVWidgets/Controls/InteractiveLabel.h"
#include "BVWidgets/PropertyGrid/PropertyGridGroup.h"
#include "BVWidgets/PropertyGrid/PropertyGridItem.h"
#include "BVWidgets/PropertyInputs/PropertyInputDouble.h"
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"
#include "BVWidgets/PropertyInputs/PropertyInputInt.h"
#include "BVWidgets/PropertyLinks/PropertyManagerGridLink.h"
#include "BVWidgets/Style/CurrentBrush.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Views/PropertyGridView.h"
#include "PropertyEditingTest.h"
#include "Support/Logging/LogCapture.h"

#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <limits>
#include <variant>

namespace bv {

using testing::ElementsAre;

// Records the signals of one grid as texts in their order of arrival, and keeps a copy of the
// property reported last so that its value can be read after the signal has ended.
class PropertyGridUse : public test::PropertyEditingTest {
protected:
    PropertyGridUse()
    {
        // One report may carry several properties; their paths are joined in list order, as in
        // "changed Shape/X Shape/Y Shape/Plain". This keeps one joint report distinct from several
        // single ones.
        QObject::connect(&grid, &PropertyGrid::propertiesChanged, [this](const std::list<const Property*>& changes) {
            std::string event = "changed";
            for (const Property* change : changes) {
                event += " " + change->getPropertyPath();
                // A copy outlives the signal's own objects. With several changes in a report, the
                // last one in the list is kept.
                lastChange = change->createCopy();
            }
            events.push_back(event);
        });
        // Previews leave lastChange alone, so reported() reads confirmed changes only.
        QObject::connect(&grid, &PropertyGrid::propertyTemporarlyChanged,
                         [this](const Property* change) { events.push_back("preview " + change->getPropertyPath()); });
        QObject::connect(&grid, &PropertyGrid::propertyDeleteRequested,
                         [this](const Property* row) { events.push_back("delete " + row->getPropertyPath()); });
        QObject::connect(&grid, &PropertyGrid::temporaryChangesCleared, [this] { events.push_back("cleared"); });
        grid.getQWidget()->resize(460, 560);
    }

    // May be called again within a test: edits made in the grid do not write into config, so a new
    // call brings back the configured values and replaces earlier edits.
    void fill()
    {
        grid.setupGridFromConfig(config);
        show(*grid.getQWidget());
    }

    // Must run before fill(). Width, Depth and Layers sit in the nested group, so their paths have
    // three parts, such as "Shape/Size/Width", while the others have two.
    void addEveryKind()
    {
        PropertyGroup* size = shape->addChildGroup("Size");
        size->addProperty<PropertyDouble>("Width", 2.5, 0.0, 10.0)->setSuffix(" mm");
        // Without a range and with custom values allowed, this number is edited as free text,
        // which is why tests can type "4.5e-7" here.
        size->addProperty<PropertyDouble>("Depth", 1e-3, PropertyBase::AllowCustomValues);
        size->addProperty<PropertyInt>("Layers", 3, PropertyBase::IsDeletable);
        shape->addProperty<PropertyBool>("Visible", true);
        shape->addProperty<PropertyString>("Label", "Substrate");
        shape->addProperty<PropertyString>("Notes", "First\nSecond")->setMultiline();
        // The added option comes after the two plain ones, so the menu holds Copper at 0, Gold at
        // 1 and "New..." at 2.
        shape->addProperty<PropertyStringList>("Material", "Copper", std::vector<std::string>{"Copper", "Gold"})
            ->addOption("New...", PropertyBase::ValueHandlingType::Action);
        shape->addProperty<PropertyStringList>("Unit", "m", std::vector<std::string>{"mm", "m"},
                                               PropertyBase::AllowCustomValues);
        shape->addProperty<PropertyPath>("Source", "/data/board.step", PathBrowseMode::ReadFile);
        PropertyGroup* look = config.addRootGroup("Look");
        look->addProperty<PropertyColor>("Color", Color(200, 120, 40));
        const LinearGradientPainter2D gradient({{0.0, Color(0, 90, 200)}, {1.0, Color(255, 255, 255)}});
        look->addProperty<PropertyPainter2D>("Fill", &gradient);
    }

    // Searches the rows of all groups by bare property name and takes the first match, so a name
    // used by a test must occur once in the grid. A missing row throws and ends the test instead
    // of handing out null.
    PropertyGridItem* row(const std::string& name) const
    {
        for (PropertyGridItem* item : grid.getAllItems()) {
            if (item->getPropertyData().getPropertyName() == name)
                return item;
        }
        throw std::runtime_error("No row " + name);
    }
    // Looks the row up on each call, so after a refill it yields the new widget. A reference kept
    // from before the refill would not follow.
    QWidget* field(const std::string& name) const { return row(name)->getInput()->getQWidget(); }
    QVariant shown(const std::string& name) const { return row(name)->getInput()->getCurrentValue(); }

    // Runs pending events first, so that queued reports are included, then hands out the list and
    // leaves it empty. Each check therefore sees just what happened since the previous one.
    std::vector<std::string> takeEvents()
    {
        QApplication::processEvents();
        return std::exchange(events, {});
    }

    /// Expects exactly one report, of that property.
    template <typename Kind>
    const Kind& reported(const std::string& path)
    {
        // This line must come first, since running the events is what fills lastChange.
        EXPECT_THAT(takeEvents(), ElementsAre("changed " + path));
        // The reference points into lastChange and ends with the next "changed" report, so read it
        // before the next edit. A property of another kind makes the cast throw.
        return dynamic_cast<const Kind&>(*lastChange);
    }

    // Declared before shape, whose initializer adds a group to it. The group belongs to config, so
    // assigning a new config means fetching shape again.
    PropertyGridCfg config;
    PropertyGroup* shape = config.addRootGroup("Shape");
    std::vector<std::string> events;
    // Starts with a placeholder so that reported() has an object to cast even when no report came.
    std::unique_ptr<Property> lastChange = std::make_unique<PropertyBool>();
    // Declared last and so destroyed first: the signal handlers write to events and lastChange,
    // which must still exist while the grid goes away.
    PropertyGrid grid;
};

// Edits each kind through its own widget, one after the other, and expects one report per edit
// with the full group path.
TEST_F(PropertyGridUse, ReportsAnEditOfEveryKindWithItsGroups)
{
    addEveryKind();
    fill();
    // Filling the grid must not count as an edit.
    EXPECT_THAT(takeEvents(), ElementsAre());

    // Aims near the left edge at half height, because QTest clicks the centre of a widget when no
    // position is given.
    QTest::mouseClick(field("Visible"), Qt::LeftButton, {}, {8, field("Visible")->height() / 2});
    // Reads the list directly, since takeEvents() would run the event loop and deliver the report.
    EXPECT_TRUE(events.empty()) << "reports come from the event loop";
    EXPECT_FALSE(reported<PropertyBool>("Shape/Visible").getValue());

    enter(field("Width"), "7.25");
    const auto& width = reported<PropertyDouble>("Shape/Size/Width");
    // The reported property carries its upper limit and suffix along with the new value, not the
    // number alone.
    EXPECT_EQ(std::tuple(width.getValue(), width.getMax(), width.getSuffix()), std::tuple(7.25, 10.0, " mm"));
    enter(field("Depth"), "4.5e-7");
    EXPECT_EQ(reported<PropertyDouble>("Shape/Size/Depth").getValue(), 4.5e-7);
    enter(field("Layers"), "12");
    EXPECT_EQ(reported<PropertyInt>("Shape/Size/Layers").getValue(), 12);
    enter(field("Label"), "Ground");
    EXPECT_EQ(reported<PropertyString>("Shape/Label").getValue(), "Ground");
    // The input for a path is a composite widget, so the keys have to go to the line edit inside
    // it.
    enter(field("Source")->findChild<QLineEdit*>(), "/data/lid.step");
    EXPECT_EQ(reported<PropertyPath>("Shape/Source").getPath(), "/data/lid.step");

    // The list is mm, m and the current entry is m, so one step up lands on mm.
    QTest::keyClick(field("Unit"), Qt::Key_Up);
    EXPECT_EQ(reported<PropertyStringList>("Shape/Unit").getCurrent(), "mm");
    enter(field("Unit"), "inch");
    EXPECT_EQ(reported<PropertyStringList>("Shape/Unit").getCurrent(), "inch");
    // Index 2 is "New...", the option added as an action; the report has to tell it from an
    // ordinary value.
    pick(field("Material"), 2);
    EXPECT_EQ(reported<PropertyStringList>("Shape/Material").getCurrentValueHandlingType(),
              PropertyBase::ValueHandlingType::Action);

    // The dialog runs while the click below is being handled, so what to do in it is set up
    // beforehand.
    whenModal([](QWidget& dialog) {
        typeOver(dialog.findChild<QPlainTextEdit*>(), "Third");
        press(dialog, "OK");
    });
    QTest::mouseClick(field("Notes")->findChild<QLineEdit*>(), Qt::LeftButton);
    // Waits on the raw list, which leaves the report in place for reported() on the next line.
    ASSERT_TRUE(waitUntil([this] { return !events.empty(); }));
    EXPECT_EQ(reported<PropertyString>("Shape/Notes").getValue(), "Third");

    whenModal([](QWidget& dialog) {
        dynamic_cast<QColorDialog&>(dialog).setCurrentColor(Qt::red);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    QTest::mouseClick(field("Color")->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(reported<PropertyColor>("Look/Color").getValue(), Color(255, 0, 0));

    // One step down in the combo box chooses another painter than the linear gradient the property
    // began with, and the factory key shows that the choice arrived.
    whenModal([](QWidget& dialog) {
        QTest::keyClick(dialog.findChild<QComboBox*>(), Qt::Key_Down);
        press(dialog, "Confirm");
    });
    QTest::mouseClick(field("Fill")->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(reported<PropertyPainter2D>("Look/Fill").getPainter()->getFactoryKey(), "BV_P2DRGrad");

    QTest::mouseClick(grid.getTreeWidget()->itemWidget(row("Layers"), 0)->findChild<InteractiveLabel*>(),
                      Qt::LeftButton);
    // The grid only asks for the deletion. The row stays until the owner refills the grid, so the
    // exported configuration still has Layers with the 12 typed earlier.
    EXPECT_THAT(takeEvents(), ElementsAre("delete Shape/Size/Layers"));
    EXPECT_EQ(dynamic_cast<PropertyInt&>(*grid.createGridConfig().findPropertyByPath("Shape/Size/Layers")).getValue(),
              12);
}

// Each refused text must send nothing, mark the field and explain itself in the tool tip. The
// field is not refilled between the texts, so a new refusal also has to replace the previous
// reason.
TEST_F(PropertyGridUse, FreeTextIsCheckedAndExplainedWhenRefused)
{
    shape->addProperty<PropertyDouble>("Width", 3.14159265358979, 0.0, 10.0, PropertyBase::AllowCustomValues);
    fill();
    // A value beyond the range is refused: once it became the nearest end, another number than the one typed.
    const std::pair<const char*, QString> refusals[] = {
        {"1,5", R"("1,5" for "Width" uses a decimal comma; write 1.5)"},
        {"0,001", R"("0,001" for "Width" uses a decimal comma; write 0.001)"},
        {"1.5 mm", R"("1.5 mm" for "Width" is not a number; write a number such as 1.5 or 2e-3)"},
        {"1e999", R"("1e999" for "Width" is not a number; write a number such as 1.5 or 2e-3)"},
        {"12", R"("12" for "Width" lies outside the range 0 to 10)"},
        {"-1e-9", R"("-1e-9" for "Width" lies outside the range 0 to 10)"}};
    for (const auto& [text, reason] : refusals) {
        enter(field("Width"), text);
        EXPECT_THAT(takeEvents(), ElementsAre()) << text;
        EXPECT_TRUE(field("Width")->property("HasInputError").toBool());
        EXPECT_EQ(field("Width")->toolTip(), reason);
    }

    // The upper end belongs to the range, so 10 is taken and clears the mark left by "-1e-9". The
    // later "1e1" also reads as 10: numbers are compared, not texts, and no second report follows.
    enter(field("Width"), "10");
    EXPECT_EQ(reported<PropertyDouble>("Shape/Width").getValue(), 10.0);
    EXPECT_FALSE(field("Width")->property("HasInputError").toBool());
    EXPECT_EQ(qobject_cast<QLineEdit*>(field("Width"))->text(), "10");
    enter(field("Width"), "1e1");
    EXPECT_THAT(takeEvents(), ElementsAre()) << "the same number again";
}

// With the minimum excluded, every spelling of zero is refused, including "-0" and "0.000", while
// the tiniest number above it passes. No upper end is named for Length, whose maximum is the
// largest double; Gap names its 10.
TEST_F(PropertyGridUse, ALeastValueOutsideItsRangeIsRefusedAsTypedAndAnythingAboveIsTaken)
{
    // A length of 0 would place mesh lines without end; a relative permittivity of 0 gives no field.
    shape
        ->addProperty<PropertyDouble>("Length", 1.0, 0.0, std::numeric_limits<double>::max(),
                                      PropertyBase::AllowCustomValues)
        ->setMinExcluded(true);
    shape->addProperty<PropertyDouble>("Gap", 1.0, 0.0, 10.0, PropertyBase::AllowCustomValues)->setMinExcluded(true);
    fill();
    const std::tuple<const char*, const char*, QString> refusals[] = {
        {"Length", "0", R"("0" for "Length" lies outside the range above 0)"},
        {"Length", "-0", R"("-0" for "Length" lies outside the range above 0)"},
        {"Length", "0.000", R"("0.000" for "Length" lies outside the range above 0)"},
        {"Length", "-1e-9", R"("-1e-9" for "Length" lies outside the range above 0)"},
        {"Gap", "0", R"("0" for "Gap" lies outside the range above 0 and at most 10)"},
        {"Gap", "10.5", R"("10.5" for "Gap" lies outside the range above 0 and at most 10)"}};
    for (const auto& [name, text, reason] : refusals) {
        enter(field(name), text);
        EXPECT_THAT(takeEvents(), ElementsAre()) << text;
        EXPECT_TRUE(field(name)->property("HasInputError").toBool()) << text;
        EXPECT_EQ(field(name)->toolTip(), reason);
    }
    // 5e-324 is the smallest positive double, so a check that used a tolerance around zero would
    // fail here.
    const std::tuple<const char*, const char*, double> taken[] = {
        {"Length", "5e-324", 5e-324}, {"Length", "1e-9", 1e-9}, {"Gap", "10", 10.0}, {"Gap", "+0.5", 0.5}};
    for (const auto& [name, text, value] : taken) {
        enter(field(name), text);
        const auto& sent = reported<PropertyDouble>(std::string("Shape/") + name);
        EXPECT_EQ(sent.getValue(), value) << text;
        // The exclusion has to travel with the reported copy, or a receiver would take zero as
        // allowed again.
        EXPECT_TRUE(sent.isMinExcluded()) << text;
    }
}

// A number in the table means the text is sent as that value; a string means it is refused and the
// tool tip contains that phrase. "1e10" is whole but too large for an int, so it gets the range
// message, whereas "2.5e0" is in range but not whole.
TEST_F(PropertyGridUse, ANumberTypedInHasteIsSentAsMeantOrRefusedWithTheReason)
{
    using Int = std::numeric_limits<int>;
    // Both properties start at 1, a value that no case sends, since typing the stored number again
    // would give no report.
    shape->addProperty<PropertyDouble>("Real", 1.0, std::numeric_limits<double>::lowest(),
                                       std::numeric_limits<double>::max(), PropertyBase::AllowCustomValues);
    shape->addProperty<PropertyInt>("Whole", 1, Int::lowest(), Int::max(), PropertyBase::AllowCustomValues);
    // What is sent for each text, or the reason shown in its place.
    const std::tuple<const char*, const char*, std::variant<double, const char*>> cases[] = {
        {"Real", "  5 ", 5.0},
        {"Real", "5.", 5.0},
        {"Real", ".5", 0.5},
        {"Real", "+5", 5.0},
        {"Real", "1E-3", 1e-3},
        {"Real", "-0", 0.0},
        {"Real", "0x10", "is not a number"},
        {"Real", "inf", "is not a number"},
        {"Real", "nan", "is not a number"},
        {"Real", "1e999", "is not a number"},
        {"Real", "5..", "is not a number"},
        {"Real", "2,5", "uses a decimal comma; write 2.5"},
        {"Whole", " 12 ", 12.0},
        {"Whole", "+5", 5.0},
        {"Whole", "-2147483648", -2147483648.0},
        // A whole number may be written as the model's readers of whole numbers take it.
        {"Whole", "1e3", 1000.0},
        {"Whole", "5.", 5.0},
        {"Whole", "1e10", "lies outside the range -2147483648 to 2147483647"},
        {"Whole", "2.5e0", "is not a whole number"},
        {"Whole", "0.5", "is not a whole number"},
        {"Whole", "0x10", "is not a whole number"},
        {"Whole", "1,5", "uses a decimal comma and is not a whole number; write one such as 12"},
        {"Whole", "12,0", "uses a decimal comma; write 12"},
        {"Whole", "2147483648", "lies outside the range -2147483648 to 2147483647"},
        {"Whole", "-99999999999", "lies outside the range -2147483648 to 2147483647"},
    };
    for (const auto& [name, text, expected] : cases) {
        SCOPED_TRACE(std::string(name) + " = \"" + text + "\"");
        // Starts each case from the stored value without a mark from the case before.
        fill();
        enter(field(name), text);
        if (const double* value = std::get_if<double>(&expected)) {
            const std::string path = std::string("Shape/") + name;
            // The kind must be known when compiling, so the name selects it. An int converts to
            // double exactly, which makes the comparison exact; for "-0" it passes with either
            // sign of zero.
            if (std::string(name) == "Real")
                EXPECT_EQ(reported<PropertyDouble>(path).getValue(), *value);
            else
                EXPECT_EQ(reported<PropertyInt>(path).getValue(), *value);
        } else {
            EXPECT_THAT(takeEvents(), ElementsAre());
            EXPECT_TRUE(field(name)->property("HasInputError").toBool());
            // The whole tool tip also names the text and the property, so only the telling part is
            // compared.
            EXPECT_THAT(field(name)->toolTip().toStdString(), testing::HasSubstr(std::get<const char*>(expected)));
        }
    }
}

// Visits that end with the same text must neither report nor round the stored number. For each
// value the test confirms untouched text, adds and removes a digit, retypes the text and steps a
// spin box up and down.
TEST_F(PropertyGridUse, TheFullValueIsShownAndWhatIsLeftAsShownWritesNothing)
{
    // Values that six significant digits would change, and a property that shows two decimals.
    const double values[] = {1234567.125, 1.5e-11, 0.1 + 0.2, -98765.4321, 6.02214076e23};
    for (const double value : values) {
        // Replacing the configuration destroys the old group, so shape has to be set anew before
        // anything is added to it.
        config = {};
        shape = config.addRootGroup("Shape");
        shape->addProperty<PropertyDouble>("Free", value, PropertyBase::AllowCustomValues);
        shape->addProperty<PropertyDouble>("Spin", value, -1e30, 1e30);
        fill();
        auto* line = qobject_cast<QLineEdit*>(field("Free"));
        // The shown text must read back as the same double. 0.1 + 0.2 is 0.30000000000000004,
        // which a shorter text would turn into 0.3.
        EXPECT_EQ(line->text().toDouble(), value) << line->text().toStdString();

        QTest::keyClick(line, Qt::Key_Return);
        // The trailing digit makes the text differ for a moment; after Backspace it is what it
        // was, and Return has nothing to send.
        typeOver(line, line->text() + "9");
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClick(line, Qt::Key_Return);
        enter(line, line->text());
        field("Spin")->setFocus();
        // One step up and one down end at the number shown at first. The configuration must then
        // hold the original value, for instance 1234567.125 and not its two-decimal form.
        QTest::keyClick(field("Spin"), Qt::Key_Up);
        QTest::keyClick(field("Spin"), Qt::Key_Down);
        QTest::keyClick(field("Spin"), Qt::Key_Return);
        EXPECT_THAT(takeEvents(), ElementsAre()) << value;
        EXPECT_EQ(dynamic_cast<PropertyDouble&>(*grid.createGridConfig().findPropertyByPath("Shape/Spin")).getValue(),
                  value);

        // Shows that the field still reports a real change after all the silent visits.
        enter(line, "7.5");
        EXPECT_EQ(reported<PropertyDouble>("Shape/Free").getValue(), 7.5);
    }
}

// Each entry names a field, the text typed and the text that must be back after Escape. The fields
// cover plain text, grouped changes, free numbers, an editable list and a path. Height holds
// multiple values, so what comes back there is "..." and not its 1.
TEST_F(PropertyGridUse, EscapeTakesTheTypedTextBackAndLeavingTheFieldThenWritesNothing)
{
    shape->addProperty<PropertyString>("Xmax", "2.5", PropertyBase::GroupChanges);
    shape->addProperty<PropertyString>("Label", "Substrate");
    shape->addProperty<PropertyDouble>("Depth", 1e-3, PropertyBase::AllowCustomValues);
    shape->addProperty<PropertyDouble>("Height", 1.0,
                                       PropertyBase::AllowCustomValues | PropertyBase::HasMultipleValues);
    shape->addProperty<PropertyStringList>("Unit", "m", std::vector<std::string>{"mm", "m"},
                                           PropertyBase::AllowCustomValues);
    shape->addProperty<PropertyPath>("Source", "/data/board.step", PathBrowseMode::ReadFile);
    const std::tuple<const char*, const char*, const char*> edits[] = {
        {"Xmax", "7.75", "2.5"},
        {"Label", "Core", "Substrate"},
        {"Depth", "5", "0.001"},
        {"Depth", "1,5", "0.001"},
        {"Height", "2", "..."},
        {"Unit", "km", "m"},
        {"Source", "/tmp/other.step", "/data/board.step"}};
    for (const auto& [name, typed, stored] : edits) {
        fill();
        QWidget* input = field(name);
        auto* line = qobject_cast<QLineEdit*>(input);
        // Here input is the widget that gets the keys and line is the one that shows the text.
        // They are the same for a plain line edit; a combo box takes the keys itself, and a path
        // field has its line edit inside.
        if (auto* box = qobject_cast<QComboBox*>(input))
            line = box->lineEdit();
        else if (!line)
            input = line = input->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr) << name;
        typeOver(input, typed);
        // Pressed before the edit ends, so even "1,5", which would be refused on Return, leaves no
        // mark behind.
        QTest::keyClick(input, Qt::Key_Escape);
        EXPECT_EQ(line->text().toStdString(), stored) << name << " " << typed;
        EXPECT_FALSE(line->property("HasInputError").toBool()) << name << " " << typed;

        // A later visit that only confirms or leaves the field.
        QTest::keyClick(input, Qt::Key_End);
        QTest::keyClick(input, Qt::Key_Return);
        // Losing the focus also ends an edit, so text that was merely hidden by Escape would be
        // sent here.
        input->clearFocus();
        EXPECT_THAT(takeEvents(), ElementsAre()) << name << " " << typed;
        EXPECT_EQ(line->text().toStdString(), stored) << name << " " << typed;
    }

    // What was confirmed stays; Escape takes back only the edit under way.
    fill();
    // Confirming moves the text that Escape returns to: it is now "Core", no longer the
    // "Substrate" of the configuration.
    enter(field("Label"), "Core");
    EXPECT_EQ(reported<PropertyString>("Shape/Label").getValue(), "Core");
    typeOver(field("Label"), "Shell");
    QTest::keyClick(field("Label"), Qt::Key_Escape);
    field("Label")->clearFocus();
    EXPECT_THAT(takeEvents(), ElementsAre());
    EXPECT_EQ(shown("Label").toString(), "Core");
}

// A field for several objects with differing values shows "...". Entered text has to replace that
// placeholder as a whole, wherever the cursor stands, and a value equal to the stored one still
// counts as a change.
TEST_F(PropertyGridUse, WhatIsEnteredReplacesMultipleValues)
{
    shape->addProperty<PropertyDouble>("Width", 1.0, PropertyBase::AllowCustomValues | PropertyBase::HasMultipleValues);
    shape->addProperty<PropertyString>("Label", "First", PropertyBase::HasMultipleValues);
    const std::tuple<int, int, const char*, double> pastes[] = {
        {0, 3, "2.5", 2.5}, {0, 3, ".5", 0.5}, {3, 0, ".5", 0.5}, {0, 0, "7", 7.0}, {1, 0, "7", 7.0}};
    for (const auto& [start, length, text, value] : pastes) {
        fill();
        auto* line = qobject_cast<QLineEdit*>(field("Width"));
        EXPECT_EQ(line->text(), "...");
        // Places the cursor and selects length characters from there. {0, 3} selects all of "...",
        // {3, 0} only puts the cursor behind it; a plain insert of ".5" there would give "....5"
        // instead of 0.5.
        line->setCursorPosition(start);
        line->cursorForward(true, length);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        EXPECT_THAT(takeEvents(), ElementsAre()) << "not before the edit ends";
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_EQ(reported<PropertyDouble>("Shape/Width").getValue(), value) << text;
        // Once one value is entered for all, the report must no longer claim that they differ.
        EXPECT_FALSE(lastChange->getPropertyFlags().has(PropertyBase::HasMultipleValues));
    }

    // Typing the placeholder itself is not a new value.
    enter(field("Label"), "...");
    EXPECT_THAT(takeEvents(), ElementsAre());
    enter(field("Label"), "First");
    EXPECT_EQ(reported<PropertyString>("Shape/Label").getValue(), "First") << "the other objects are to get it too";
}

TEST_F(PropertyGridUse, SpinBoxesIgnoreTheLocaleAndValuesSetByTheProgramAreSilent)
{
    shape->addProperty<PropertyDouble>("Width", 1.0);
    // German writes a decimal comma. The default is in force only while the grid is filled, and is
    // put back at once so that the rest of the run keeps the C locale.
    QLocale::setDefault(QLocale::German);
    fill();
    QLocale::setDefault(QLocale::c());

    // Changes the value through the input's own interface; the Return after it must not pass this
    // off as a user's edit.
    dynamic_cast<PropertyInputDouble&>(*row("Width")->getInput()).setValue(4.0);
    QTest::keyClick(field("Width"), Qt::Key_Return);
    EXPECT_THAT(takeEvents(), ElementsAre());
    enter(field("Width"), "1.25");
    EXPECT_EQ(reported<PropertyDouble>("Shape/Width").getValue(), 1.25);

    // A spin box that dropped the comma would read "1,5" as 15.
    auto& spin = dynamic_cast<DoubleSpinBox&>(*field("Width"));
    enter(&spin, "1,5");
    EXPECT_THAT(takeEvents(), ElementsAre());
    EXPECT_EQ(spin.getInputErrorText(), R"("1,5" for "Width" uses a decimal comma; write 1.5)");
    EXPECT_TRUE(spin.property("HasInputError").toBool());
    // Leaving the field must not turn the refused text into a value: the spin box keeps 1.25, the
    // last number it accepted.
    field("Width")->clearFocus();
    QApplication::processEvents();
    EXPECT_THAT(takeEvents(), ElementsAre());
    EXPECT_EQ(spin.value(), 1.25);
    enter(&spin, "1.5");
    EXPECT_EQ(reported<PropertyDouble>("Shape/Width").getValue(), 1.5);
    EXPECT_FALSE(spin.property("HasInputError").toBool());
}

// A refused text must stay visible with its reason, whichever way the user leaves the field, while
// the input's value stays at the stored 2.5.
TEST_F(PropertyGridUse, ARefusedTextStaysInItsSpinBoxWhenTheFocusLeavesItAnyWay)
{
    shape->addProperty<PropertyDouble>("Width", 2.5, 0.0, 10.0);
    shape->addProperty<PropertyInt>("Layers", 3, 1, 10);
    fill();
    auto& width = dynamic_cast<DoubleSpinBox&>(*field("Width"));
    // The entries hold references to width and rely on the grid not being refilled during the
    // loop.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Tab", [&] { QTest::keyClick(&width, Qt::Key_Tab); }},
        {"Shift+Tab", [&] { QTest::keyClick(&width, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on another field", [&] { QTest::mouseClick(field("Layers"), Qt::LeftButton); }},
    };
    for (const auto& [way, leave] : ways) {
        typeOver(&width, "12");
        leave();
        EXPECT_FALSE(width.hasFocus()) << way;
        EXPECT_THAT(takeEvents(), ElementsAre()) << way;
        EXPECT_EQ(width.text(), "12") << way;
        EXPECT_TRUE(width.property("HasInputError").toBool()) << way;
        // The grid passes on the reason of the field in error, so it can be read without knowing
        // which row is at fault.
        EXPECT_EQ(grid.getInputErrorText(), R"("12" for "Width" lies outside the range 0 to 10)") << way;
        EXPECT_EQ(shown("Width"), 2.5) << way;
    }
    // A valid entry clears both the mark on the field and the text at the grid.
    typeOver(&width, "7.5");
    QTest::keyClick(&width, Qt::Key_Tab);
    EXPECT_EQ(reported<PropertyDouble>("Shape/Width").getValue(), 7.5);
    EXPECT_FALSE(width.property("HasInputError").toBool());
    EXPECT_EQ(grid.getInputErrorText(), "");
}

TEST_F(PropertyGridUse, ReadOnlyPropertiesCannotBeEdited)
{
    addEveryKind();
    // The flag is set before filling, so that the inputs are created as read-only.
    for (Property* property : config.getAllProperties())
        property->setPropertyFlag(PropertyBase::IsReadOnly);
    fill();
    // "5" differs from the value of each of these rows, so an edit that got through would show up
    // as a report.
    for (const char* name : {"Width", "Depth", "Layers", "Label"})
        enter(field(name), "5");
    enter(field("Source")->findChild<QLineEdit*>(), "5");
    EXPECT_THAT(takeEvents(), ElementsAre());
    // These inputs are disabled as a whole, while in the composite ones below it is the button
    // that must be disabled.
    for (const char* name : {"Visible", "Material", "Unit"})
        EXPECT_FALSE(field(name)->isEnabled()) << name;
    for (const char* name : {"Source", "Color", "Fill"})
        EXPECT_FALSE(field(name)->findChild<QPushButton*>()->isEnabled()) << name;
    screenshot(*grid.getQWidget(), "property-grid-read-only");
}

// Edits of grouped properties are only previewed until Apply sends them or Cancel restores the
// last applied values. An edit of an ungrouped property sends the waiting ones along with itself.
TEST_F(PropertyGridUse, GroupedChangesAreAppliedTogetherOrUndone)
{
    shape->addProperty<PropertyInt>("Y", 1, PropertyBase::GroupChanges);
    shape->addProperty<PropertyInt>("X", 1, PropertyBase::GroupChanges);
    shape->addProperty<PropertyInt>("Plain", 1);
    fill();
    const QPushButton* apply = findButton(*grid.getQWidget(), "Apply");
    EXPECT_FALSE(apply->isVisible());

    enter(field("Y"), "2");
    enter(field("Y"), "3");
    EXPECT_TRUE(apply->isVisible());
    press(*grid.getQWidget(), "Apply");
    // Two edits of Y give two previews but a single change, followed by the notice that nothing is
    // pending.
    EXPECT_THAT(takeEvents(), ElementsAre("preview Shape/Y", "preview Shape/Y", "changed Shape/Y", "cleared"));

    enter(field("Y"), "4");
    enter(field("X"), "4");
    press(*grid.getQWidget(), "Cancel");
    EXPECT_THAT(takeEvents(), ElementsAre("preview Shape/Y", "preview Shape/X", "cleared"));
    // Cancel goes back to what was applied last: Y returns to 3 and not to the 1 it was filled
    // with, while X was never applied and returns to 1.
    EXPECT_EQ(std::pair(shown("X").toInt(), shown("Y").toInt()), std::pair(1, 3));
    EXPECT_FALSE(apply->isVisible());

    enter(field("Y"), "5");
    enter(field("X"), "5");
    // Drops the two previews, so the next check sees only what the ungrouped edit sets off.
    takeEvents();
    enter(field("Plain"), "5");
    // One report carries all three. X precedes Y although Y was both added and edited first, and
    // the ungrouped property comes last.
    EXPECT_THAT(takeEvents(), ElementsAre("changed Shape/X Shape/Y Shape/Plain", "cleared"));
}

// A receiver may rebuild the grid from within its signal, which replaces the rows that the report
// came from. The list of changes must stay readable for the receivers called after it.
TEST_F(PropertyGridUse, MayBeRefilledInsideItsSignalsAndUnderAnOpenDialog)
{
    addEveryKind();
    shape->addProperty<PropertyInt>("X", 1, PropertyBase::GroupChanges);
    fill();
    std::vector<std::string> seenAfterRefill;
    // Connected before the next slot, and Qt calls slots in the order of connection, so the refill
    // has already happened when that one reads the changes.
    QObject::connect(&grid, &PropertyGrid::propertiesChanged, [this] { grid.setupGridFromConfig(config); });
    QObject::connect(&grid, &PropertyGrid::propertiesChanged, [&](const std::list<const Property*>& changes) {
        for (const Property* change : changes)
            seenAfterRefill.push_back(change->getPropertyPath());
    });
    // X is grouped and waits; the edit of Layers then brings out both.
    enter(field("X"), "2");
    enter(field("Layers"), "9");
    EXPECT_THAT(seenAfterRefill, ElementsAre("Shape/X", "Shape/Size/Layers"));
    // The refill discards the typed 9 and shows the configured 3 again.
    EXPECT_EQ(shown("Layers"), 3);

    takeEvents();
    // Refills while the dialog opened from the Fill row is still up. That row is gone when the
    // dialog ends, and nothing may be reported for it.
    whenModal([this](QWidget&) { grid.setupGridFromConfig(config); });
    QTest::mouseClick(field("Fill")->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_THAT(takeEvents(), ElementsAre());
}

TEST_F(PropertyGridUse, FindsFocusesHidesAndFoldsRows)
{
    addEveryKind();
    shape->addProperty<PropertyInt>("Secret", 1, PropertyBase::IsHidden);
    shape->addChildGroup("Empty");
    fill();
    // A hidden property still gets a row, so it can be found although it is not displayed.
    EXPECT_TRUE(row("Secret")->isHidden());
    // Size is the only child group: "Empty" has no properties and gets no row.
    EXPECT_EQ(grid.findGroup("Shape")->childGroups().size(), 1u);
    // This lookup covers root groups only, and findItem below does not descend into child groups
    // either. Width is reached from Shape only with the recursive search.
    EXPECT_FALSE(grid.findGroup("Size"));
    EXPECT_FALSE(grid.findItem("Shape", "Width"));
    EXPECT_EQ(grid.findGroup("Shape")->findChildProperty("Width", true), row("Width"));

    test::LogCapture log;
    // The list gives the way through nested groups. The form with a single group name does not
    // find Depth, which lies in Size, and logs that instead.
    grid.focusProperty(std::list<std::string>{"Shape", "Size"}, "Depth");
    EXPECT_TRUE(field("Depth")->hasFocus());
    grid.focusProperty("Shape", "Depth");
    EXPECT_TRUE(log.contains("Property not found"));

    PropertyGridGroup* look = grid.findGroup("Look");
    QTest::mouseClick(grid.getTreeWidget()->itemWidget(look, 0), Qt::LeftButton);
    EXPECT_FALSE(look->isExpanded());
}

TEST_F(PropertyGridUse, TheNameColumnFitsItsNamesAndTellsTheWholeNameWhereItMustCut)
{
    const std::string longName = "Steps on bounding sphere circumference";
    shape->addProperty<PropertyInt>(longName, 16);
    shape->addProperty<PropertyInt>("Short", 1);
    fill();
    const TreeWidget* tree = grid.getTreeWidget();
    const auto* title = tree->itemWidget(row(longName), 0)->findChild<QLabel*>("PropertyGridItemTitleLabel");
    ASSERT_TRUE(title);
    // The tool tip holds the name in any case, not only once the column cuts it.
    EXPECT_EQ(title->toolTip().toStdString(), longName);
    // The whole name is visible and the value keeps a third of the width.
    EXPECT_GE(tree->columnWidth(0), title->sizeHint().width());
    EXPECT_LE(tree->columnWidth(0), tree->viewport()->width() * 2 / 3);

    // In a narrow grid the column stops short of the values; the tool tip still holds the name.
    const std::string endless(200, 'W');
    shape->addProperty<PropertyInt>(endless, 2);
    fill();
    // The 200 wide letters need far more room than there is, so the column stops between half and
    // two thirds of the width.
    EXPECT_LE(tree->columnWidth(0), tree->viewport()->width() * 2 / 3);
    EXPECT_GT(tree->columnWidth(0), tree->viewport()->width() / 2);
    EXPECT_EQ(
        tree->itemWidget(row(endless), 0)->findChild<QLabel*>("PropertyGridItemTitleLabel")->toolTip().toStdString(),
        endless);
}

TEST_F(PropertyGridUse, FollowsTheStyle)
{
    addEveryKind();
    // Puts a read-only row into the pictures; the grouped Width with its unconfirmed edit adds the
    // state of a pending change.
    config.findPropertyByPath("Shape/Label")->setPropertyFlag(PropertyBase::IsReadOnly);
    config.findPropertyByPath("Shape/Size/Width")->setPropertyFlag(PropertyBase::GroupChanges);
    fill();
    enter(field("Width"), "3");
    const TreeWidget* tree = grid.getTreeWidget();
    for (const QString style : {"Dark", "Bright"}) {
        useStyle(style.toStdString());
        const QImage image = screenshot(*grid.getQWidget(), "property-grid-" + style);
        // A point in the title row of Look, ten pixels before the end of the name column, where
        // the background is expected and not the text. It is in viewport coordinates and has to be
        // mapped to the grid, which is what the picture shows.
        const QPoint besideTitle(tree->columnWidth(0) - 10, tree->visualItemRect(grid.findGroup("Look")).center().y());
        EXPECT_EQ(image.pixelColor(tree->viewport()->mapTo(grid.getQWidget(), besideTitle)),
                  currentBrush(ColorStyleValueEntry::TitleBackground).color());
    }
}

// Uses an input without a grid around it, created by the factory from the property's kind.
TEST_F(PropertyGridUse, AnInputWritesItsValueAndRefusesOtherKinds)
{
    PropertyInt count("Count", 4);
    count.setPropertyTip("How many");
    const std::unique_ptr<PropertyInput> input = PropertyInputFactory::createInput(&count, nullptr);
    // The value follows the tip after an empty line, so it can be read in the tool tip too.
    EXPECT_EQ(input->getQWidget()->toolTip(), "How many\n\n4");
    rapidjson::Document document(rapidjson::kObjectType);
    input->addPropertyInputValueToJson(document, "Value", document.GetAllocator());
    EXPECT_TRUE(document["Value"].IsInt() && document["Value"].GetInt() == 4);

    test::LogCapture log;
    const PropertyBool other(true);
    // A property of another kind is turned down with false and a log entry, and an unknown kind
    // name yields no input. The captured texts must appear in that order.
    EXPECT_FALSE(input->setupFromConfiguration(&other));
    EXPECT_FALSE(PropertyInputFactory::createInput("Matrix", nullptr));
    EXPECT_THAT(log.takeTexts(), ElementsAre("Property cast failed", "PropertyInput \"Matrix\" not registered"));
}

// The link fills the grid from the manager and writes edits back to it. For the protected Seed the
// typed 8 is dropped, and the grid itself shows 7 again.
TEST_F(PropertyGridUse, ALinkWritesEditsBackUnlessThePropertyIsProtected)
{
    WidgetPropertyManager manager;
    manager.addProperty("Mesh", std::make_unique<PropertyInt>("Order", 1));
    manager.addProperty("Mesh", std::make_unique<PropertyInt>("Seed", 7, PropertyBase::IsProtected));
    // The nested group checks that edits find their way back by path, here "Limits/Cells" within
    // "Mesh".
    manager.getData().at("Mesh")->addChildGroup("Limits")->addProperty<PropertyInt>("Cells", 10);
    PropertyManagerGridLink link(&manager);
    link.visualizeAtGrid(&grid);
    show(*grid.getQWidget());

    enter(field("Order"), "2");
    enter(field("Cells"), "20");
    enter(field("Seed"), "8");
    EXPECT_EQ(manager.getInt("Mesh", "Order"), 2);
    EXPECT_EQ(manager.getInt("Mesh", "Limits/Cells"), 20);
    EXPECT_EQ(manager.getInt("Mesh", "Seed"), 7);
    EXPECT_EQ(shown("Seed"), 7);

    // From here on the grid still accepts typing, but the manager keeps the 2 it received before.
    link.forgetPropertyGrid();
    enter(field("Order"), "3");
    EXPECT_EQ(manager.getInt("Mesh", "Order"), 2);
}

TEST_F(PropertyGridUse, AViewOwnsItsGrid)
{
    addEveryKind();
    auto view = std::make_unique<PropertyGridView>();
    // A QPointer becomes null when its object is destroyed, so the last check shows that deleting
    // the view deleted the grid as well.
    const QPointer<PropertyGrid> hosted = view->getPropertyGrid();
    hosted->setupGridFromConfig(config);
    EXPECT_EQ(hosted->getParentWidgetView(), view.get());
    view.reset();
    EXPECT_FALSE(hosted);
}

} // namespace bv
