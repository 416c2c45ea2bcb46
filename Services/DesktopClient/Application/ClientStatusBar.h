#pragma once

class QMainWindow;

namespace bv {
class DefaultStatusBar;
class Label;
} // namespace bv

/// The main window's status bar, with a picture in its corner that tells which log records the client keeps.
class ClientStatusBar {
public:
    /// Installs the status bar in the window.
    explicit ClientStatusBar(QMainWindow* window);

    bv::DefaultStatusBar* getStatusBar() const { return m_statusBar; }
    bv::Label* getLogIntensityIcon() const { return m_icon; }

    /// Follows the log dispatcher's flags.
    void updateLogIntensityInfo();

private:
    bv::DefaultStatusBar* m_statusBar;
    bv::Label* m_icon;
};
