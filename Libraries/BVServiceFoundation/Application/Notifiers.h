#pragma once

#include <string>

namespace bv {

/// Hears the shortcuts that a service has added with UiComponent::addShortcut.
class AbstractUiNotifier {
public:
    virtual ~AbstractUiNotifier() = default;
    virtual void shortcutActivated(const std::string& /*keySequence*/) {}
};

/// An object that the application keeps for its service. Model events arrive through the application's own hooks.
class AbstractModelNotifier {
public:
    virtual ~AbstractModelNotifier() = default;
};

} // namespace bv
