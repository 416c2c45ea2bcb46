#pragma once

#include "BVFrontendConnectorAPI/Export.h"

#include <QString>
#include <string>

class QWidget;

namespace bv {

class StyledTextBuilder;
template <typename Api>
class ClientLink;

/// The client's window, as connectors see it. The client derives one object from this, on its main thread.
///
/// The static functions may be called from any thread, and throw ObjectNotFoundException while there is no such
/// object. On the main thread they act at once. From another they return at once, and take effect on the main thread
/// in the order of the calls.
class BV_CONNECTOR_API_EXPORT WindowAPI {
public:
    WindowAPI(const WindowAPI&) = delete;
    WindowAPI& operator=(const WindowAPI&) = delete;

    /// The parent for dialogs; null before the window exists. It may be used only on the main thread.
    static QWidget* getRootWidget();

    /// Locks are counted: each needs its own unlock.
    static void lockUI(bool flag);
    static void unlockUI() { lockUI(false); }
    static void lockSelectionAndModification(bool flag);

    /// A continuous bar shows activity without a value.
    static void setProgressBarVisibility(QString progressMessage, bool visible, bool continuous);
    static void setProgressBarValue(int percentage);
    static void displayTemporaryStateMessage(const std::string& message, int timeoutMs);

    /// On the main thread, these return when the user has closed the prompt.
    static void showInfoPrompt(const std::string& title, const std::string& message, const std::string& details);
    static void showWarningPrompt(const std::string& title, const std::string& message, const std::string& details);
    static void showErrorPrompt(const std::string& title, const std::string& message, const std::string& details);

    /// No line break is added to a plain text. A styled one is a paragraph of its own.
    static void appendOutputMessage(const std::string& text);
    static void appendOutputMessage(const StyledTextBuilder& text);

protected:
    /// Throws ObjectAlreadyExistsException for a second object.
    WindowAPI();
    virtual ~WindowAPI();

    /// The only operation that runs on the caller's thread.
    virtual QWidget* getRootWidgetAPI() = 0;
    virtual void lockUIAPI(bool flag) = 0;
    virtual void lockSelectionAndModificationAPI(bool flag) = 0;
    virtual void setProgressBarVisibilityAPI(QString progressMessage, bool visible, bool continuous) = 0;
    virtual void setProgressBarValueAPI(int percentage) = 0;
    virtual void displayTemporaryStateMessageAPI(const std::string& message, int timeoutMs) = 0;
    virtual void showInfoPromptAPI(const std::string& title, const std::string& message,
                                   const std::string& details) = 0;
    virtual void showWarningPromptAPI(const std::string& title, const std::string& message,
                                      const std::string& details) = 0;
    virtual void showErrorPromptAPI(const std::string& title, const std::string& message,
                                    const std::string& details) = 0;
    virtual void appendOutputMessageAPI(const StyledTextBuilder& text) = 0;
    virtual void appendOutputMessageAPI(const std::string& text) = 0;

private:
    static ClientLink<WindowAPI>& getInstanceReference();
};

} // namespace bv
