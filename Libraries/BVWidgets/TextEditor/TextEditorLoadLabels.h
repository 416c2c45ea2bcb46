#pragma once

#include <QFrame>

namespace bv {

class InteractiveLabel;
class Label;

/// The two links with which the user of a TextEditor asks for the next chunk of a long text, or for the rest.
class TextEditorLoadLabels : public QFrame {
    Q_OBJECT

public:
    explicit TextEditorLoadLabels(QWidget* parent);

    /// The next chunk is only offered when it is less than the rest.
    void setRemainingSize(uint64_t bytes);

Q_SIGNALS:
    void showMoreClicked();
    void showAllClicked();

private:
    InteractiveLabel* m_showMore;
    Label* m_spacer;
    InteractiveLabel* m_showAll;
};

} // namespace bv
