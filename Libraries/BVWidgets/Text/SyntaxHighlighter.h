#pragma once

#include "BVGui/Text/SyntaxHighlighterRule.h"
#include "BVWidgets/Export.h"

#include <QRegularExpression>
#include <QSyntaxHighlighter>

#include <list>

namespace bv {

/// Colours a document line by line. Later rules override earlier ones. Changing the rules does not rehighlight.
class BV_WIDGETS_EXPORT SyntaxHighlighter : public QSyntaxHighlighter {
public:
    struct RuleEntry {
        QRegularExpression regularExpression;
        QTextCharFormat format;
    };

    explicit SyntaxHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

    /// Takes the colour from the current style, and of the font only its weight and slant.
    static RuleEntry toRuleEntry(const SyntaxHighlighterRule& rule);

    void addRule(const SyntaxHighlighterRule& rule) { m_rules.push_back(toRuleEntry(rule)); }
    void addRules(const std::list<SyntaxHighlighterRule>& rules);
    void setRules(const std::list<SyntaxHighlighterRule>& rules);

protected:
    void highlightBlock(const QString& text) override;

private:
    std::list<RuleEntry> m_rules;
};

} // namespace bv
