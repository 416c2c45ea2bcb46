#pragma once

#include "WidgetShell/Export.h"

#include <stdexcept>
#include <string>

namespace wsk {

/// A failure of a window object, with the place where it was noticed.
class BV_WIDGET_SHELL_EXPORT aException : public std::runtime_error {
public:
    aException(const std::string& text, std::string where) : std::runtime_error(text), m_where(std::move(where)) {}

    std::string getWhat() const { return what(); }
    const std::string& getWhere() const { return m_where; }

private:
    std::string m_where;
};

/// An object was asked for as a kind that it is not, or does not exist.
class BV_WIDGET_SHELL_EXPORT InvalidObjectTypeException : public aException {
public:
    InvalidObjectTypeException(const std::string& text, std::string where) : aException(text, std::move(where)) {}
};

} // namespace wsk
