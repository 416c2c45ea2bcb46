#pragma once

#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Export.h"

#include <QVariant>
#include <Qt>

class QAction;
class QMenu;

namespace bv {

/// A button that offers a short list in a menu, and shows the chosen item or else a placeholder in italics.
class BV_WIDGETS_EXPORT ComboButton : public PushButton {
    Q_OBJECT

public:
    explicit ComboButton(QWidget* parent = nullptr) : ComboButton(QString(), QStringList(), parent) {}

    /// The text is also the only item.
    explicit ComboButton(const QString& text, QWidget* parent = nullptr) : ComboButton(text, QStringList{text}, parent)
    {}
    ComboButton(const QString& text, const QStringList& items, QWidget* parent = nullptr);

    /// Changing the items leaves the current text and data as they are.
    void addItem(const QString& text, const QVariant& data = {});
    void setItems(const QStringList& items);
    void clear();

    /// Signals even when the item is current already.
    void setCurrentIndex(int index);

    /// -1 when no item has the text.
    int getFirstMatchingIndex(const QString& text, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;

    const QString& getText() const { return m_text; }
    void setText(const QString& text);
    const QString& getPlaceholderText() const { return m_placeholderText; }
    void setPlaceholderText(const QString& text);
    const QFont& getFont() const { return m_font; }
    void setFont(const QFont& font);
    const QFont& getPlaceholderFont() const { return m_placeholderFont; }
    void setPlaceholderFont(const QFont& font);
    const QVariant& getCurrentUserData() const { return m_currentUserData; }
    void setCurrentUserData(const QVariant& data) { m_currentUserData = data; }

Q_SIGNALS:
    void selectedItemChanged();

public Q_SLOTS:
    void updateDisplayText();

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void slotActionTriggered(QAction* action);

private:
    void choose(const QAction& item);

    QMenu* m_menu;
    QVariant m_currentUserData;
    QString m_placeholderText;
    QString m_text;
    QFont m_placeholderFont;
    QFont m_font;
};

} // namespace bv
