#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QLineEdit>
#include <functional>

namespace bv {

/// A line edit that the colour style can mark as holding faulty input.
class BV_WIDGETS_EXPORT LineEdit : public QLineEdit, public WidgetBase {
    Q_OBJECT

public:
    explicit LineEdit(QWidget* parent = nullptr) : LineEdit(QString(), parent) {}
    explicit LineEdit(const QString& text, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    /// Lets Escape take back an edit under way: `isEdited` tells whether the text differs from the one last
    /// confirmed, and `takeBack` shows that one again. Escape with nothing to take back goes on to the window.
    void setTakeBack(std::function<bool()> isEdited, std::function<void()> takeBack);
    /// Whether there was an edit to take back; for a box that holds the line and sees its keys first.
    bool takeBackEdit();

Q_SIGNALS:
    void leftMouseButtonPressed();
    /// After an edit was taken back, whose text may be put back without a textChanged.
    void editTakenBack();

public Q_SLOTS:
    void setInputErrorStateProperty() { setStyleProperty(this, errorProperty, true); }
    void unsetInputErrorStateProperty() { setStyleProperty(this, errorProperty, false); }
    void setInputFocus() { setFocus(Qt::OtherFocusReason); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static constexpr const char* errorProperty = "HasInputError";

    bool takesBack(const QKeyEvent& event) const;
    bool isEdited() const { return m_isEdited && !isReadOnly() && m_isEdited(); }

    std::function<bool()> m_isEdited;
    std::function<void()> m_takeBack;
};

} // namespace bv
