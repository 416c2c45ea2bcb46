#pragma once

#include "BVSystem/Types/Flags.h"
#include "BVWidgets/Export.h"

#include <QMenu>

class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

namespace bv {

class Label;
class LineEdit;
class PushButton;

/// The popup of a header section, in which the user sorts by it and chooses the values that stay visible.
class BV_WIDGETS_EXPORT HeaderFilter : public QMenu {
    Q_OBJECT

public:
    enum Feature : unsigned { NoFeatures = 0, Sort = 0x1, Filter = 0x2 };
    using Features = Flags<Feature, unsigned>;
    friend constexpr Features operator|(Feature left, Feature right) { return {left, right}; }

    HeaderFilter(int logicalIndex, Features features, QWidget* parent = nullptr);

    void setTitle(const QString& title);

    /// They start unchecked.
    void setOptions(const QStringList& options);

    /// For both, the empty list stands for all options.
    void updateCheckedState(const QStringList& values);
    QStringList saveCheckedState() const;

    /// Returns when the popup has closed.
    void showAt(const QPoint& globalPosition);

    /// Whether it was closed with "Apply".
    bool wasConfirmed() const { return m_wasConfirmed; }

    int getLogicalIndex() const { return m_logicalIndex; }
    Features getFilterFeatures() const { return m_features; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void sortOrderChanged(int logicalIndex, Qt::SortOrder sortOrder);

protected:
    bool isIncludedInTextFilter(const QListWidgetItem* item) const;

private Q_SLOTS:
    void slotConfirm();
    void slotTextChanged();
    void slotCheckedChanged(QListWidgetItem* item);

private:
    void addSortRow(QVBoxLayout* layout, const QString& icon, const QString& text, Qt::SortOrder order);
    void addFilterControls(QVBoxLayout* layout);
    QList<QListWidgetItem*> getOptionItems() const;
    void updateSelectAll();
    void updateApplyButton();

    int m_logicalIndex;
    Features m_features;
    bool m_wasConfirmed = false;
    Label* m_title;

    // Null without the feature Filter.
    LineEdit* m_textFilter = nullptr;
    QListWidget* m_list = nullptr;
    PushButton* m_apply = nullptr;
};

} // namespace bv
