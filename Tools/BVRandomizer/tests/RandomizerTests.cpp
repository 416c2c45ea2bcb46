/*
 * Drives the randomizer through its real widgets: the tests set options on the page, call the
 * slots directly and read the result fields or the logged output. Draws are random, so the checks
 * say which values may appear and not which one does. Settings carry state from one tool instance
 * to the next, which the restart test relies on.
 */
#include "BVRandomizer/Randomizer.h"
#include "BVRandomizer/RandomizerDialog.h"
#include "Support/Toolkit/ToolTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <set>

namespace {

using testing::HasSubstr;
using testing::Not;

class RandomizerTest : public bv::test::ToolTest {
protected:
    /// Checks only the options given: "abc", "ABC", "012", "Symbols:".
    static void choose(Randomizer& randomizer, std::initializer_list<int> options, const QString& symbols = {})
    {
        // Options left out are unchecked explicitly, because a fresh tool starts with all four
        // checked.
        for (int i = 0; i < 4; ++i) {
            randomizer.getTextOption(i)->setChecked(std::find(options.begin(), options.end(), i) != options.end());
        }
        randomizer.getSymbols()->setText(symbols);
    }

    static std::multiset<QString> poolOf(const Randomizer& randomizer)
    {
        // A multiset keeps duplicates, so a test can see how often a character stands in the pool.
        std::multiset<QString> pool;
        for (const QChar character : randomizer.createTextPool()) {
            pool.insert(character);
        }
        return pool;
    }
};

TEST_F(RandomizerTest, TextsAreDrawnFromTheChosenPoolOnly)
{
    Randomizer& randomizer = start<Randomizer>();
    EXPECT_EQ(randomizer.getSymbols()->text().size(), 32);
    EXPECT_EQ(randomizer.getLength()->value(), 16);

    choose(randomizer, {3}, "aab");
    EXPECT_EQ(randomizer.createTextPool(), "ab");
    choose(randomizer, {0, 3}, "a");
    // One a comes from the symbols and one from the letters, so the pool holds 26 + 1 = 27
    // characters.
    EXPECT_EQ(poolOf(randomizer).count("a"), 2u);
    EXPECT_EQ(poolOf(randomizer).size(), 27u);

    choose(randomizer, {2});
    randomizer.getLength()->setValue(1024);
    randomizer.slotRunText();
    const QString digits = randomizer.getTextResult()->text();
    EXPECT_EQ(digits.size(), 1024);
    EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }));

    // Symbols outside ASCII are drawn whole.
    choose(randomizer, {3}, "äπ€");
    randomizer.getLength()->setValue(50);
    randomizer.slotRunText();
    const QString drawn = randomizer.getTextResult()->text();
    // Each of these symbols is one UTF-16 unit, so size() equals the number of characters drawn.
    EXPECT_EQ(drawn.size(), 50);
    EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](QChar c) { return QString("äπ€").contains(c); }));

    choose(randomizer, {3}, "");
    // With an empty pool the slot returns before it touches the result, so the former text stays.
    randomizer.slotRunText();
    EXPECT_EQ(randomizer.getTextResult()->text(), drawn);
    EXPECT_THAT(output(), HasSubstr("Please select at least one option for the text randomizer"));

    for (QRadioButton* form :
         {randomizer.getBooleanForm(0), randomizer.getBooleanForm(1), randomizer.getBooleanForm(2)}) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity has to go
        // first.
        form->setAutoExclusive(false);
        form->setChecked(false);
    }
    randomizer.slotRunBool();
    EXPECT_THAT(output(), HasSubstr("No boolean type selected"));
    randomizer.getBooleanForm(2)->setChecked(true);
    randomizer.slotRunBool();
    EXPECT_THAT((std::set<QString>{"Yes", "No"}), testing::Contains(randomizer.getBooleanResult()->text()));
}

TEST_F(RandomizerTest, ListsSurviveARestartInNameOrder)
{
    Randomizer& randomizer = start<Randomizer>();
    // Nothing is stored yet, and the JSON parser reports this for the empty bytes.
    EXPECT_THAT(output(), HasSubstr("illegal value"));
    randomizer.slotRunList();
    EXPECT_THAT(output(), HasSubstr("Please add a list"));
    randomizer.addList("alpha", "\n\n");
    randomizer.addList("Zeta", "x\n\ny\n");
    randomizer.getListTabs()->setCurrentIndex(0);
    randomizer.slotRunList();
    EXPECT_THAT(output(), HasSubstr("Please add at least one entry to the list \"alpha\""));
    randomizer.getListTabs()->setCurrentIndex(1);
    for (int i = 0; i < 20; ++i) {
        randomizer.slotRunList();
        EXPECT_THAT((std::set<QString>{"x", "y"}), testing::Contains(randomizer.getListResult()->text()));
    }
    randomizer.getLength()->setValue(7);
    randomizer.getTextOption(1)->setChecked(false);

    Randomizer& next = restart<Randomizer>(&randomizer);
    ASSERT_EQ(next.getListTabs()->count(), 2);
    // Added second but first in the map, since an uppercase Z sorts before a lowercase a.
    EXPECT_EQ(next.getListTabs()->tabText(0), "Zeta");
    EXPECT_EQ(next.getLists().at("Zeta")->toPlainText(), "x\n\ny\n");
    EXPECT_EQ(next.getLength()->value(), 7);
    EXPECT_FALSE(next.getTextOption(1)->isChecked());

    settings()->setValue("Rand.LST", R"([{"Name":"a","Text":"1"},{"Text":"2"},{"Name":"c","Text":"3"}])");
    Randomizer& partial = restart<Randomizer>(nullptr);
    // The second element has no name, so restoring stops there and the third is never added.
    EXPECT_EQ(partial.getListTabs()->count(), 1);
    EXPECT_THAT(output(), HasSubstr("List name member missing"));
}

TEST_F(RandomizerTest, TheDialogRefusesBlankAndTakenNames)
{
    Randomizer& randomizer = start<Randomizer>();
    randomizer.addList("a");
    RandomizerDialog dialog(randomizer, nullptr);
    const std::pair<const char*, bool> names[] = {{" \t ", false}, {"a", false}, {" a", true}};
    for (const auto& [name, accepted] : names) {
        // Reset, so that the checks below see the outcome of this pass alone.
        dialog.setDialogResult(bv::Dialog::Cancel);
        dialog.show();
        dialog.getNameField()->setText(name);
        // The slot is private, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&dialog, "slotConfirm");
        EXPECT_EQ(dialog.dialogResult() == bv::Dialog::Confirm, accepted) << name;
        EXPECT_EQ(dialog.isVisible(), !accepted) << name;
    }
}

} // namespace
