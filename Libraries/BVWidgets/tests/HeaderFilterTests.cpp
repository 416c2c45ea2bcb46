/*
 * Drives the filter popup of a table header with simulated clicks and keys and checks the filter
 * state and sort request that come out. The header subclass gives each section the same title,
 * features and three options, so no data model has to supply them. Steps are registered before the
 * click that opens the popup, because the popup is modal and the checks after the click expect it
 * to be closed again.
 */
#include "BVWidgets/Headers/HeaderBase.h"
#include "Support/Widgets/WidgetTest.h"

#include <QtWidgets>

namespace bv {

class HeaderFilters : public test::WidgetTest {
protected:
    struct Header : HeaderBase {
        Header() : HeaderBase(Qt::Horizontal) {}
        HeaderFilter::Features getFilterFeatures(int) const override
        {
            return HeaderFilter::Sort | HeaderFilter::Filter;
        }
        QString getFilterTitle(int) const override { return "Material"; }
        QStringList getFilterOptions(int) const override { return {"xaby", "Abc", "q"}; }
        void sortOrderChangeRequest(int section, Qt::SortOrder order) override { sorted = {section, order}; }
        std::pair<int, Qt::SortOrder> sorted{-1, Qt::AscendingOrder};
    };

    HeaderFilters()
    {
        table.setHorizontalHeader(header);
        table.setVerticalHeader(new HeaderBase(Qt::Vertical));
        table.resize(400, 200);
        show(table);
    }

    void inPopup(std::function<void(QWidget&)> steps)
    {
        whenModal(std::move(steps));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->filterIconRect(1).center());
    }

    // Row 0 stands for all options and the options follow in the order given, so row 3 is "q". The
    // click lands near the left edge, because it is meant for the check mark.
    static void toggle(QWidget& popup, int row)
    {
        auto* list = popup.findChild<QListWidget*>();
        const QRect item = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, {item.left() + 10, item.center().y()});
    }

    static QPushButton* applyButton(QWidget& popup) { return popup.findChild<QPushButton*>(); }

    QTableWidget table{3, 2};
    Header* header = new Header;
};

TEST_F(HeaderFilters, SelectAllTakesOnlyWhatPassesTheTextAndNothingCannotBeApplied)
{
    QSignalSpy changes(header, &HeaderBase::filterChanged);
    inPopup([](QWidget& popup) {
        screenshot(popup, "header-filter");
        QTest::keyClicks(popup.focusWidget(), "AB");
        // "AB" matches "xaby" and "Abc" whatever the case. The first toggle clears everything, and
        // the second selects just these two and leaves out "q".
        toggle(popup, 0);
        EXPECT_FALSE(applyButton(popup)->isEnabled());
        toggle(popup, 0);
        QTest::mouseClick(applyButton(popup), Qt::LeftButton);
    });
    EXPECT_EQ(header->getFilterState().getActiveFilters(), (std::map<int, QStringList>{{1, {"xaby", "Abc"}}}));
    const QImage buttons = screenshot(*header, "header-buttons");
    EXPECT_NE(buttons.copy(header->filterIconRect(0)), buttons.copy(header->filterIconRect(1)));

    inPopup([](QWidget& popup) {
        // "q" was the one option left out, so checking it selects all options, which counts as no
        // filter.
        toggle(popup, 3);
        QTest::mouseClick(applyButton(popup), Qt::LeftButton);
    });
    EXPECT_FALSE(header->getFilterState().hasActiveFilter());
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(HeaderFilters, SortingActsAtOnceAndEscapeKeepsTheFilter)
{
    inPopup([this](QWidget& popup) {
        QTest::mouseClick(popup.findChildren<QToolButton*>()[1], Qt::LeftButton);
        EXPECT_TRUE(popup.isVisible());
        toggle(popup, 1);
        // The sort request has already gone out by now, while the toggled row is dropped with the
        // popup.
        QTest::keyClick(&popup, Qt::Key_Escape);
    });
    EXPECT_EQ(header->sorted, std::pair(1, Qt::DescendingOrder));
    EXPECT_FALSE(header->getFilterState().hasActiveFilter());
}

} // namespace bv
