#pragma once

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace bv::modelService {

/// A formula that the user has typed, such as "2 * pi * radius". It has the usual operators and functions, and the
/// constant "pi". Numbers have a decimal point, whatever the locale.
class Expression {
public:
    /// Tells what is wrong, without quoting the formula.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Whether the name can stand for a value: a word of letters, digits and "_" that is no function or constant.
    static bool isFreeName(const std::string& name);

    /// The words that may be names of values. Cheap, and never fails.
    static std::set<std::string> findWords(const std::string& formula);

    /// Throws an Error unless the result is one finite number. What `valueOf` throws passes through.
    static double evaluate(const std::string& formula, const std::function<double(const std::string&)>& valueOf);
};

} // namespace bv::modelService
