/*
 * Turns each rule into a compiled pattern and a character format once, when it is added, and
 * applies them all to every block that Qt passes to highlightBlock. As the text is a single block,
 * no match can span several lines.
 */
#include "BVWidgets/Text/SyntaxHighlighter.h"

#include "BVWidgets/Conversion/QtFactory.h"

namespace bv {

SyntaxHighlighter::RuleEntry SyntaxHighlighter::toRuleEntry(const SyntaxHighlighterRule& rule)
{
    QTextCharFormat format;
    format.setForeground(QtFactory::toQBrush(rule.getPainter()));
    format.setFontWeight(rule.getFont().isBold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(rule.getFont().isItalic());
    return {QRegularExpression(QString::fromStdString(rule.getRegularExpression())), format};
}

void SyntaxHighlighter::addRules(const std::list<SyntaxHighlighterRule>& rules)
{
    for (const SyntaxHighlighterRule& rule : rules)
        addRule(rule);
}

void SyntaxHighlighter::setRules(const std::list<SyntaxHighlighterRule>& rules)
{
    m_rules.clear();
    addRules(rules);
}

void SyntaxHighlighter::highlightBlock(const QString& text)
{
    for (const RuleEntry& rule : m_rules) {
        // A rule with a broken pattern is skipped, and the others still apply.
        if (!rule.regularExpression.isValid())
            continue;
        // setFormat replaces the format of the span instead of merging it, so an overlapping later
        // match also drops the bold or italic of an earlier one.
        for (const QRegularExpressionMatch& match : rule.regularExpression.globalMatch(text))
            setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), rule.format);
    }
}

} // namespace bv
