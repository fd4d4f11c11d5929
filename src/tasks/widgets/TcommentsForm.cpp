/*
 * Edits one task's details in a modal dialog: a rich-text comment, a list of subtasks, and a bar
 * with the subject, percentage and three dates. showTask() builds the form, loadTask() fills the
 * widgets from TaskDetails, and exec() runs it. The comment and the bar hold their edits until
 * finish() hands them to TaskDetails::close(), with a flag that says save or discard. Save,
 * Cancel, Escape and the close box all lead to finish(), and m_finished makes calls after the
 * first success do nothing. Subtask commands work directly on the SubtaskList reached through
 * TaskDetails.
 */
#include "tasks/widgets/TcommentsForm.h"

#include "tasks/SubtaskList.h"
#include "tasks/SubtaskTable.h"
#include "tasks/widgets/SubtaskView.h"
#include "tasks/TaskDetails.h"
#include "tasks/TaskGridModel.h"
#include "tasks/TaskImages.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"
#include "tasks/SubtaskTemplates.h"
#include "richtext/TemplateFiles.h"

#include "core/DataFolders.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "richtext/widgets/RichEditor.h"
#include "richtext/widgets/RichTextToolBar.h"
#include "richtext/widgets/Spelling.h"
#include "tasks/widgets/TaskGridSpellTarget.h"
#include "ui/widgets/CheckDateEdit.h"
#include "ui/widgets/OneLineEdit.h"
#include "ui/widgets/OptionBinder.h"
#include "ui/ThemeColours.h"
#include "ui/widgets/ThemePaint.h"
#include "tasks/TaskOptions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Also the lower limits for the size restored in loadTask(), so a smaller stored size cannot
// shrink the window below them.
constexpr int kMinWidth = 762;
constexpr int kMinHeight = 313;
// Nine captions share the subtask toolbar at the window's smallest width.
const QString kNarrowButtons = QStringLiteral("QToolButton { padding-left: 1px; padding-right: 1px; }");

void setBase(QWidget *widget, const QColor &color)
{
    ThemePaint::field(widget, color);
}

// With no "before" the action goes to the end of the bar. With one, it goes directly in front of
// it, so repeated calls with the same "before" keep their order: Save, then Cancel, gives Save,
// Cancel, before.
QAction *addButton(QToolBar *bar, const QString &caption, const QString &hint, const char *name, QAction *before = nullptr)
{
    auto *action = new QAction(caption, bar);
    action->setToolTip(hint);
    action->setObjectName(QLatin1String(name));
    bar->insertAction(before, action);
    return action;
}

} // namespace

// Builds and connects the widgets but puts no task data in them; loadTask() has to follow before
// the form is run. m_details comes first, since the subtask view is built on its list.
TcommentsForm::TcommentsForm(TaskList &list, int row, const QString &subtaskFolder, const QString &templatesFolder, QWidget *parent,
                             std::function<int()> draw)
    : QDialog(parent)
    , m_list(list)
    , m_templates(templatesFolder)
    , m_details(new TaskDetails(list, row, subtaskFolder, this, std::move(draw)))
{
    setObjectName(QStringLiteral("TcommentsForm"));
    setWindowTitle(QStringLiteral("Task Details"));
    setMinimumSize(kMinWidth, kMinHeight);
    setSizeGripEnabled(true);

    m_comment = new RichEditor;
    m_comment->setObjectName(QStringLiteral("commentEdit"));
    m_subtaskView = new SubtaskView(m_details->subtasks());

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pagecontrol_Details"));
    m_pages->setTabPosition(QTabWidget::East);
    // The tab order has to match TaskDetails::CommentsPage and TaskDetails::SubtasksPage, because
    // those values are compared with the tab index and used to set it.
    m_pages->addTab(m_comment, QStringLiteral("Comments"));
    m_pages->addTab(m_subtaskView, QStringLiteral("Subtasks"));

    buildCommentToolbar();
    buildSubtaskToolbar();
    m_infoBar = buildInfoBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_toolbar2);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_infoBar);

    // Connected only after the tabs are added and the toolbars built: adding the first tab already
    // emits currentChanged, and showPage() needs both toolbars to exist.
    connect(m_pages, &QTabWidget::currentChanged, this, &TcommentsForm::showPage);
    connect(m_subtaskView, &SubtaskView::currentRowChanged, this, &TcommentsForm::refreshSubtaskMark);
    connect(m_subtaskView, &SubtaskView::deleteKeyPressed, this, [this](int row) {
        // The Delete key passes its own origin to the list, unlike the toolbar's deleteSubtask(),
        // which leaves it at the default.
        m_details->subtasks().deleteSubtask(row, SubtaskList::DeleteFrom::Key);
        refreshSubtaskMark();
    });
    // Edits made in the grid itself, such as a changed cell, can alter whether the current subtask
    // may be marked, so they refresh the button too.
    connect(m_details->subtasks().model(), &QAbstractItemModel::dataChanged, this, &TcommentsForm::refreshSubtaskMark);
    // The window sees Escape before any of its controls.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &TcommentsForm::cancel);
    // currentChanged is not emitted for a page that is already current, so the first choice of
    // toolbar is made by a direct call.
    showPage(TaskDetails::CommentsPage);
}

TcommentsForm::~TcommentsForm() = default;

void TcommentsForm::buildCommentToolbar()
{
    m_toolbar = new RichTextToolBar(RichTextToolBar::Mode::Dialog);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    // The form's own buttons all go in front of this action, which leaves the formatting commands
    // together behind them.
    QAction *first = m_toolbar->firstFormattingAction();
    connect(addButton(m_toolbar, QStringLiteral("Save Task"), QStringLiteral("Save Task Details"), "toolbutton_SaveTask", first),
            &QAction::triggered, this, &TcommentsForm::saveTask);
    connect(addButton(m_toolbar, QStringLiteral("Clear Comment"), QStringLiteral("Clear Comment"), "toolbutton_ClearComment", first),
            &QAction::triggered, this, &TcommentsForm::clearPage);
    connect(addButton(m_toolbar, QStringLiteral("Cancel"), QStringLiteral("Close Task Details Without Saving"), "toolbutton_Cancel", first),
            &QAction::triggered, this, &TcommentsForm::cancel);
    m_toolbar->insertSeparator(first);
    QAction *spelling = m_toolbar->spellingAction();
    // The toolbar may have no spelling action, and then there is nothing to place or connect.
    // insertAction() moves an action that is already on the bar, so it does not appear twice.
    if (spelling) {
        spelling->setText(QStringLiteral("Spelling"));
        m_toolbar->insertAction(first, spelling);
        Spelling::follow(spelling);
        connect(m_toolbar, &RichTextToolBar::spellingRequested, this, &TcommentsForm::checkSpelling);
    }
    // The template buttons show pictures only, so that the formatting commands keep their room.
    QAction *create = addButton(m_toolbar, QStringLiteral("Create Comment Template"), QStringLiteral("Create Comment Template"),
                                "toolbutton_CreateCommentTemplate", first);
    create->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(create, &QAction::triggered, this, &TcommentsForm::createCommentTemplate);
    QAction *load = addButton(m_toolbar, QStringLiteral("Load Comment Template"), QStringLiteral("Load Comment Template"),
                              "toolbutton_LoadCommentTemplate", first);
    load->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    connect(load, &QAction::triggered, this, &TcommentsForm::loadCommentTemplate);
    m_toolbar->insertSeparator(first);
}

void TcommentsForm::buildSubtaskToolbar()
{
    m_toolbar2 = new QToolBar;
    m_toolbar2->setObjectName(QStringLiteral("toolbar2"));
    m_toolbar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A style sheet set later replaces this one completely; applyLook() therefore adds the same
    // rule again to its gradient.
    m_toolbar2->setStyleSheet(kNarrowButtons);
    m_toolbar2->setIconSize(QSize(16, 16));
    connect(addButton(m_toolbar2, QStringLiteral("Save Task"), QStringLiteral("Save Task Details"), "toolbutton_SaveTask2"), &QAction::triggered, this,
            &TcommentsForm::saveTask);
    connect(addButton(m_toolbar2, QStringLiteral("Clear Subtasks"), QStringLiteral("Clear Subtasks"), "toolbutton_ClearSubtasks"), &QAction::triggered,
            this, &TcommentsForm::clearPage);
    connect(addButton(m_toolbar2, QStringLiteral("Cancel"), QStringLiteral("Close Task Details Without Saving"), "toolbutton_Cancel2"),
            &QAction::triggered, this, &TcommentsForm::cancel);
    m_toolbar2->addSeparator();
    connect(addButton(m_toolbar2, QStringLiteral("Add Subtask"), QStringLiteral("Add New Subtask"), "toolbutton_AddSubtask"), &QAction::triggered,
            this, &TcommentsForm::addSubtask);
    connect(addButton(m_toolbar2, QStringLiteral("Delete Subtask"), QStringLiteral("Delete Selected Subtask"), "toolbutton_DeleteSubtask"),
            &QAction::triggered, this, &TcommentsForm::deleteSubtask);
    m_markSubtask = addButton(m_toolbar2, QStringLiteral("Mark as Complete"), QStringLiteral("Mark Subtask as Complete"), "toolbutton_MarkSubtask");
    connect(m_markSubtask, &QAction::triggered, this, &TcommentsForm::markSubtaskComplete);
    QAction *subtaskSpelling = addButton(m_toolbar2, QStringLiteral("Spelling"), QStringLiteral("Spelling"), "toolbutton_SubtaskSpelling");
    Spelling::follow(subtaskSpelling);
    connect(subtaskSpelling, &QAction::triggered, this, &TcommentsForm::checkSpelling);
    m_toolbar2->addSeparator();
    QAction *create = addButton(m_toolbar2, QStringLiteral("Create Template"), QStringLiteral("Create Template"), "toolbutton_CreateTemplate");
    create->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(create, &QAction::triggered, this, &TcommentsForm::createSubtaskTemplate);
    QAction *load = addButton(m_toolbar2, QStringLiteral("Load Template"), QStringLiteral("Load Template"), "toolbutton_LoadTemplate");
    load->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    connect(load, &QAction::triggered, this, &TcommentsForm::loadSubtaskTemplate);
    // Pictures for the template buttons, words for the rest, as on the comment toolbar.
    for (QAction *action : {create, load}) {
        // The bar creates a button for each action by itself, so it has to be asked for here. The
        // style set on that button overrides the bar's text-only style for these two alone.
        if (auto *button = qobject_cast<QToolButton *>(m_toolbar2->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

QWidget *TcommentsForm::buildInfoBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("panel_InfoBar"));
    // Two rows: the subject and the percentage above, the three dates below.
    auto *grid = new QGridLayout(bar);
    // Seven columns: the subject's label is in 0 and its field spans 1 to 5, with the percentage
    // in 6. Below, the dates take the pairs 0 and 1, 2 and 3, 4 and 5.
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(2);
    const auto label = [](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    m_subject = new OneLineEdit;
    m_subject->setObjectName(QStringLiteral("edit_TaskSubject"));
    grid->addWidget(label(QStringLiteral("Subject"), m_subject), 0, 0);
    grid->addWidget(m_subject, 0, 1, 1, 5);

    auto *icon = new QLabel;
    icon->setPixmap(QPixmap::fromImage(TaskImages::image(TaskImages::Percent)));
    m_percent = new QSpinBox;
    m_percent->setObjectName(QStringLiteral("edit_Complete"));
    m_percent->setRange(0, 100);
    QLabel *caption = label(QStringLiteral("Complete"), m_percent);
    auto *percentSign = new QLabel(QStringLiteral("%"));
    auto *percentRow = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(icon), static_cast<QWidget *>(caption), static_cast<QWidget *>(m_percent), static_cast<QWidget *>(percentSign)})
        percentRow->addWidget(w);
    grid->addLayout(percentRow, 0, 6);
    // Kept together so that loadTask() can show or hide the whole group, captions included, with
    // one option.
    m_percentWidgets = {icon, caption, m_percent, percentSign};

    // Puts the label in the given column and the field in the next: "Start Date" with 2 has its
    // label in 2 and its field in 3.
    const auto picker = [&](const char *name, const QString &text, int col) {
        auto *edit = new CheckDateEdit;
        edit->setObjectName(QLatin1String(name));
        grid->addWidget(label(text, edit), 1, col);
        grid->addWidget(edit, 1, col + 1);
        return edit;
    };
    m_due = picker("edit_TaskDate", QStringLiteral("Due Date"), 0);
    m_start = picker("edit_StartDate", QStringLiteral("Start Date"), 2);
    m_end = picker("edit_EndDate", QStringLiteral("End Date"), 4);
    // Just the columns with the date fields stretch, so extra width goes to them and to the
    // subject above, not to the captions.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    return bar;
}

// Fills the form once, between construction and exec(). The subtask part comes last, since an
// unreadable list switches off controls that the steps before it have set up.
void TcommentsForm::loadTask()
{
    const Options &options = m_list.options();
    // The stored size counts only above the minimum: a stored width of 600 gives 762, and 900
    // stays 900.
    resize(std::max(kMinWidth, options.intValue(Opt::CommentsTasksWidth)),
           std::max(kMinHeight, options.intValue(Opt::CommentsTasksHeight)));
    for (CheckDateEdit *edit : {m_due, m_start, m_end})
        edit->dateEdit()->setDisplayFormat(u' ' + DateText::shortPattern());
    m_infoBar->setVisible(options.boolValue(Opt::TasksInfoBar));
    m_comment->loadRtf(m_details->commentBytes());

    // The date, subject, page and percentage fields of m_details are read only after open().
    m_details->open();
    const auto showDate = [](CheckDateEdit *edit, const TaskDetails::DateField &field) {
        edit->setDate(field.date);
        // The tick is set after the date, so the stored state stands whatever setting the date
        // does to it.
        edit->setChecked(field.checked);
    };
    showDate(m_due, m_details->due);
    showDate(m_start, m_details->start);
    showDate(m_end, m_details->end);
    m_subject->setText(m_details->subject);
    m_toolbar->setEditor(m_comment);
    m_toolbar->sync();

    const bool percentShown = options.boolValue(Opt::TasksPercentComplete);
    m_subtaskView->showPercent(percentShown);
    for (QWidget *w : std::as_const(m_percentWidgets))
        w->setVisible(percentShown);
    m_pages->setCurrentIndex(m_details->page);
    // If the page was already current, setCurrentIndex() emits nothing; this call sets the
    // toolbars in that case too and repeats harmlessly in the other.
    showPage(m_details->page);
    m_percent->setValue(m_details->percent);

    // The title is set once, from the subject as loaded; typing in the subject field does not
    // change it. Without this option it stays "Task Details".
    if (options.boolValue(Opt::TasksShowDescription))
        setWindowTitle(m_details->subject.isEmpty() ? QStringLiteral("Untitled Task") : m_details->subject);
    applyLook();
    m_subtaskView->selectRow(1);
    refreshSubtaskMark();
    if (!m_details->subtasksReadable()) {
        // The rest of the task stays editable; the unreadable list is neither shown nor replaced.
        m_subtaskView->setEnabled(false);
        // Save and Cancel stay usable, as the rest of the task can still be edited. Actions
        // without an object name, such as the separators, are passed over. refreshSubtaskMark()
        // tests subtasksReadable() as well, so a later refresh does not enable the mark button
        // again.
        for (QAction *action : m_toolbar2->actions()) {
            const QString name = action->objectName();
            if (!name.isEmpty() && name != QLatin1String("toolbutton_SaveTask2") && name != QLatin1String("toolbutton_Cancel2"))
                action->setEnabled(false);
        }
        Dialogs::instance().message(QStringLiteral("Task Details"), QStringLiteral("The subtasks cannot be read"),
                                    m_details->subtaskError()
                                        + QStringLiteral("\n\nThe comment, dates and percentage can still be changed and saved. "
                                                         "The subtask file is left as it is."),
                                    Dialogs::Warning, Dialogs::Ok);
    }
}

void TcommentsForm::applyLook()
{
    const Options &options = m_list.options();
    const bool newerTheme = ThemeColours::newer(options);
    const QColor c = ThemeColours::control(options, palette());
    setBase(m_comment, c);
    setBase(m_subtaskView, c);
    // The newer themes get white fields, while the others use the same colour as the comment and
    // the subtask grid.
    const QColor fields = newerTheme ? QColor(Qt::white) : c;
    setBase(m_toolbar->findChild<QWidget *>(QStringLiteral("Button_Color")), fields);
    setBase(m_due, fields);
    setBase(m_due->dateEdit(), fields);
    setBase(m_subject, fields);
    setBase(m_percent, fields);
    if (options.boolValue(Opt::GeneralHover)) {
        // "Use Office 2003 Style Toolbars": the gradient look.
        const QString gradient = ThemeColours::gradientToolBarStyle();
        m_toolbar->setStyleSheet(gradient);
        // setStyleSheet() replaces the whole sheet, so the narrow padding is added again, or the
        // subtask buttons would grow wider.
        m_toolbar2->setStyleSheet(gradient + kNarrowButtons);
    }
}

// Gives one of the two page values in every case: an index that is not the subtask page, even -1
// for no tab, counts as the comment page.
int TcommentsForm::currentPage() const
{
    return m_pages->currentIndex() == TaskDetails::SubtasksPage ? TaskDetails::SubtasksPage : TaskDetails::CommentsPage;
}

void TcommentsForm::showPage(int page)
{
    // The test ends the recursion: the call made through currentChanged finds the index already
    // equal and just sets the toolbars, after which the outer call sets them the same way.
    if (m_pages->currentIndex() != page)
        m_pages->setCurrentIndex(page); // comes back here through currentChanged
    m_toolbar->setVisible(page == TaskDetails::CommentsPage);
    m_toolbar2->setVisible(page == TaskDetails::SubtasksPage);
}

void TcommentsForm::checkSpelling()
{
    // The comment is checked as one document, the subtasks cell by cell through a grid target.
    // Only the second can change subtasks, so only that path refreshes the mark button.
    if (m_pages->currentIndex() == TaskDetails::CommentsPage) {
        Spelling::checkEditor(m_comment, this);
        return;
    }
    SubtaskList &subtasks = m_details->subtasks();
    TaskGridSpellTarget target(subtasks, *m_subtaskView, subtasks.table().findColumn(QString(SubtaskTable::Subtask)));
    Spelling::check(target, this);
    refreshSubtaskMark();
}

void TcommentsForm::refreshSubtaskMark()
{
    // The readable test comes first, so an unreadable list is not asked about its rows and the
    // button stays off.
    m_markSubtask->setEnabled(m_details->subtasksReadable() && m_details->subtasks().markEnabled(m_subtaskView->currentRow()));
}

// Copies the widgets into TaskDetails and closes it, saving or not. It returns true when the
// details are closed, also if an earlier call did that, and false after showing the error when
// closing failed.
bool TcommentsForm::finish(bool save)
{
    if (m_finished)
        return true;
    TaskDetails &d = *m_details;
    d.subject = m_subject->text();
    d.due = {m_due->date(), m_due->isChecked()};
    d.start = {m_start->date(), m_start->isChecked()};
    d.end = {m_end->date(), m_end->isChecked()};
    // Takes in a number still being typed, so that value() matches what the field shows.
    m_percent->interpretText();
    d.percent = m_percent->value();
    d.page = currentPage();

    Options &options = m_list.options();
    // Written before close() and without regard to "save", so a cancelled window also passes on
    // its size for the next time.
    options.setValue(Opt::CommentsTasksWidth, width());
    options.setValue(Opt::CommentsTasksHeight, height());

    QString error;
    if (!d.close(save, m_comment->document(), &error)) {
        Dialogs::error(error);
        return false;
    }
    // Set only after close() succeeded: after a failure the form stays unfinished, and the user
    // can try again or cancel.
    m_finished = true;
    return true;
}

void TcommentsForm::saveTask()
{
    // On failure the window stays open with the edits still in its widgets.
    if (finish(true))
        done(QDialog::Accepted);
}

void TcommentsForm::cancel()
{
    // The result is ignored on purpose of leaving: even if closing the details reports an error,
    // Cancel still shuts the window.
    finish(false);
    done(QDialog::Rejected);
}

// QDialog calls this for its own ways of closing, so they too go through finish() and do not skip
// TaskDetails::close().
void TcommentsForm::reject()
{
    cancel();
}

void TcommentsForm::closeEvent(QCloseEvent *event)
{
    // The close box saves, like "Save Task".
    if (!finish(true)) {
        // Ignoring the event keeps the window open, so that edits which could not be saved are not
        // lost.
        event->ignore();
        return;
    }
    // QDialog's handler calls reject() on a visible dialog, which leads to cancel(). By then
    // m_finished is set, so finish(false) returns at once and the saved task is not discarded. The
    // dialog's result is then Rejected although the task was saved.
    QDialog::closeEvent(event);
}

void TcommentsForm::clearPage()
{
    // The question is asked here for the comment alone; for the subtasks, clearAll() reports
    // whether the list was cleared, and only then does the selection move to the first row.
    if (currentPage() == TaskDetails::CommentsPage) {
        if (!Dialogs::confirm(QStringLiteral("Clear Comment"), QStringLiteral("Are you sure you wish to clear the current comment?")))
            return;
        m_comment->clear();
        // The text was changed by code, so the toolbar is told to read the formatting at the
        // cursor again.
        m_toolbar->sync();
        return;
    }
    if (m_details->subtasks().clearAll())
        m_subtaskView->selectRow(1);
    refreshSubtaskMark();
}

void TcommentsForm::addSubtask()
{
    // The re-sort may have put the new row anywhere: it becomes the current one, ready for its text.
    const int row = m_details->subtasks().addSubtask();
    // Table row to model index: a new subtask in row 3 is index 2. Column 1 is the cell that gets
    // the cursor.
    const QModelIndex text = m_subtaskView->model()->index(row - 1, 1);
    m_subtaskView->setCurrentIndex(text);
    m_subtaskView->scrollTo(text);
    m_subtaskView->setFocus();
    refreshSubtaskMark();
}

void TcommentsForm::deleteSubtask()
{
    // The row is read at the click. The refresh follows the deletion, since another subtask, or
    // none, may now be current.
    m_details->subtasks().deleteSubtask(m_subtaskView->currentRow());
    refreshSubtaskMark();
}

void TcommentsForm::markSubtaskComplete()
{
    m_details->subtasks().markComplete(m_subtaskView->currentRow());
    // Comes after markComplete(), so it overrides any refresh that the change itself set off
    // through dataChanged. The next change of row or data decides again.
    m_markSubtask->setEnabled(false);
}

void TcommentsForm::createCommentTemplate()
{
    TemplateFiles::createCommentTemplate(m_comment->document(), m_templates);
    m_comment->setFocus();
}

void TcommentsForm::loadCommentTemplate()
{
    // The second argument says whether there is a comment to lose. An empty result means that
    // nothing was chosen, and the comment stays as it is.
    if (const std::optional<QByteArray> bytes = TemplateFiles::chooseCommentTemplate(m_templates, !m_comment->document()->isEmpty())) {
        m_comment->loadRtf(*bytes);
        m_toolbar->sync();
    }
}

void TcommentsForm::createSubtaskTemplate()
{
    // Works from the table in memory, so the template holds the subtasks as they are now, saved or
    // not.
    SubtaskTemplates::createSubtaskTemplate(m_details->subtasks().table(), m_templates);
    m_subtaskView->setFocus();
}

void TcommentsForm::loadSubtaskTemplate()
{
    // Read at each load, so a change of the option counts from the next template on.
    const bool loadDates = m_list.options().boolValue(Opt::TasksLoadDate);
    if (const std::optional<GridTable> table = SubtaskTemplates::chooseSubtaskTemplate(m_templates, loadDates)) {
        // The chosen table takes the place of the current subtasks; it is not added to them.
        // Without a choice the list is left alone.
        m_details->subtasks().replaceTable(*table);
        m_subtaskView->selectRow(1, false);
        refreshSubtaskMark();
    }
}

void TcommentsForm::showTask(TaskList &list, int row, const DataFolders &folders, QWidget *parent)
{
    // Accepts task rows only: with a rowCount() of 5, rows 1 to 4 open a window, while 0 and 5 do
    // nothing.
    if (row < 1 || row >= list.table().rowCount())
        return;
    TcommentsForm form(list, row, folders.dataPath(QStringLiteral("settings/subtasks")), folders.dataPath(QStringLiteral("templates")), parent);
    // The form lives on the stack and exec() returns only once it is closed, so the task list has
    // to outlast this call. Loading comes before exec(), which means that a message about
    // unreadable subtasks appears before the window does.
    form.loadTask();
    form.exec();
}

void TcommentsForm::buildSettingsTab(QWidget *tab, OptionBinder &binder)
{
    auto *layout = new QVBoxLayout(tab);
    auto *box = new QGroupBox(QStringLiteral("Task Details Options"));
    // Each entry gives a caption, an object name and the option behind it. The name
    // "option_ContextCheck" is looked up again below, so a change has to be made in both places.
    binder.addChecks(new QVBoxLayout(box),
                     {{"Show Task Descriptions In Details Window Title Bar", "option_ShowDescription", Opt::TasksShowDescription},
                      {"Show The Information Bar In The Details Window", "option_InfoBar", Opt::TasksInfoBar},
                      {"Show Percentage Complete Information", "option_PercentComplete", Opt::TasksPercentComplete},
                      {"Load Date From Subtasks Templates", "option_LoadDate", Opt::TasksLoadDate},
                      {"Enable Contextual Spell Checking", "option_ContextCheck", Opt::TasksContextCheck}});
    // Live checking is there only while spelling is.
    Spelling::follow(box->findChild<QCheckBox *>(QStringLiteral("option_ContextCheck")));
    layout->addWidget(box);
    layout->addStretch();
}
