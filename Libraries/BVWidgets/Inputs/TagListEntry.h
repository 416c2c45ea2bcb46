#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QFrame>

namespace bv {

class Label;

/// One tag of a TagListWidget, with the button that removes it.
class BV_WIDGETS_EXPORT TagListEntry : public QFrame, public WidgetBase {
    Q_OBJECT

public:
    explicit TagListEntry(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    QString getText() const;
    void setText(const QString& text);

Q_SIGNALS:
    void removeRequested(const QString& tag);

private:
    Label* m_label;
};

} // namespace bv
