#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Displays/RandomizerWheelItem.h"
#include "BVWidgets/Export.h"

#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>

class QPainter;
class QPropertyAnimation;

namespace bv {

/// A wheel of fortune that spins until the item which its owner has chosen lies under the pointer at the top.
class BV_WIDGETS_EXPORT RandomizerWheel : public QWidget, public WidgetBase {
    Q_OBJECT
    Q_PROPERTY(double rotationAngle READ getRotationAngle WRITE setRotationAngle)

public:
    explicit RandomizerWheel(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    void addItem(const QString& text, const QVariant& data = {});
    void addItem(std::unique_ptr<RandomizerWheelItem> item);
    void addItems(std::vector<std::unique_ptr<RandomizerWheelItem>> items);
    void addItems(const std::vector<std::pair<QString, QVariant>>& items);
    int getItemCount() const { return static_cast<int>(m_items.size()); }

    /// The item under the pointer, or -1 without items.
    int getCurrentIndex() const;

    /// In degrees, clockwise.
    double getRotationAngle() const { return m_rotationAngle; }
    void setRotationAngle(double angle);

    /// Ignores an index without an item.
    void spinToIndex(int index);

Q_SIGNALS:
    void spinFinished(bv::RandomizerWheelItem* selectedItem);
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void slotSpinFinished();

private:
    double getSegmentAngle() const { return 360.0 / getItemCount(); }
    void paintSegment(QPainter& painter, int index, double radius) const;

    std::vector<std::unique_ptr<RandomizerWheelItem>> m_items;
    double m_rotationAngle = 0.0;
    int m_lastIndex = -1;
    QPropertyAnimation* m_animation;
};

} // namespace bv
