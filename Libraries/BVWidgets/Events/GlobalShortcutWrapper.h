#pragma once

#include "BVWidgets/Export.h"

#include <QKeySequence>
#include <QObject>

#include <memory>

class QShortcut;

namespace bv {

/// A shortcut that works in every window of the application, whose child it is.
class BV_WIDGETS_EXPORT GlobalShortcutWrapper : public QObject {
    Q_OBJECT

public:
    explicit GlobalShortcutWrapper(const QString& keySequence);
    ~GlobalShortcutWrapper() override;

    const QKeySequence& getKeySequence() const { return m_keySequence; }
    QShortcut* getShortcut() const { return m_shortcut.get(); }

    /// All sequences of the shortcut, joined by "+".
    QString keySequenceFromShortcut(const QShortcut* shortcut) const;

Q_SIGNALS:
    void shortcutActivated();
    void shortcutActivatedAmbiguously();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QKeySequence m_keySequence;
    std::unique_ptr<QShortcut> m_shortcut;
    QMetaObject::Connection m_windowEnd;
};

} // namespace bv
