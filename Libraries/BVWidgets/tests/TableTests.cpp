/*
 * Drives the table widget as a user would, with synthesized clicks and keys, and checks the result
 * through the rows on view, the item brushes, the config read back and the pixels of the header.
 * The fixture prepares a 3 by 3 config but leaves the table empty, so a test can still change the
 * config before it hands it over with setupFromConfig. Popups are served by steps registered
 * before the click that opens them. Tests that click or type show the table first, because key
 * events go to whichever widget has the focus.
 */
#include "BVCore/Color/Color.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVGui/Tables/TableHeaderItemCfg.h"
#include "BVGui/Tables/TableRange.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/Tables/TableHeader.h"
#include "BVWidgets/Tables/TableTextEdit.h"
#include "Support/Widgets/WidgetTest.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QToolButton>
#include <Qt>
#include <functional>
#include <vector>

namespace bv::test {

class Tables : public WidgetTest {
protected:
    using Rows = std::vector<TableCfg::Row>;

    Tables()
    {
        const Rows parts = {{"Coil", "Copper", "12"}, {"Yoke", "Iron", "12 kg"}, {"Bar", "Copper", "80 "}};
        // The first title comes with blanks and quotes around it; the popup test expects the
        // header to read just Part. Of the masses, "12 kg" is not a number while "80 " has a
        // trailing blank, a difference that the range test relies on.
        for (int column = 0; const char* title : {" \"Part\" ", "Material", "Mass"}) {
            config.setColumnHeaderText(column, title);
            for (int row = 0; row < 3; ++row)
                config.setCellText(row, column, parts[row][column]);
            ++column;
        }
        config.setColumnHeaderFilterBehavior(1, TableHeaderItemCfg::FilterBehavior::Text);
        config.setColumnSortingEnabled(true);
        table.resize(500, 300);
    }

    // The cast is unchecked, so it holds only while the table's horizontal header is a
    // TableHeader.
    TableHeader& header() { return *static_cast<TableHeader*>(table.horizontalHeader()); }

    // The steps are handed over before the click, because the click is what brings up the popup
    // they act on. The column needs a filter icon within the viewport, since the click goes to the
    // centre of that icon.
    void inFilterPopup(int column, std::function<void(QWidget&)> steps)
    {
        whenModal(std::move(steps));
        QTest::mouseClick(header().viewport(), Qt::LeftButton, {}, header().filterIconRect(column).center());
    }

    // Reads the first column from the top row down and skips hidden rows, so one list shows both
    // what a filter hides and how the rows are sorted. A row that is not hidden must have an item
    // in column 0.
    QStringList visibleParts() const
    {
        QStringList parts;
        for (int row = 0; row < table.rowCount(); ++row) {
            if (!table.isRowHidden(row))
                parts.append(table.item(row, 0)->text());
        }
        return parts;
    }

    // The target is looked up anew on each call, so a key reaches a cell editor that the previous
    // key has opened. Some widget must have the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    // The arguments are rows, then columns.
    TableCfg config{3, 3};
    Table table;
};

// Unticking Iron hides Yoke and leaves the content unchanged, whereas sorting by the first column
// reorders the rows and counts as a change. Yoke stays hidden through the sorting.
TEST_F(Tables, ThePopupHidesRowsAndSortsThem)
{
    table.setupFromConfig(config);
    show(table);
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), "Part");
    QSignalSpy filters(&table, &Table::columnFilterChanged);

    inFilterPopup(1, [](QWidget& popup) {
        auto* list = popup.findChild<QListWidget*>();
        const QRect iron = list->visualItemRect(list->findItems("Iron", Qt::MatchExactly).at(0));
        // The click lands ten pixels in from the left edge of the entry, to hit its check box
        // rather than its text.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, {iron.left() + 10, iron.center().y()});
        QTest::mouseClick(popup.findChild<QPushButton*>(), Qt::LeftButton);
    });
    EXPECT_EQ(visibleParts(), (QStringList{"Coil", "Bar"}));
    EXPECT_EQ(filters.size(), 1);
    EXPECT_FALSE(table.getContentChanged());

    inFilterPopup(0, [](QWidget& popup) { QTest::mouseClick(popup.findChild<QToolButton*>(), Qt::LeftButton); });
    EXPECT_EQ(visibleParts(), (QStringList{"Bar", "Coil"}));
    EXPECT_TRUE(table.getContentChanged());
}

// A filter is bound to its column, not to a fixed index: inserting at 1 moves Material from 1 to
// 2, removing column 0 moves it back to 1, and inserting at 0 moves it to 2 again.
TEST_F(Tables, HeadersAndFiltersStayWithTheirCellsThroughInsertingAndTyping)
{
    config.getColumnHeader(1)->addActiveFilter({"Material", "=", "Iron", "string", ""});
    table.setupFromConfig(config);
    show(table);
    EXPECT_EQ(visibleParts(), QStringList{"Yoke"});

    table.insertColumn(1);
    table.removeColumn(0);
    table.insertColumn(0);
    EXPECT_EQ(header().getFilterState().getActiveFilters(), (std::map<int, QStringList>{{2, {"Iron"}}}));

    QSignalSpy saves(&table, &Table::saveRequested);
    table.setCurrentCell(1, 1);
    type("n");
    // Typed apart from the first letter, because type() picks its target once per call: "n" goes
    // to the table and opens the editor, which then has the focus and takes "ew".
    type("ew");
    // Shift+Return puts a line break into the cell, hence "new\n" below, and Tab then leaves the
    // cell so that its text is in the table when the save is requested.
    press(Qt::Key_Return, Qt::ShiftModifier);
    press(Qt::Key_Tab);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves.size(), 1);
    EXPECT_TRUE(table.getContentChanged());

    const TableCfg saved = table.createConfig();
    EXPECT_EQ(saved.getRow(1), (TableCfg::Row{"", "new\n", "Iron", "12 kg"}));
    for (int column = 0; const char* title : {"", "", "Material", "Mass"})
        EXPECT_EQ(saved.getColumnHeader(column++)->getText(), title);
    // No row header was configured, and reading the table back must not invent one.
    EXPECT_EQ(saved.getRowHeader(0), nullptr);
}

TEST_F(Tables, AHeaderWiderThanItsCellsShowsItsWholeTitle)
{
    TableCfg narrow(2, 1);
    narrow.setColumnHeaderText(0, "Frequency [Hz]");
    narrow.setCellText(0, 0, "100");
    narrow.setCellText(1, 0, "200");
    table.setupFromConfig(narrow);
    show(table);
    QHeaderView& columns = *table.horizontalHeader();
    // The column is fitted some time after show() returns, so the width has to be waited for
    // before pixels are compared.
    ASSERT_TRUE(waitUntil([&] { return columns.sectionSize(0) >= columns.sectionSizeHint(0); }));

    // The section's ink reaches as far right as that of the title drawn alone, from the left of the label.
    const auto inkEnd = [](const QImage& image, int width, QRgb background) {
        // Stays -1 if no pixel is more than 60 grey levels darker than the background. As x only
        // grows, the last hit is the rightmost one; the threshold leaves out faint antialiasing.
        int end = -1;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < qGray(background) - 60)
                    end = x;
        return end;
    };
    // Two pixels are cut off at the top, bottom and right so that the section's borders do not
    // count as ink.
    const QImage section = columns.grab(QRect(0, 2, columns.sectionSize(0) - 2, columns.height() - 4)).toImage();
    const QRgb background = section.pixel(section.width() - 1, section.height() / 2);
    QRgb ink = background;
    // Finds the darkest pixel, which stands for the text colour, so the comparison title is drawn
    // with the same contrast as the header's own.
    for (int x = 0; x < section.width(); ++x)
        for (int y = 0; y < section.height(); ++y)
            ink = qGray(section.pixel(x, y)) < qGray(ink) ? section.pixel(x, y) : ink;
    QImage title(section.size(), QImage::Format_RGB32);
    title.fill(background);
    QPainter painter(&title);
    painter.setFont(columns.font());
    painter.setPen(QColor(ink));
    painter.drawText(title.rect(), Qt::AlignLeft | Qt::AlignVCenter, "Frequency [Hz]");
    painter.end();
    QStyleOptionHeader option;
    option.initFrom(&columns);
    option.rect = QRect(0, 0, columns.sectionSize(0), columns.height());
    // The title alone is drawn from x = 0, while the header starts it at the label rectangle of
    // the style, so this offset is added before the two ends are compared.
    const int labelLeft = columns.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &columns).left();
    EXPECT_GE(inkEnd(section, section.width(), background), labelLeft + inkEnd(title, title.width(), background));
}

TEST_F(Tables, AQtHeaderWithoutSortArrowsDrawsItsTitleInAllOfItsLabelsRoom)
{
    // Qt's own header, with a section just wide enough for the title in the room that the style gives a label.
    const QString text = "Frequency [Hz]";
    QTableWidget plain(1, 1);
    plain.setHorizontalHeaderLabels({text});
    QHeaderView& columns = *plain.horizontalHeader();
    columns.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Without this the header could refuse the narrow width set below.
    columns.setMinimumSectionSize(1);
    show(plain);
    QStyleOptionHeader option;
    option.initFrom(&columns);
    option.rect = QRect(0, 0, 400, columns.height());
    const QRect label = columns.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &columns);
    // The trial section of 400 pixels tells how much the style keeps for itself. If the label got
    // 392 of them and the text were 90 wide, the section would become 90 + 8 + 1 = 99 pixels.
    columns.resizeSection(0, columns.fontMetrics().horizontalAdvance(text) + 400 - label.width() + 1);

    // The ink of the title drawn alone, and that of the section, end at the same column from the label's left.
    const QImage section = columns.grab(QRect(0, 2, columns.sectionSize(0) - 2, columns.height() - 4)).toImage();
    // Taken from a corner, because here the title fills nearly the whole width and the right edge
    // may hold ink.
    const QRgb background = section.pixel(1, 1);
    const auto inkEnd = [background](const QImage& image) {
        int end = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < qGray(background) - 60)
                    end = x;
        return end;
    };
    QImage title(section.size(), QImage::Format_RGB32);
    title.fill(background);
    QPainter painter(&title);
    painter.setFont(columns.font());
    painter.setPen(Qt::black);
    painter.drawText(title.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.end();
    // One pixel of difference is allowed for rounding.
    EXPECT_GE(inkEnd(section), label.left() + inkEnd(title) - 1);
}

TEST_F(Tables, AFilterThatLosesItsColumnOrItsButtonHidesNothing)
{
    // A copy, so that config itself stays without a filter for the second half of the test.
    TableCfg filtered = config;
    filtered.getColumnHeader(1)->addActiveFilter({"Material", "=", "Iron", "string", ""});
    table.setupFromConfig(filtered);
    table.removeColumn(1);
    EXPECT_EQ(visibleParts().size(), 3);

    table.setupFromConfig(filtered);
    // A config without a filter does not clear the one in force; Yoke remains alone until the
    // column's filter behaviour becomes None.
    table.setupFromConfig(config);
    EXPECT_EQ(visibleParts(), QStringList{"Yoke"});
    config.setColumnHeaderFilterBehavior(1, TableHeaderItemCfg::FilterBehavior::None);
    table.setupFromConfig(config);
    EXPECT_EQ(visibleParts().size(), 3);
}

TEST_F(Tables, TheCellEditorMovesOnAndWrapsAround)
{
    table.setupFromConfig(config);
    show(table);
    table.editItem(table.item(0, 2));
    // Cells are given as column, then row, and each move starts where the previous one ended. From
    // the last column Tab goes to the start of the next row, whereas Ctrl with an arrow wraps
    // within its row or column, as from {0, 1} left to {2, 1}.
    const std::tuple<Qt::Key, Qt::KeyboardModifier, QPoint> moves[] = {
        {Qt::Key_Tab, Qt::NoModifier, {0, 1}},        {Qt::Key_Left, Qt::ControlModifier, {2, 1}},
        {Qt::Key_Right, Qt::ControlModifier, {0, 1}}, {Qt::Key_Return, Qt::NoModifier, {0, 2}},
        {Qt::Key_Down, Qt::ControlModifier, {0, 0}},  {Qt::Key_Up, Qt::ControlModifier, {0, 2}}};
    for (const auto& [key, modifier, cell] : moves) {
        press(key, modifier);
        const auto* editor = qobject_cast<TableTextEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << key;
        EXPECT_EQ(QPoint(editor->getModelIndex().column(), editor->getModelIndex().row()), cell) << key;
    }
    // The editor stands in the last row, where a plain Return does not wrap but closes it and
    // gives the focus back to the table.
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &table);
    EXPECT_FALSE(table.getContentChanged());
}

// The column's range comes first in the priority but takes just numbers from 0 to 100, so "12" and
// "80 " turn dark blue with white text. "12 kg" falls through to the faint table colour and keeps
// black text. Editing a cell chooses again: "1.5" is a number, "1,5" is not.
TEST_F(Tables, RangesColourNumbersByPriorityAndTheTextContrasts)
{
    config.addColoredRange({TableRange(TableRangeType::Table), Color(0, 0, 0, 30)});
    config.addColoredRange({TableRange(TableRangeType::Column, 2), Color(0, 0, 128), 0.0, 100.0});
    config.setRangePriority({TableRangeType::Column, TableRangeType::Table});
    table.setupFromConfig(config);

    for (const int row : {0, 2}) {
        EXPECT_EQ(table.item(row, 2)->background().color(), QColor(0, 0, 128));
        EXPECT_EQ(table.item(row, 2)->foreground().color(), Qt::white);
    }
    EXPECT_EQ(table.item(1, 2)->background().color(), QColor(0, 0, 0, 30));
    EXPECT_EQ(table.item(1, 2)->foreground().color(), Qt::black);

    table.item(1, 2)->setText("1.5");
    EXPECT_EQ(table.item(1, 2)->background().color(), QColor(0, 0, 128));
    table.item(1, 2)->setText("1,5");
    EXPECT_EQ(table.item(1, 2)->background().color(), QColor(0, 0, 0, 30));
}

TEST_F(Tables, ALargeTableIsFittedInStepsAndKeepsItsSizesWhileHidden)
{
    constexpr int last = 4999;
    TableCfg large(last + 1, 2);
    large.setCellText(0, 0, std::string(60, 'x'));
    large.setCellText(last, 0, "a\nb\nc\nd");
    table.setupFromConfig(large);
    const int plainHeight = table.rowHeight(last);

    // Hiding the table right after showing it must not lose the fitting; the last row, with its
    // four lines, still has to grow after the second show().
    table.show();
    table.hide();
    table.show();
    ASSERT_TRUE(waitUntil([&] { return table.rowHeight(last) > 2 * plainHeight; }));
    EXPECT_GT(table.columnWidth(0), 300);

    // Remembered before the row is hidden, since Qt reports a height of 0 for a hidden row.
    const int firstHeight = table.rowHeight(0);
    table.hideRow(0);
    table.setColumnWidth(0, 77);
    table.setRowHeight(1, 50);
    table.hide();
    // Sizes set while the table is hidden do not last: the 77 and 50 chosen while it was visible
    // come back with show().
    table.setColumnWidth(0, 200);
    table.setRowHeight(1, 30);
    table.show();
    ASSERT_TRUE(waitUntil([&] { return table.rowHeight(1) == 50; }));
    EXPECT_EQ(table.columnWidth(0), 77);
    table.showRow(0);
    EXPECT_EQ(table.rowHeight(0), firstHeight);
}

// By text the order would be "1 GB", "2", "9 KB". The hints 3 and 1 reverse it, and the item
// without a hint takes part with its text, 2.
TEST_F(Tables, ItemsSortByTheirHints)
{
    Table sizes(3, 1);
    sizes.addItem(0, 0, "1 GB", "3");
    sizes.addItem(1, 0, "2");
    sizes.addItem(2, 0, "9 KB", "1");
    sizes.sortItems(0);
    EXPECT_EQ(sizes.createConfig().getRows(), (Rows{{"9 KB"}, {"2"}, {"1 GB"}}));
}

} // namespace bv::test
