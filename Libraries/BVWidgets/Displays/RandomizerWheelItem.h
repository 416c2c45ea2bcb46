#pragma once

#include "BVWidgets/Export.h"

#include <QVariant>

namespace bv {

/// A segment of a RandomizerWheel: its text, and a value for the wheel's owner.
class BV_WIDGETS_EXPORT RandomizerWheelItem {
public:
    explicit RandomizerWheelItem(const QString& text, const QVariant& data = {}) : m_text(text), m_data(data) {}
    virtual ~RandomizerWheelItem() = default;

    const QString& getText() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const QVariant& getData() const { return m_data; }
    void setData(const QVariant& data) { m_data = data; }

private:
    QString m_text;
    QVariant m_data;
};

} // namespace bv
