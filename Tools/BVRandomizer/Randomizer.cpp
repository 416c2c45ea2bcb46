/*
 * Builds the randomizer's page and draws with std::rand() when one of its Run buttons is clicked.
 * runTool creates the fixed widgets, and the other methods work on them through the stored
 * pointers, so it has to come before a draw, a restore or a save. The widgets hold the state:
 * options, length and list texts are read from them at each draw and again when the settings are
 * written. A map from list name to editor ties each tab's name to its text.
 */
#include "BVRandomizer/Randomizer.h"

#include "BVRandomizer/RandomizerDialog.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Views/WidgetView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

using enum bvtoolkit::APIInterface::LogType;

void say(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    bvtoolkit::api::getGlobalInterface()->log("Randomizer", type, text);
}

/// An index into `count` items: one draw of the generator that the toolkit seeds at its start.
int drawIndex(qsizetype count)
{
    // The count must be above zero, as a remainder by zero is undefined; both callers return early
    // on an empty pool or list. With 3 items a draw of 7 gives 7 % 3 = 1, the second item.
    return static_cast<int>(std::rand() % count);
}

// Position i in these arrays belongs to m_booleanForms[i], and position i of optionKeys to
// m_textOptions[i], as saving and restoring walk them together. Without stored settings the
// defaults choose "true/false".
const char* const booleanKeys[] = {"Rand.BZO", "Rand.BTF", "Rand.BYN"};
const bool booleanDefaults[] = {false, true, false};
const char* const optionKeys[] = {"Rand.TUP", "Rand.TDN", "Rand.TNU", "Rand.TSY"};

} // namespace

const QString Randomizer::defaultSymbols = R"(~'! @#$%^&*()_-+={}[]|\:;"<,>.?/)";

bool Randomizer::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    auto* root = new QWidget;
    m_view = createCentralWidgetView(root, "Randomizer");
    content.addView(m_view);
    auto* layout = new QVBoxLayout(root);
    layout->addWidget(new QLabel("Randomizer type"));

    auto* booleanGroup = new QGroupBox("Boolean");
    auto* booleanLayout = new QVBoxLayout(booleanGroup);
    auto* choiceRow = new QHBoxLayout;
    int index = 0;
    // The buttons share the group box as parent, so Qt keeps them mutually exclusive without a
    // button group. Their order fixes the index that slotRunBool and the settings keys use.
    for (const char* form : {"0/1", "true/false", "Yes/No"}) {
        m_booleanForms[index] = new QRadioButton(form);
        choiceRow->addWidget(m_booleanForms[index++]);
    }
    choiceRow->addStretch(1);
    m_booleanResult = new QLabel("<Result>");
    auto* booleanRun = new QPushButton("Run");
    booleanLayout->addLayout(choiceRow);
    booleanLayout->addWidget(m_booleanResult, 1, Qt::AlignCenter);
    booleanLayout->addWidget(booleanRun, 0, Qt::AlignCenter);
    layout->addWidget(booleanGroup);

    auto* textGroup = new QGroupBox("Text");
    auto* textLayout = new QVBoxLayout(textGroup);
    auto* optionRow = new QHBoxLayout;
    index = 0;
    for (const char* option : {"\"abc\"", "\"ABC\"", "\"012\"", "Symbols:"}) {
        m_textOptions[index] = new QCheckBox(option);
        optionRow->addWidget(m_textOptions[index++]);
    }
    m_symbols = new QLineEdit;
    optionRow->addWidget(m_symbols, 1);
    auto* lengthRow = new QHBoxLayout;
    m_length = new QSpinBox;
    // The lower bound of 1 means that a non-empty pool gives a non-empty text. The range also
    // clamps a restored length: 5000 becomes 1024.
    m_length->setRange(1, 1024);
    auto* textRun = new QPushButton("     Run     ");
    lengthRow->addWidget(new QLabel("Text length:"));
    lengthRow->addWidget(m_length);
    lengthRow->addWidget(textRun);
    lengthRow->addStretch(1);
    m_textResult = new QLineEdit;
    m_textResult->setReadOnly(true);
    textLayout->addLayout(optionRow);
    textLayout->addLayout(lengthRow);
    textLayout->addWidget(m_textResult);
    layout->addWidget(textGroup);

    auto* listGroup = new QGroupBox("List");
    auto* listLayout = new QVBoxLayout(listGroup);
    m_listTabs = new QTabWidget;
    m_listTabs->setTabsClosable(false);
    m_listTabs->setMovable(false);
    auto* addRow = new QHBoxLayout;
    auto* addButton = new QPushButton("Add");
    addRow->addWidget(addButton);
    addRow->addStretch(1);
    auto* listRun = new QPushButton("Run");
    m_listResult = new QLineEdit;
    m_listResult->setReadOnly(true);
    listLayout->addWidget(m_listTabs, 1);
    listLayout->addLayout(addRow);
    listLayout->addWidget(listRun);
    listLayout->addWidget(m_listResult);
    layout->addWidget(listGroup, 1);

    connect(booleanRun, &QPushButton::clicked, this, &Randomizer::slotRunBool);
    connect(textRun, &QPushButton::clicked, this, &Randomizer::slotRunText);
    connect(addButton, &QPushButton::clicked, this, &Randomizer::slotAddList);
    connect(listRun, &QPushButton::clicked, this, &Randomizer::slotRunList);
    return true;
}

void Randomizer::slotRunBool()
{
    // The draw comes before the choice of form, so a click uses up one number of the generator
    // even when no form is chosen. std::rand() is never negative, so the remainder is 0 or 1.
    const bool odd = std::rand() % 2 == 1;
    if (m_booleanForms[0]->isChecked()) {
        m_booleanResult->setText(odd ? "1" : "0");
    } else if (m_booleanForms[1]->isChecked()) {
        m_booleanResult->setText(odd ? "true" : "false");
    } else if (m_booleanForms[2]->isChecked()) {
        m_booleanResult->setText(odd ? "Yes" : "No");
    } else {
        say(Error, "No boolean type selected");
    }
}

QString Randomizer::createTextPool() const
{
    // Whole characters, so that a symbol outside ASCII never comes apart.
    QList<uint> pool;
    if (m_textOptions[3]->isChecked()) {
        // A symbol typed twice enters once, so "aab" gives a and b one place each. The check
        // covers just the symbols: with "abc" checked as well, an a typed here is in the pool
        // twice and comes up about twice as often.
        for (uint symbol : m_symbols->text().toUcs4()) {
            if (!pool.contains(symbol)) {
                pool.append(symbol);
            }
        }
    }
    const std::pair<uint, uint> classes[] = {{'a', 'z'}, {'A', 'Z'}, {'0', '9'}};
    for (int option = 0; option < 3; ++option) {
        if (m_textOptions[option]->isChecked()) {
            for (uint character = classes[option].first; character <= classes[option].second; ++character) {
                pool.append(character);
            }
        }
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(pool.constData()), pool.size());
}

void Randomizer::slotRunText()
{
    // Back to code points, so that index and length count whole characters and not the halves of a
    // surrogate pair.
    const QList<uint> pool = createTextPool().toUcs4();
    if (pool.isEmpty()) {
        say(Warning, "Please select at least one option for the text randomizer");
        return;
    }
    QList<uint> text;
    for (int i = 0; i < m_length->value(); ++i) {
        text.append(pool[drawIndex(pool.size())]);
    }
    m_textResult->setText(QString::fromUcs4(reinterpret_cast<const char32_t*>(text.constData()), text.size()));
}

void Randomizer::slotRunList()
{
    if (m_lists.empty()) {
        say(Warning, "Please add a list");
        return;
    }
    const QString name = m_listTabs->tabText(m_listTabs->currentIndex());
    const auto found = m_lists.find(name);
    if (found == m_lists.end()) {
        say(Error, "Entry mismatch");
        return;
    }
    // Each non-empty line is an entry: "x\n\ny\n" gives x and y. A line of spaces still counts,
    // and a repeated line is drawn more often.
    const QStringList entries = found->second->toPlainText().split('\n', Qt::SkipEmptyParts);
    if (entries.isEmpty()) {
        say(Warning, "Please add at least one entry to the list \"" + name + "\"");
        return;
    }
    m_listResult->setText(entries[drawIndex(entries.size())]);
}

void Randomizer::slotAddList()
{
    RandomizerDialog dialog(*this, m_view->getViewWidget());
    // slotConfirm closes with this result only after it has found the name neither blank nor
    // taken, so addList gets a new key here.
    if (dialog.showDialog() == bv::Dialog::Confirm) {
        addList(dialog.getName());
    }
}

void Randomizer::addList(const QString& name, const QString& text)
{
    auto* editor = new QPlainTextEdit(text);
    // The same string has to go to the tab and to the map, because slotRunList finds the editor by
    // the tab's text.
    m_listTabs->addTab(editor, name);
    m_lists[name] = editor;
}

bool Randomizer::prepareToolShutdown(QSettings& settings)
{
    for (int i = 0; i < 3; ++i) {
        settings.setValue(booleanKeys[i], m_booleanForms[i]->isChecked());
    }
    for (int i = 0; i < 4; ++i) {
        settings.setValue(optionKeys[i], m_textOptions[i]->isChecked());
    }
    settings.setValue("Rand.SYM", m_symbols->text());
    settings.setValue("Rand.TLE", m_length->value());
    QJsonArray lists;
    // The map iterates in name order, so after a restart the tabs come back sorted by name and not
    // in the order in which they were added.
    for (const auto& [name, editor] : m_lists) {
        lists.append(QJsonObject{{"Name", name}, {"Text", editor->toPlainText()}});
    }
    settings.setValue("Rand.LST", QJsonDocument(lists).toJson(QJsonDocument::Indented));
    return true;
}

void Randomizer::restoreToolSettings(QSettings& settings)
{
    for (int i = 0; i < 3; ++i) {
        m_booleanForms[i]->setChecked(settings.value(booleanKeys[i], booleanDefaults[i]).toBool());
    }
    for (int i = 0; i < 4; ++i) {
        m_textOptions[i]->setChecked(settings.value(optionKeys[i], true).toBool());
    }
    m_symbols->setText(settings.value("Rand.SYM", defaultSymbols).toString());
    m_length->setValue(settings.value("Rand.TLE", 16).toInt());

    QJsonParseError error;
    // On a first start the key is absent and the empty bytes fail to parse, so an error is logged
    // and no list is added; the other settings are already restored by then.
    const QJsonDocument document = QJsonDocument::fromJson(settings.value("Rand.LST").toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        say(Error, error.errorString());
        return;
    }
    for (const QJsonValue& element : document.array()) {
        const QJsonObject list = element.toObject();
        const char* problem = !element.isObject()              ? "List member not an object"
                              : !list.contains("Name")         ? "List name member missing"
                              : !list.contains("Text")         ? "List text member missing"
                              : !list.value("Name").isString() ? "List name member is not a string"
                              : !list.value("Text").isString() ? "List text member is not a string"
                                                               : nullptr;
        if (problem) {
            say(Error, problem);
            // Restoring stops at the first bad element but keeps the lists added before it: of a
            // good, a bad and a good one, just the first appears.
            return;
        }
        addList(list.value("Name").toString(), list.value("Text").toString());
    }
}
