#pragma once

#include "DocumentServer/Bson/Document.h"

#include <memory>

struct pcre2_real_code_8;

namespace bv::docserver {

/// A Perl-compatible regular expression over UTF-8 text.
class Pattern {
public:
    /// The options are letters out of "imsxu".
    Pattern(std::string_view expression, std::string_view options);

    /// True for a string in which the expression is found, and for the same expression as a stored value.
    /// Throws when the search takes too many steps, or the query has spent too long matching.
    bool matches(const Value& value) const;

private:
    std::shared_ptr<pcre2_real_code_8> m_code;
    std::string m_storedForm;
};

} // namespace bv::docserver
