/*
 * Covers the tree widgets: merging item descriptions, filtering, showing JSON, renaming by mouse
 * or key, and following a typed directory path. Several tests walk down the rows on view and join
 * their texts, so one string shows which items are there, in which order and how far they are
 * expanded. The renaming test runs on real time, because a slow second click differs from a double
 * click only by the pause before it.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVGui/Navigation/NavigationTreeItemCfg.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/JsonTree/JsonTreeWidget.h"
#include "BVWidgets/Trees/DirectoryBrowser.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetFilter.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"
#include "BVWidgets/Trees/TreeWidgetItemInfo.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <Qt>
#include <algorithm>

namespace bv::test {

using Trees = WidgetTest;

TEST_F(Trees, DescriptionsMergeAndPathsFindThem)
{
    TreeWidgetItemInfo first("A");
    // addChildItem returns the child it added, so chained calls go one level deeper each time.
    first.addChildItem("B").addChildItem("C", {}, NavigationTreeItemCfg::ItemMayBeAdded);
    TreeWidgetItemInfo second("A");
    second.addChildItem("D");
    second.addChildItem("B").addChildItem("E");
    TreeWidget tree;
    auto* top = static_cast<TreeWidgetItem*>(tree.addItem(first));
    // A description whose top text exists already is merged into that item. A ends up with B and
    // D, and B with C and E.
    EXPECT_EQ(tree.addItem(second), top);
    EXPECT_EQ(top->childCount(), 2);
    // Leading, doubled and trailing slashes in a path make no difference, but the empty path names
    // no item, and a level must not be left out, as in "A/C".
    EXPECT_TRUE(tree.itemExists("/A//B/E/") && top->hasChild("B/C") && tree.itemTextExists("D"));
    EXPECT_FALSE(tree.itemExists("") || tree.itemExists("A/C"));

    auto* leaf = static_cast<TreeWidgetItem*>(tree.findItem("A/B/C"));
    EXPECT_EQ(tree.getItemPath(leaf, '.'), "A.B.C");
    EXPECT_TRUE(leaf->isChildOf(top) && top->hasChild(leaf) && !top->hasDirectChild(leaf));

    TreeWidget other;
    // The full description of the leaf leads from the top item down to it with its flags, but
    // without siblings such as E.
    other.addItem(leaf->getFullInfo());
    EXPECT_FALSE(other.itemTextExists("E"));
    EXPECT_EQ(static_cast<TreeWidgetItem*>(other.findItem("A/B/C"))->getNavigationItemFlags(),
              leaf->getNavigationItemFlags());
}

TEST_F(Trees, TheFilterKeepsMatchesTheirAncestorsAndExemptItems)
{
    TreeWidgetItemInfo root("Root");
    root.addChildItem("Path").addChildItem("xABy").addChildItem("Below");
    root.addChildItem("Other");
    root.addChildItem("Exempt", {}, TreeWidgetFilter::exemptFlag);
    TreeWidgetFilter filter;
    TreeWidget& tree = *filter.getTreeWidget();
    tree.addItem(root);
    const auto shown = [&] {
        QStringList texts;
        // itemBelow follows the rows on view, so children of a collapsed item are left out. That
        // is why Below is missing even once the filter is empty.
        for (auto* item = tree.topLevelItem(0); item; item = tree.itemBelow(item))
            texts.append(item->text(0));
        return texts.join(' ');
    };
    show(*filter.getQWidget());

    QSignalSpy changes(&filter, &TreeWidgetFilter::filterChanged);
    // "ab" matches xABy regardless of case; its ancestors stay and so does the exempt item, while
    // its child Below and the item Other go. Three keys give two signals, as Return does not alter
    // the text.
    QTest::keyClicks(filter.getFilterLineEdit(), "ab\r");
    EXPECT_EQ(shown(), "Root Path xABy Exempt");
    EXPECT_EQ(changes.size(), 2);

    // From here on a new text waits for Return, so clearing the field at first changes nothing on
    // view.
    filter.setBVWidgetFlag(WidgetFlag::ApplyFilterOnTextChange, false);
    filter.getFilterLineEdit()->clear();
    EXPECT_EQ(shown(), "Root Path xABy Exempt");
    QTest::keyClick(filter.getFilterLineEdit(), Qt::Key_Return);
    EXPECT_EQ(shown(), "Root Path xABy Other Exempt");
}

TEST_F(Trees, JsonReadsLikeItsTextAndIsFilteredLiterally)
{
    JsonDocument document;
    // The numbers sit around the limits of the types: 4294967296 is 2 to the power of 32, one more
    // than 32 bits hold, and its negative is too small for an Int. The last one needs 17 digits to
    // be told from 0.3.
    ASSERT_TRUE(document.fromJson(
        R"({"n":[3,-1,4294967296,-4294967296,1.5,0.30000000000000004],"s":"a.c","t":"abc","o":{"z":null}})"));
    JsonTreeWidget tree;
    tree.setFromJsonDocument(document);
    show(tree);
    const auto shown = [&] {
        QStringList rows;
        // The walk follows expanded rows, so what it returns depends on the state of the tree as
        // well as on the document.
        for (QModelIndex row = tree.model()->index(0, 0); row.isValid(); row = tree.indexBelow(row)) {
            const auto text = [&](int column) { return row.siblingAtColumn(column).data().toString(); };
            rows.append((text(0) + ' ' + text(1) + ' ' + text(2)).simplified());
        }
        return rows.join('|').toStdString();
    };
    // Opening and closing brackets are items of their own: six numbers, four keys in the outer
    // object, one in the inner, and three pairs of brackets make 17.
    EXPECT_EQ(tree.countItems(), 17u);

    tree.expand(tree.model()->index(0, 0, tree.model()->index(0, 0)));
    EXPECT_EQ(shown(),
              R"({|"n": Array|[|[0] 3 UInt|[1] -1 Int|[2] 4294967296 UInt64|[3] -4294967296 Int64|)"
              R"([4] 1.5 Double|[5] 0.30000000000000004 Double|]|"s": a.c String|"t": abc String|"o": Object|})");
    // Case is ignored but the dot is literal, so "abc" does not match.
    tree.filterItems("A.C");
    EXPECT_EQ(shown(), R"({|"s": a.c String)");
    tree.filterItems("\"o\"");
    EXPECT_EQ(shown(), R"({|"o": Object|{|"z": null Null|})");

    // Has to exist before the call whose message it is to catch. A bare number is refused, and the
    // tree is left empty instead of keeping the former document.
    LogCapture log;
    tree.setFromJsonDocument(JsonDocument::of(7));
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(log.contains("Document is neither object nor array"));
}

TEST_F(Trees, OnlyASlowSecondClickOnTheItemThatTheUserChoseRenamesIt)
{
    TreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // These triggers alone would let Qt start a rename on a click on an item that is already
    // selected, however it came to be so.
    tree.setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    for (const char* text : {"A", "B"}) {
        auto* item = new QTreeWidgetItem(&tree, {text});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    tree.resize(300, 200);
    show(tree);
    QTreeWidgetItem* const a = tree.topLevelItem(0);
    QTreeWidgetItem* const b = tree.topLevelItem(1);
    const auto click = [&](QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers, tree.visualItemRect(item).center());
        // Long enough for the next click not to be a double click, and for a rename to have begun.
        QTest::qWait(QApplication::doubleClickInterval() + 200);
    };
    const auto renaming = [&] {
        // Qt places cell editors inside the viewport and may delete a closed one a little later,
        // so visibility decides and not mere existence.
        const QList<QLineEdit*> editors = tree.viewport()->findChildren<QLineEdit*>();
        return std::ranges::any_of(editors, [](QLineEdit* editor) { return editor->isVisible(); });
    };
    const auto stopRenaming = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Gives the event loop time to close the editor before the next click.
        QTest::qWait(50);
    };

    click(a);
    EXPECT_FALSE(renaming()) << "the first click selects";
    click(a);
    EXPECT_TRUE(renaming()) << "a second, slow click renames";
    stopRenaming();

    // An item that the program selected, or the keyboard, is only chosen by the user's click on it.
    tree.setCurrentItem(b);
    // The item is selected already, but by the program, so this click counts as the first one and
    // the next as the second.
    click(b);
    EXPECT_FALSE(renaming());
    click(b);
    EXPECT_TRUE(renaming());
    stopRenaming();

    // A click on one of several selected items narrows the selection to it.
    click(a, Qt::ControlModifier);
    // b is still selected from the steps before, so the Ctrl click on a makes two.
    ASSERT_EQ(tree.selectedItems().size(), 2);
    click(a);
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>{a});
    EXPECT_FALSE(renaming());

    // F2 renames whatever is current.
    QTest::keyClick(tree.viewport(), Qt::Key_F2);
    // Shows that the click which narrowed the selection left a as the current item.
    EXPECT_TRUE(waitUntil(renaming));
}

TEST_F(Trees, TheDirectoryBrowserGoesAsFarAsThePathExists)
{
    const ScratchFolder folder("browser");
    const QString existing = QString::fromStdString(folder.getPath() / "a");
    ASSERT_TRUE(QDir().mkpath(existing));
    DirectoryBrowser browser;
    QSignalSpy paths(&browser, &DirectoryBrowser::currentPathChanged);
    // Typed with backslashes and two levels that do not exist; the browser must end up at the
    // deepest folder that does, written with forward slashes. replace() works in place, hence the
    // copy.
    QTest::keyClicks(browser.findChild<LineEdit*>(), QString(existing).replace('/', '\\') + "\\missing\\b\r");
    ASSERT_FALSE(paths.isEmpty());
    // Typing may change the path several times on the way, so the last signal is the one that
    // counts.
    EXPECT_EQ(paths.back().at(0), existing);
}

} // namespace bv::test
