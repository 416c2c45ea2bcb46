#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Text/CustomValidator.h"

namespace bv {

/// Forbids the "/" that separates the names in an entity's path.
class BV_WIDGETS_EXPORT EntityNameValidator : public CustomValidator {
public:
    bool isCharInvalid(QChar character) const { return character == u'/'; }

    State validateString(const QString& text) const;
    State validate(QString& text, int& /*position*/) const override { return validateString(text); }
    bool isStringValid(const QString& text) const { return validateString(text) == Acceptable; }

    void fixup(QString& text, int& cursorPosition) const override;
    using CustomValidator::fixup;
};

} // namespace bv
