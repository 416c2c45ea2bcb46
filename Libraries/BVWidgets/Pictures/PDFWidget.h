#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace bv {

/// Holds the place of a PDF document with an empty widget, which it deletes when it ends.
class BV_WIDGETS_EXPORT PDFWidget : public QObject, public WidgetBase {
    Q_OBJECT

public:
    explicit PDFWidget(QWidget* parent = nullptr) : m_widget(new QWidget(parent)) {}
    ~PDFWidget() override { delete m_widget; }

    QWidget* getQWidget() override { return m_widget; }
    const QWidget* getQWidget() const override { return m_widget; }

private:
    QPointer<QWidget> m_widget;
};

} // namespace bv
