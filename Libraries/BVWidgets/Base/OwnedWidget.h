#pragma once

#include <QPointer>

namespace bv {

/// Deletes a widget when it ends or is given another, unless the widget's Qt parent has done so first.
template <typename Widget>
class OwnedWidget {
public:
    explicit OwnedWidget(Widget* widget = nullptr) : m_widget(widget) {}
    ~OwnedWidget() { reset(); }

    OwnedWidget(const OwnedWidget&) = delete;
    OwnedWidget& operator=(const OwnedWidget&) = delete;

    void reset(Widget* widget = nullptr)
    {
        delete m_widget.data();
        m_widget = widget;
    }

    Widget* get() const { return m_widget; }
    Widget* operator->() const { return m_widget; }
    explicit operator bool() const { return !m_widget.isNull(); }

private:
    QPointer<Widget> m_widget;
};

} // namespace bv
