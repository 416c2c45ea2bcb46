/*
 * Runs the same three checks on each deployed colour style: its entries and images are complete,
 * its texts stand out from their backgrounds, and a whole window takes on its colours. The fixture
 * activates the style in its constructor, before a test body creates widgets or reads the current
 * style. For the last check the helper functions build a main window with a ribbon, docks and a
 * form, which is photographed and compared with the values of that same current style.
 */
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Widgets/WidgetTest.h"
#include "TabToolbar/Group.h"
#include "TabToolbar/Page.h"
#include "TabToolbar/TabToolbar.h"

#include <QtWidgets>

#include <DockAreaWidget.h>
#include <DockManager.h>

namespace bv {

namespace {

// The ribbon is the parent of the actions and so frees them. The page that gets the groups is the
// third of four, which leaves unselected tabs on both sides of the selected one.
void fillSampleRibbon(tt::TabToolbar& ribbon)
{
    const auto action = [&](const char* icon, const char* text) {
        return new QAction(IconManager::getIcon(QString("Button/") + icon + ".png"), text, &ribbon);
    };
    ribbon.AddPage("Start");
    ribbon.AddPage("View");
    tt::Page* page = ribbon.AddPage("Modeling");
    ribbon.AddPage("Mesh");
    // Groups on a page that is not in front have an empty visible region, and the clipping check
    // in DressesAWholeWindow would then fail.
    ribbon.GetTabWidget()->setCurrentWidget(page);

    tt::Group* edit = page->AddGroup("Edit");
    edit->AddAction(action("Edit", "Rename"));
    edit->AddAction(action("Remove", "Delete"))->setEnabled(false);
    QAction* sort = action("SortAscending", "Sort Items");
    // QAction::setMenu() does not take ownership, so the menu is given the ribbon as its parent.
    sort->setMenu(new QMenu(&ribbon));
    edit->AddAction(sort);

    tt::SubGroup* options = page->AddGroup("Options")->AddSubGroup();
    auto* small = new QToolButton;
    small->setDefaultAction(action("SortDescending", "Reverse"));
    for (QWidget* control : std::initializer_list<QWidget*>{small, new QCheckBox("Snap to grid"),
                                                            new QLineEdit("0.5 mm"), new QCheckBox("Wireframe")})
        options->AddWidget(control);
}

// Returns a tree without a parent; the dock widget that it is put into takes it over. The tree
// shows an expanded folder, collapsed ones, a current item and a check box.
QWidget* createSampleTree()
{
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    for (const char* folder : {"Geometry", "Materials", "Solvers"}) {
        auto* item = new QTreeWidgetItem(tree, {folder});
        for (const char* name : {"Housing", "Coil", "Core"})
            (new QTreeWidgetItem(item, {name}))->setIcon(0, IconManager::getIcon("Button/Edit"));
    }
    tree->topLevelItem(0)->setExpanded(true);
    // Setting a check state is what gives an item its check box, so "Core" is the only one with a
    // box here.
    tree->topLevelItem(0)->child(2)->setCheckState(0, Qt::Checked);
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    return tree;
}

QWidget* createSampleTable()
{
    auto* table = new QTableWidget(40, 4);
    table->setHorizontalHeaderLabels({"Frequency", "S11", "S21", "Phase"});
    // Cells are filled row by row: cell 9 goes to row 2, column 1 with the text 3.33, which is the
    // cell made current below.
    for (int cell = 0; cell < 160; ++cell)
        table->setItem(cell / 4, cell % 4, new QTableWidgetItem(QString::number(cell * 0.37)));
    table->setCurrentCell(2, 1);
    return table;
}

// Puts common input controls into one form, some of them disabled, checked or marked by a style
// property, so that these states are painted too. The group box ends up in a tab widget, and that
// is what the caller gets.
QWidget* createSampleForm()
{
    auto* box = new QGroupBox("Solver");
    auto* form = new QFormLayout(box);
    // Hands the control back with its own type, so that a row can be added and its value set in
    // one expression. The form's layout makes the group box the parent of the control.
    const auto add = [&]<typename Control>(const char* label, Control* control) {
        form->addRow(label, control);
        return control;
    };
    add("Name", new QLineEdit("Electrostatics"));
    WidgetBase::setStyleProperty(add("Faulty", new QLineEdit("1,5e")), "HasInputError", true);
    add("Locked", new QLineEdit("GetDP"))->setEnabled(false);
    add("Order", new QComboBox)->addItem("Quadratic");
    add("Steps", new QSpinBox)->setValue(12);
    add("Adaptive", new QCheckBox("Refine"))->setChecked(true);
    add("Method", new QRadioButton("Direct"))->setChecked(true);
    add("", new QRadioButton("Iterative"));
    add("Quality", new QSlider(Qt::Horizontal))->setValue(60);
    add("Progress", new QProgressBar)->setValue(40);
    // DressesAWholeWindow finds this label again by the property and compares its text colour.
    WidgetBase::setStyleProperty(add("State", new QLabel("Converged")), "SuccessForeground", true);
    form->addRow(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));

    auto* tabs = new QTabWidget;
    tabs->addTab(box, "General");
    tabs->addTab(new QWidget, "Output");
    tabs->setContentsMargins(6, 6, 6, 6);
    return tabs;
}

void fillSampleWindow(QMainWindow& window)
{
    auto* ribbon = new tt::TabToolbar(&window);
    window.addToolBar(ribbon);
    fillSampleRibbon(*ribbon);

    // The dock manager reads its configuration flags while it is constructed, so the flag has to
    // be set before.
    ads::CDockManager::setConfigFlag(ads::CDockManager::FocusHighlighting);
    auto* docks = new ads::CDockManager(&window);
    // The dock manager brings a style sheet of its own; emptying it lets the sheet of the style
    // under test decide how the docks look.
    docks->setStyleSheet({});
    // Returns the area that the dock landed in. Passing it as "beside" places a later dock
    // relative to that area: "Results" becomes a tab next to "Script" and "Output" goes below
    // both. With null the dock goes to the edge of the whole window.
    const auto dock = [&](const char* title, QWidget* content, ads::DockWidgetArea area, ads::CDockAreaWidget* beside) {
        auto* view = new ads::CDockWidget(title);
        view->setWidget(content);
        return docks->addDockWidget(area, view, beside);
    };
    auto* centre = dock("Script", new QPlainTextEdit, ads::CenterDockWidgetArea, nullptr);
    dock("Results", createSampleTable(), ads::CenterDockWidgetArea, centre);
    dock("Output", new QPlainTextEdit("Mesh created: 48210 tetrahedra"), ads::BottomDockWidgetArea, centre);
    dock("Project", createSampleTree(), ads::LeftDockWidgetArea, nullptr);
    dock("Properties", createSampleForm(), ads::RightDockWidgetArea, nullptr);
    window.statusBar()->showMessage("Ready");
    window.resize(1100, 680);
}

} // namespace

// Takes the style's name as the test parameter. The accessors ask for the current style at each
// call and keep no copy of it.
class DeployedStyle : public test::WidgetTest, public testing::WithParamInterface<const char*> {
protected:
    DeployedStyle() { useStyle(GetParam()); }

    static const ColorStyle& style() { return GlobalColorStyle::instance().getCurrentStyle(); }
    static QColor color(ColorStyleValueEntry entry) { return style().getValue(entry).toColor(); }
};

INSTANTIATE_TEST_SUITE_P(All, DeployedStyle, testing::Values("Bright", "Dark", "Blue"));

TEST_P(DeployedStyle, HasEveryEntryAndEveryImageLoads)
{
    test::LogCapture log;
    // The files are scanned again while the log is captured, so whatever the scan reports about a
    // style file fails the test.
    GlobalColorStyle::instance().scanForStyleFiles();
    EXPECT_THAT(log.takeTexts(), testing::IsEmpty());
    EXPECT_EQ(std::tuple(style().getValues().size(), style().getFiles().size(), style().getIntegers().size(),
                         style().getDoubles().size()),
              std::tuple(115u, 92u, 2u, 4u));
    for (const auto& [entry, path] : style().getFiles())
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    EXPECT_FALSE(style().styleSheet().contains('%'));

    // The sheet names its pictures itself; each of them must be there as well.
    static const QRegularExpression url(R"re(url\("?([^")]+)"?\))re");
    int named = 0;
    // The first capture is the path without its optional quotes: url("a.png") and url(a.png) both
    // give a.png.
    for (const QRegularExpressionMatch& match : url.globalMatch(style().styleSheet())) {
        ++named;
        EXPECT_FALSE(QImage(match.captured(1)).isNull()) << match.captured(1).toStdString();
    }
    // Keeps the loop from passing without having looked at anything, should the pattern no longer
    // match the sheet.
    EXPECT_GT(named, 40);
}

TEST_P(DeployedStyle, TextHasTheContrastThatWcagAsksFor)
{
    using enum ColorStyleValueEntry;
    std::vector<std::pair<ColorStyleValueEntry, ColorStyleValueEntry>> pairs = {
        {WidgetHoverForeground, WidgetHoverBackground},
        {WidgetSelectionForeground, WidgetSelectionBackground},
        {TitleForeground, TitleBackground},
        {HeaderForeground, HeaderBackground},
        {HeaderSelectionForeground, HeaderSelectionBackground},
        {InputForeground, InputBackground},
        {DialogForeground, DialogBackground},
        {TabToolBarFirstTabForeground, TabToolBarFirstTabBackground}};
    for (const auto text :
         {WidgetForeground, StyledTextHighlight, StyledLightHighlight, StyledTextComment, StyledTextWarning,
          StyledTextError, SuccessForeground, WarningForeground, ErrorForeground, BorderSelectionColor})
        pairs.emplace_back(text, WidgetBackground);

    // 4.5 is the WCAG minimum for text of normal size. By its formula a grey of 118 on white
    // reaches 4.54 and passes, while 119 reaches only 4.48.
    for (const auto& [text, ground] : pairs)
        EXPECT_GE(QtFactory::toColor(color(text)).contrastRatio(QtFactory::toColor(color(ground))), 4.5)
            << toString(text);
}

TEST_P(DeployedStyle, DressesAWholeWindow)
{
    QMainWindow window;
    fillSampleWindow(window);
    show(window);
    const QImage image = screenshot(window, QString("window-") + GetParam());
    // Picks a point 20 pixels from the right edge at half height, where the ribbon and the tree
    // show bare background instead of content. The point is mapped to the window because the image
    // shows the whole window.
    const auto colorNearRightEdge = [&](const QWidget* widget) {
        return image.pixelColor(widget->mapTo(&window, QPoint(widget->width() - 20, widget->height() / 2)));
    };

    EXPECT_EQ(colorNearRightEdge(window.findChild<tt::TabToolbar*>()), color(ColorStyleValueEntry::TitleBackground));
    EXPECT_EQ(colorNearRightEdge(window.findChild<QTreeWidget*>()), color(ColorStyleValueEntry::WidgetBackground));
    for (const auto* label : window.findChildren<QLabel*>()) {
        if (label->property("SuccessForeground").toBool()) {
            // The colour is read from the palette, since the pixels of smoothed text are blends
            // with the background.
            EXPECT_EQ(label->palette().color(label->foregroundRole()), color(ColorStyleValueEntry::SuccessForeground));
        }
    }
    for (const auto* group : window.findChildren<tt::Group*>())
        EXPECT_EQ(group->visibleRegion().boundingRect(), group->rect()) << "a ribbon group is clipped";
}

} // namespace bv
