#pragma once

#include "BVRandomizer/Export.h"

#include "BVToolkitAPI/Tool.h"

#include <QObject>
#include <QString>

#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
namespace bv {
class WidgetView;
}

/// Draws random values on request: a Boolean in one of three forms, a text from chosen character classes, and an
/// entry of a list that the user keeps in the tool.
class BV_RANDOMIZER_EXPORT Randomizer : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    static const QString defaultSymbols;

    QString getToolName() const override { return "Randomizer"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    void restoreToolSettings(QSettings& settings) override;
    bool prepareToolShutdown(QSettings& settings) override;

    /// The characters that a text is drawn from, whole characters each, in the order of the text's classes.
    QString createTextPool() const;

    /// Adds a list as the last tab. The map keeps the later of two lists of one name.
    void addList(const QString& name, const QString& text = {});
    const std::map<QString, QPlainTextEdit*>& getLists() const { return m_lists; }

    // For tests.
    QRadioButton* getBooleanForm(int index) const { return m_booleanForms[index]; }
    QLabel* getBooleanResult() const { return m_booleanResult; }
    QCheckBox* getTextOption(int index) const { return m_textOptions[index]; }
    QLineEdit* getSymbols() const { return m_symbols; }
    QSpinBox* getLength() const { return m_length; }
    QLineEdit* getTextResult() const { return m_textResult; }
    QTabWidget* getListTabs() const { return m_listTabs; }
    QLineEdit* getListResult() const { return m_listResult; }

public Q_SLOTS:
    void slotRunBool();
    void slotRunText();
    void slotAddList();
    void slotRunList();

private:
    bv::WidgetView* m_view = nullptr;
    /// "0/1", "true/false", "Yes/No".
    QRadioButton* m_booleanForms[3] = {};
    QLabel* m_booleanResult = nullptr;
    /// "abc", "ABC", "012" and "Symbols:".
    QCheckBox* m_textOptions[4] = {};
    QLineEdit* m_symbols = nullptr;
    QSpinBox* m_length = nullptr;
    QLineEdit* m_textResult = nullptr;
    QTabWidget* m_listTabs = nullptr;
    QLineEdit* m_listResult = nullptr;
    /// The editors belong to the tab widget.
    std::map<QString, QPlainTextEdit*> m_lists;
};
