#pragma once

#include "BVCore/Logging/LogMessage.h"

#include "BVWidgets/Dialogs/Dialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

/// One log record in full. Long texts often carry JSON documents: the syntax check shows each of them indented.
class LogVisualizationItemViewDialog : public bv::Dialog {
    Q_OBJECT

public:
    LogVisualizationItemViewDialog(const bv::LogMessage& message, std::uint64_t number, QWidget* parent);

    /// Every outermost balanced brace span of the text that is a JSON document, indented, with its members in their
    /// order and its numbers as written.
    static QString formatEmbeddedJson(const QString& text);

    QString getShownText() const;
    QString getGlobalTimeText() const;
    QCheckBox* getSyntaxBox() const { return m_syntax; }

public Q_SLOTS:
    void slotRecenter();
    void slotDisplayMessageText();
    void slotUpdateTimestamps();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bv::LogMessage m_message;
    QLineEdit* m_globalTime;
    QCheckBox* m_globalUtc;
    QLineEdit* m_localTime;
    QCheckBox* m_localUtc;
    QCheckBox* m_syntax;
    QPlainTextEdit* m_text;
};
