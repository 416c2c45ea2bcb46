#include "BVWidgets/Events/GlobalShortcutWrapper.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

namespace bv {

GlobalShortcutWrapper::GlobalShortcutWrapper(const QString& keySequence)
    : QObject(qApp), m_keySequence(keySequence, QKeySequence::NativeText),
      m_shortcut(std::make_unique<QShortcut>(m_keySequence, this))
{
    qApp->installEventFilter(this);
    m_shortcut->setContext(Qt::ApplicationShortcut);
    connect(m_shortcut.get(), &QShortcut::activated, this, &GlobalShortcutWrapper::shortcutActivated);
    connect(m_shortcut.get(), &QShortcut::activatedAmbiguously, this,
            &GlobalShortcutWrapper::shortcutActivatedAmbiguously);
}

GlobalShortcutWrapper::~GlobalShortcutWrapper()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QString GlobalShortcutWrapper::keySequenceFromShortcut(const QShortcut* shortcut) const
{
    QStringList texts;
    for (const QKeySequence& sequence : shortcut->keys())
        texts.append(sequence.toString(QKeySequence::PortableText));
    return texts.join('+');
}

bool GlobalShortcutWrapper::eventFilter(QObject* watched, QEvent* event)
{
    // Qt fires only shortcuts that belong to a visible widget. This event comes before it looks for one, so the
    // shortcut is lent to the window that is being typed into, and taken back before that window ends.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (m_shortcut->parent() != window) {
            m_shortcut->setParent(window);
            disconnect(m_windowEnd);
            m_windowEnd = connect(window, &QObject::destroyed, this, [this] { m_shortcut->setParent(this); });
        }
    }
    return false;
}

} // namespace bv
