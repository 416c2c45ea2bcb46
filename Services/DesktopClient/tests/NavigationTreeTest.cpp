/*
 * Checks two parts of the navigation tree without a client window: the editor that renames items,
 * and the manager that keeps a separate result for each nested handling of a selection.
 */
#include "BVCore/Guards/CounterRAII.h"
#include "DesktopClient/Navigation/NavigationSelectionManager.h"
#include "Support/Widgets/WidgetTest.h"

#include <QLineEdit>
#include <QStandardItemModel>

using NavigationTree = bv::test::WidgetTest;

TEST_F(NavigationTree, RenamingRefusesTheSeparatorOfPaths)
{
    QWidget parent;
    QStandardItemModel model(1, 1);
    bv::NavigationItemDelegate delegate;
    // The parent widget owns the editor and deletes it, so the test does not.
    auto* editor = qobject_cast<QLineEdit*>(delegate.createEditor(&parent, {}, model.index(0, 0)));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->validator(), nullptr);

    const std::pair<QString, QValidator::State> cases[] = {
        {"Body 1", QValidator::Acceptable}, {"", QValidator::Acceptable}, {"Parts/Body", QValidator::Invalid}};
    for (const auto& [text, state] : cases) {
        // validate takes its text by reference and may change it, so each case works on a copy.
        QString input = text;
        int position = 0;
        EXPECT_EQ(editor->validator()->validate(input, position), state) << text.toStdString();
    }
}

TEST_F(NavigationTree, NestedSelectionHandlingsKeepTheirOwnResults)
{
    bv::NavigationSelectionManager manager;
    EXPECT_EQ(manager.getSelectionOrigin(), bv::SelectionOrigin::Custom);
    // One state lies on the stack from the start, so a result can be read outside any handling.
    EXPECT_EQ(manager.getStateStack().size(), 1u);
    {
        bv::CounterRAII nesting(manager.nestingCounter());
        // Pushes an empty result for this scope and removes it at the end, so the counter and the
        // stack grow and shrink together.
        bv::LocalStateStack<bv::SelectionHandlingResult> outer(manager.getStateStack(), {});
        manager.getCurrentResult().set(bv::SelectionHandlingEvent::NewViewRequested);
        {
            bv::CounterRAII inner(manager.nestingCounter());
            bv::LocalStateStack<bv::SelectionHandlingResult> nested(manager.getStateStack(), {});
            EXPECT_EQ(manager.getNestingCount(), 2);
            // The event set by the outer handling must not show here; the inner one starts with
            // nothing.
            EXPECT_TRUE(manager.getCurrentResult().isEmpty());
        }
        // Leaving the inner scope uncovers the outer result, still with its event.
        EXPECT_TRUE(manager.getCurrentResult().has(bv::SelectionHandlingEvent::NewViewRequested));
    }
    EXPECT_EQ(manager.getNestingCount(), 0);
    EXPECT_EQ(manager.getStateStack().size(), 1u);
}
