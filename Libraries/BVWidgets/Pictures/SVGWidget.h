#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QObject>
#include <QSvgWidget>

namespace bv {

/// Shows SVG data in a display widget, which belongs to the given parent and not to this object.
class BV_WIDGETS_EXPORT SVGWidget : public QObject, public WidgetBase {
    Q_OBJECT

public:
    explicit SVGWidget(QWidget* parent = nullptr) : m_display(new QSvgWidget(parent)) {}
    explicit SVGWidget(const QByteArray& data, QWidget* parent = nullptr) : SVGWidget(parent) { setSvgData(data); }

    QWidget* getQWidget() override { return m_display; }
    const QWidget* getQWidget() const override { return m_display; }

    const QByteArray& getSvgData() const { return m_data; }
    void setSvgData(const QByteArray& data);

    /// Shows the path as the tool tip, and leaves the stored data alone.
    void loadFromFile(const QString& path);

    void setFixedSize(const QSize& size) { m_display->setFixedSize(size); }
    void setFixedSize(int width, int height) { setFixedSize({width, height}); }

private:
    QByteArray m_data;
    QSvgWidget* m_display;
};

} // namespace bv
