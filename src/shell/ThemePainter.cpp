/*
 * Walks a widget tree once and colours the controls by kind. The colours are worked out first;
 * then each widget passes a chain of tests in which the first match decides, so the special panels
 * and skipped regions have to stand before the general tests by class. The root may be the whole
 * window or a single page, and nothing is remembered between calls.
 */
#include "shell/ThemePainter.h"

#include "core/Options.h"
#include "ui/ThemeColours.h"
#include "ui/widgets/ThemePaint.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>

namespace {

// Tests the widget itself and its ancestors up to and including `root`; names above the root do
// not count.
bool inside(const QWidget *widget, const char *objectName, const QWidget *root)
{
    for (const QWidget *w = widget; w && w != root->parentWidget(); w = w->parentWidget()) {
        if (w->objectName() == QLatin1String(objectName))
            return true;
    }
    return false;
}

// Starts at the parent, unlike inside(), so a combo box does not count as lying within itself and
// is still painted.
template <typename T>
bool within(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const T *>(w))
            return true;
    }
    return false;
}

} // namespace

ThemePainter::ThemePainter(const Options &options)
    : m_options(options)
{
}

void ThemePainter::apply(QWidget *root) const
{
    const QPalette desktop = QApplication::palette();
    const bool newer = ThemeColours::newer(m_options);
    const QColor control = ThemeColours::control(m_options, desktop);
    const QColor chart = ThemeColours::chart(newer, desktop);
    const QColor header = ThemeColours::header(newer, desktop);
    // Font boxes and date pickers: white in the newer theme, the control colour in the classic one.
    const QColor boxes = newer ? QColor(Qt::white) : control;
    const bool gradient = m_options.boolValue(Opt::GeneralHover);

    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // findChildren() leaves out the root itself.
    widgets.prepend(root);
    for (QWidget *w : std::as_const(widgets)) {
        if (w->isWindow() && w != root)
            continue; // pop-ups and dialogs of their own
        if (auto *bar = qobject_cast<QToolBar *>(w)) {
            const bool navigation = bar->objectName() == QLatin1String("toolbar_Navigation");
            // The navigation bar keeps its background but still takes the gradient style below.
            if (!navigation)
                ThemePaint::panel(bar, control);
            bar->setStyleSheet(gradient ? ThemeColours::gradientToolBarStyle() : QString());
            continue;
        }
        if (w->objectName() == QLatin1String("PageControl_FinanceChart")) {
            ThemePaint::panel(w, chart); // the charts, their tabs and legends follow their panel
            continue;
        }
        if (w->objectName() == QLatin1String("panel_DiaryHeader")) {
            ThemePaint::panel(w, header);
            continue;
        }
        // The month view shades its own cells and headers for the theme.
        if (inside(w, "panel_Planner", root))
            continue;
        if (within<QComboBox>(w))
            continue; // a box's own parts follow the box
        const bool settings = inside(w, "page_Settings", root);
        if (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            ThemePaint::field(w, control);
        } else if (qobject_cast<QAbstractItemView *>(w) && !qobject_cast<QHeaderView *>(w)) {
            // QHeaderView is an item view too, so it has to be excluded here to keep its own look.
            ThemePaint::field(w, control);
        } else if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QLineEdit *>(w)) {
            // The line edit inside a spin box or date picker is left to the outer control.
            if (within<QAbstractSpinBox>(w))
                continue;
            // Outside the settings page a plain line edit in a page body keeps its look; only tool
            // bar boxes and the finance page's date pickers are painted.
            if (settings)
                ThemePaint::field(w, control);
            else if (within<QToolBar>(w) || (qobject_cast<QDateEdit *>(w) && inside(w, "FinancePage", root)))
                ThemePaint::field(w, boxes);
        }
    }
}
