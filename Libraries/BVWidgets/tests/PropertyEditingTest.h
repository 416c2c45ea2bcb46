/*
 * Gives widget tests the steps of a user: typing over a field, confirming it, pressing a button by
 * its text and choosing from a popup menu. Each helper sends key or mouse events, so a test goes
 * through the widgets' own handlers.
 */
#pragma once

#include "BVWidgets/Controls/ComboButton.h"
#include "Support/Widgets/WidgetTest.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>

namespace bv::test {

/// Operates inputs and dialogs with key and mouse events.
class PropertyEditingTest : public WidgetTest {
protected:
    /// Replaces the text without ending the edit.
    static void typeOver(QWidget* field, const QString& text)
    {
        field->setFocus();
        // Selecting everything first makes the first typed character replace the old text.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }

    static void enter(QWidget* field, const QString& text)
    {
        typeOver(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        // Lets work that the Return key queued run before the caller checks anything.
        QApplication::processEvents();
    }

    static QPushButton* findButton(const QWidget& parent, const QString& text)
    {
        for (QPushButton* button : parent.findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        throw std::runtime_error("No button " + text.toStdString());
    }

    static void press(const QWidget& parent, const QString& text)
    {
        QTest::mouseClick(findButton(parent, text), Qt::LeftButton);
    }

    void pick(QWidget* comboButton, int index)
    {
        // Registered before the click that opens the menu.
        whenModal([index](QWidget& popup) {
            auto& menu = dynamic_cast<QMenu&>(popup);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(menu.actions().at(index)).center());
        });
        QTest::mouseClick(comboButton, Qt::LeftButton);
        QApplication::processEvents();
    }
};

} // namespace bv::test
