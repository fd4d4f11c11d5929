/*
 * Builds a formatting toolbar in one of two layouts, Page or Dialog, and ties it to one RichEditor
 * at a time. A click travels from an action or box to a method of the current editor; the editor's
 * signals come back to sync(), which reads the format at the caret and updates the controls. The
 * controls listen to signals that only user actions send, or are blocked during updates, so
 * showing a format does not apply it again. The bar stays disabled until setEditor() is given an
 * editor.
 */
#include "richtext/widgets/RichTextToolBar.h"

#include "richtext/widgets/ColorBox.h"
#include "richtext/widgets/RichEditor.h"
#include "richtext/RichTextIcons.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QFontComboBox>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

using Style = RichTextCommands::Style;
using Alignment = RichTextCommands::Alignment;
using Icon = RichTextIcons::Icon;

// Must stay in ascending order, because showSize() walks up the list to find the place for an
// extra size. It must also contain 10, which buildPage() selects at the start.
const QList<int> &standardSizes()
{
    static const QList<int> sizes{8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

} // namespace

// The values fill the fields of Names by position, so a new name must be added at the same place
// here, in diaryNames() and in the struct. The order is not that of the buttons on the bar: the
// spelling name, for instance, stands in the middle.
RichTextToolBar::Names RichTextToolBar::notesNames()
{
    return {QStringLiteral("toolbutton_Font"), QStringLiteral("toolbutton_Size"), QStringLiteral("toolbutton_Color"),
            QStringLiteral("toolbutton_Bold"), QStringLiteral("toolbutton_Italics"),
            QStringLiteral("toolbutton_Underline"), QStringLiteral("toolbutton_Strike"),
            QStringLiteral("toolbutton_Bullets"), QStringLiteral("toolbutton_Numbers"),
            QStringLiteral("toolbutton_Left"), QStringLiteral("toolbutton_Center"), QStringLiteral("toolbutton_Right"),
            QStringLiteral("toolbutton_Justify"), QStringLiteral("toolbutton_SpellCheck"),
            QStringLiteral("toolbutton_Superscript"), QStringLiteral("toolbutton_Subscript"),
            QStringLiteral("toolbutton_ListLevelDown"), QStringLiteral("toolbutton_ListLevelUp"),
            QStringLiteral("toolbutton_Table"), QStringLiteral("toolbutton_Picture")};
}

RichTextToolBar::Names RichTextToolBar::diaryNames()
{
    return {QStringLiteral("toolbutton_DiaryFont"), QStringLiteral("toolbutton_DiarySize"),
            QStringLiteral("toolbutton_DiaryColor"), QStringLiteral("toolbutton_DiaryBold"),
            QStringLiteral("toolbutton_DiaryItalics"), QStringLiteral("toolbutton_DiaryUnderline"),
            QStringLiteral("toolbutton_DiaryStrike"), QStringLiteral("toolbutton_DiaryBullet"),
            QStringLiteral("toolbutton_DiaryNumber"), QStringLiteral("toolbutton_DiaryLeft"),
            QStringLiteral("toolbutton_DiaryCentre"), QStringLiteral("toolbutton_DiaryRight"),
            QStringLiteral("toolbutton_DiaryJustify"), QStringLiteral("toolbutton_DiarySpell"),
            QStringLiteral("toolbutton_DiarySuperscript"), QStringLiteral("toolbutton_DiarySubscript"),
            QStringLiteral("toolbutton_DiaryListLevelDown"), QStringLiteral("toolbutton_DiaryListLevelUp"),
            QStringLiteral("toolbutton_DiaryTable"), QStringLiteral("toolbutton_DiaryPicture")};
}

RichTextToolBar::RichTextToolBar(Mode mode, const Names &names, QWidget *parent)
    : QToolBar(parent)
    , m_mode(mode)
    , m_names(names)
{
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Created before the layouts are built because buildDialog() renames it. It is not on the bar
    // yet; insertSpellingButton() puts it there.
    m_spelling = new QAction(RichTextIcons::icon(Icon::Spelling), tr("Spelling"), this);
    m_spelling->setToolTip(tr("Spelling"));
    connect(m_spelling, &QAction::triggered, this, &RichTextToolBar::spellingRequested);
    if (mode == Mode::Page)
        buildPage(names);
    else
        buildDialog();
    setEnabled(false);
}

// Adds one button and gives it its object name. In Page mode the name goes on the button widget,
// which exists only once addAction() has run; in Dialog mode it goes on the action itself.
QAction *RichTextToolBar::addCommand(const QString &name, const QString &text, int icon, bool checkable)
{
    QAction *action = addAction(RichTextIcons::icon(Icon(icon)), text);
    action->setToolTip(text);
    action->setCheckable(checkable);
    if (m_mode == Mode::Page) {
        if (QWidget *button = widgetForAction(action))
            button->setObjectName(name);
    } else {
        action->setObjectName(name);
    }
    return action;
}

void RichTextToolBar::buildPage(const Names &names)
{
    m_font = new QFontComboBox(this);
    m_font->setObjectName(names.font);
    m_font->setToolTip(tr("Font Name"));
    m_font->setFontFilters(QFontComboBox::ScalableFonts);
    m_font->setEditable(false);
    m_font->view()->setMinimumWidth(350);
    // The boxes take focus by click only, which keeps them out of the Tab order.
    m_font->setFocusPolicy(Qt::ClickFocus);
    m_first = addWidget(m_font);
    // activated is sent only when the user picks an entry, not when sync() changes the font shown.
    // The editor is tested at the time of use, since the bar can exist without one.
    connect(m_font, &QComboBox::activated, this, [this] {
        if (m_editor)
            m_editor->applyFontName(m_font->currentFont().family());
    });

    m_size = new QComboBox(this);
    m_size->setObjectName(names.size);
    m_size->setToolTip(tr("Font Size"));
    for (int size : standardSizes())
        m_size->addItem(QString::number(size), size);
    // Shown until the first sync(), which replaces it with the size at the caret.
    m_size->setCurrentIndex(int(standardSizes().indexOf(10)));
    m_size->setFocusPolicy(Qt::ClickFocus);
    addWidget(m_size);
    connect(m_size, &QComboBox::activated, this, [this](int index) {
        if (m_editor)
            m_editor->applySizeText(m_size->itemText(index));
    });

    m_color = new ColorBox(this);
    m_color->setObjectName(names.color);
    m_color->setToolTip(tr("Font Color"));
    m_color->setFocusPolicy(Qt::ClickFocus);
    addWidget(m_color);
    connect(m_color, &ColorBox::colorChosen, this, [this](const QColor &color) {
        if (m_editor)
            m_editor->applyColor(color);
    });

    addSeparator();
    m_bold = addCommand(names.bold, tr("Bold"), int(Icon::Bold), true);
    m_italic = addCommand(names.italics, tr("Italics"), int(Icon::Italic), true);
    m_underline = addCommand(names.underline, tr("Underline"), int(Icon::Underline), true);
    m_strike = addCommand(names.strike, tr("Strike-Through"), int(Icon::StrikeOut), true);
    addScriptCommands(names.superscript, names.subscript);
    addSeparator();
    m_bullets = addCommand(names.bullets, tr("Bullet Points"), int(Icon::Bullets), true);
    m_numbers = addCommand(names.numbers, tr("Numbered List"), int(Icon::Numbers), true);
    addLevelCommands(names.levelDown, names.levelUp);
    addSeparator();
    m_left = addCommand(names.left, tr("Left Justify"), int(Icon::Left), true);
    m_center = addCommand(names.center, tr("Center Justify"), int(Icon::Center), true);
    m_right = addCommand(names.right, tr("Right Justify"), int(Icon::Right), true);
    m_justify = addCommand(names.justify, tr("Justify"), int(Icon::Justify), true);
    // The group is exclusive, so checking one alignment unchecks the others. This is why sync()
    // sets only the one that applies.
    auto *alignment = new QActionGroup(this);
    for (QAction *a : {m_left, m_center, m_right, m_justify})
        alignment->addAction(a);
    m_left->setChecked(true);

    connect(m_bullets, &QAction::triggered, this, [this] {
        if (m_editor)
            m_editor->toggleBullets();
    });
    // Page mode calls toggleNumbers() and Dialog mode toggleArabicNumbers(), so this connection is
    // made in each layout and not in connectCommands().
    connect(m_numbers, &QAction::triggered, this, [this] {
        if (m_editor)
            m_editor->toggleNumbers();
    });
    addTableMenu(names.table);
    addPictureCommand(names.picture);
    // Justify exists only in this layout, so connectCommands(), which both layouts share, leaves
    // it out.
    connect(m_justify, &QAction::triggered, this, [this] {
        if (m_editor)
            m_editor->applyAlignment(Alignment::Justify);
    });

    // Comes after the actions have been created, because connectCommands() reads their pointers.
    connectCommands();
}

// The smaller layout: it has grow and shrink buttons in place of the font and size boxes, and no
// Justify button. Code shared by the two modes, sync() above all, must therefore allow for
// controls that were not created.
void RichTextToolBar::buildDialog()
{
    m_bold = addCommand(QStringLiteral("Action_Bold"), tr("Bold"), int(Icon::Bold), true);
    m_first = m_bold;
    m_italic = addCommand(QStringLiteral("Action_Italics"), tr("Italics"), int(Icon::Italic), true);
    m_underline = addCommand(QStringLiteral("Action_Underline"), tr("Underline"), int(Icon::Underline), true);
    m_strike = addCommand(QStringLiteral("Action_StrikeThrough"), tr("Strike-Through"), int(Icon::StrikeOut), true);
    addScriptCommands(QStringLiteral("Action_Superscript"), QStringLiteral("Action_Subscript"));
    addSeparator();
    m_grow = addCommand(QStringLiteral("Action_IncreaseSize"), tr("Increase Size"), int(Icon::Grow), false);
    m_shrink = addCommand(QStringLiteral("Action_DecreaseSize"), tr("Decrease Size"), int(Icon::Shrink), false);
    addSeparator();
    m_bullets = addCommand(QStringLiteral("Action_BulletList"), tr("Bullet List"), int(Icon::Bullets), true);
    m_numbers = addCommand(QStringLiteral("Action_NumberList"), tr("Number List"), int(Icon::Numbers), true);
    auto *lists = new QActionGroup(this);
    // Bullets and numbers exclude each other, but unlike the alignments both may be off, since a
    // paragraph need not be in a list. A plain exclusive group would not let the user switch off
    // the checked one.
    lists->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    lists->addAction(m_bullets);
    lists->addAction(m_numbers);
    addLevelCommands(QStringLiteral("Action_ListLevelDown"), QStringLiteral("Action_ListLevelUp"));
    addSeparator();
    m_left = addCommand(QStringLiteral("Action_Left"), tr("Left Justify"), int(Icon::Left), true);
    m_center = addCommand(QStringLiteral("Action_Center"), tr("Center Justify"), int(Icon::Center), true);
    m_right = addCommand(QStringLiteral("Action_Right"), tr("Right Justify"), int(Icon::Right), true);
    auto *alignment = new QActionGroup(this);
    for (QAction *a : {m_left, m_center, m_right})
        alignment->addAction(a);
    m_left->setChecked(true);
    addSeparator();
    m_color = new ColorBox(this);
    m_color->setObjectName(QStringLiteral("Button_Color"));
    m_color->setToolTip(tr("Font Color"));
    m_color->setFocusPolicy(Qt::ClickFocus);
    addWidget(m_color);

    addTableMenu(QStringLiteral("Action_Table"));
    addPictureCommand(QStringLiteral("Action_InsertPicture"));

    // The Page layout takes this name from its Names and puts it on the button; here it goes on
    // the action, as addCommand() does in this mode.
    m_spelling->setObjectName(QStringLiteral("Action_CheckSpelling"));
    m_spelling->setText(tr("Check Spelling"));
    m_spelling->setToolTip(tr("Check Spelling"));

    connectCommands();
    connect(m_grow, &QAction::triggered, this, [this] {
        if (m_editor)
            m_editor->increaseSize();
    });
    connect(m_shrink, &QAction::triggered, this, [this] {
        if (m_editor)
            m_editor->decreaseSize();
    });
    connect(m_bullets, &QAction::triggered, this, [this] {
        if (m_editor)
            m_editor->toggleBullets();
    });
    connect(m_numbers, &QAction::triggered, this, [this] {
        if (m_editor)
            m_editor->toggleArabicNumbers();
    });
    connect(m_color, &ColorBox::colorChosen, this, [this](const QColor &color) {
        if (m_editor)
            m_editor->applyColor(color);
    });
}

void RichTextToolBar::addScriptCommands(const QString &superscript, const QString &subscript)
{
    m_superscript = addCommand(superscript, tr("Superscript"), int(Icon::Superscript), true);
    m_subscript = addCommand(subscript, tr("Subscript"), int(Icon::Subscript), true);
}

// Down means deeper: m_levelDown increases the list level and is tied to 1 in connectCommands(),
// m_levelUp to -1. sync() enables both only inside a list.
void RichTextToolBar::addLevelCommands(const QString &down, const QString &up)
{
    m_levelDown = addCommand(down, tr("Increase List Level (Tab)"), int(Icon::LevelDown), false);
    m_levelUp = addCommand(up, tr("Decrease List Level (Shift+Tab)"), int(Icon::LevelUp), false);
}

void RichTextToolBar::addTableMenu(const QString &name)
{
    addSeparator();
    m_table = addCommand(name, tr("Table"), int(Icon::Table), false);
    m_tableMenu = new QMenu(this);
    m_tableMenu->setObjectName(QStringLiteral("menu_Table"));
    // Adds one menu item whose handler passes the current editor to the given function. The
    // function is captured by value because the connection lives on after this method returns.
    const auto item = [this](const QString &caption, const char *objectName, auto run) {
        QAction *action = m_tableMenu->addAction(caption, this, [this, run] {
            if (m_editor)
                run(m_editor.data());
        });
        action->setObjectName(QLatin1String(objectName));
        return action;
    };
    item(tr("Insert &Table..."), "item_InsertTable", [](RichEditor *e) { e->askInsertTable(); });
    m_tableMenu->addSeparator();
    item(tr("Insert &Row"), "item_InsertRow", [](RichEditor *e) { e->insertTableRow(); });
    item(tr("Insert &Column"), "item_InsertColumn", [](RichEditor *e) { e->insertTableColumn(); });
    item(tr("&Delete Row"), "item_DeleteRow", [](RichEditor *e) { e->deleteTableRow(); });
    item(tr("D&elete Column"), "item_DeleteColumn", [](RichEditor *e) { e->deleteTableColumn(); });
    // The states are worked out each time the menu opens, so they match the caret at that moment
    // without sync() having to keep them up to date.
    connect(m_tableMenu, &QMenu::aboutToShow, this, [this] {
        const bool inTable = m_editor && m_editor->inTable();
        const bool editable = m_editor && !m_editor->isReadOnly();
        for (QAction *action : m_tableMenu->actions()) {
            // Inserting a table needs the caret outside a table, and the row and column items need
            // it inside. With the caret in a cell, Insert Table is off and the other four are on;
            // in a read-only editor, or with none set, all five are off.
            if (!action->isSeparator())
                action->setEnabled(editable && (action->objectName() == QLatin1String("item_InsertTable") ? !inTable : inTable));
        }
    });
    m_table->setMenu(m_tableMenu);
    // The table action has no command of its own, so a plain click on the button opens the menu at
    // once.
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(m_table)))
        button->setPopupMode(QToolButton::InstantPopup);
}

void RichTextToolBar::addPictureCommand(const QString &name)
{
    QAction *picture = addCommand(name, tr("Insert Picture"), int(Icon::Picture), false);
    connect(picture, &QAction::triggered, this, [this] {
        if (m_editor)
            m_editor->askInsertPicture();
    });
}

// Makes the connections both layouts have in common; each of the actions named here must already
// exist. They use triggered, which setChecked() does not send, so sync() can move the check marks
// without changing the text.
void RichTextToolBar::connectCommands()
{
    const QList<std::pair<QAction *, Style>> styles{
        {m_bold, Style::Bold}, {m_italic, Style::Italic}, {m_underline, Style::Underline}, {m_strike, Style::StrikeOut},
        {m_superscript, Style::Superscript}, {m_subscript, Style::Subscript}};
    for (const auto &[action, style] : styles) {
        // The init capture copies the loop's value into the handler, which runs long after the
        // loop has ended.
        connect(action, &QAction::triggered, this, [this, style = style] {
            if (m_editor)
                m_editor->toggleStyle(style);
        });
    }
    for (const auto &[action, delta] : {std::pair{m_levelDown, 1}, std::pair{m_levelUp, -1}}) {
        connect(action, &QAction::triggered, this, [this, delta = delta] {
            if (m_editor)
                m_editor->changeListLevel(delta);
        });
    }
    const QList<std::pair<QAction *, Alignment>> aligns{
        {m_left, Alignment::Left}, {m_center, Alignment::Center}, {m_right, Alignment::Right}};
    for (const auto &[action, align] : aligns) {
        connect(action, &QAction::triggered, this, [this, align = align] {
            if (m_editor)
                m_editor->applyAlignment(align);
        });
    }
}

// Places the spelling action in front of the given one and returns its button, or null if the bar
// made no QToolButton for it. The button can be looked up and named only after insertAction() has
// created it.
QToolButton *RichTextToolBar::insertSpellingButton(QAction *before)
{
    insertAction(before, m_spelling);
    auto *button = qobject_cast<QToolButton *>(widgetForAction(m_spelling));
    if (button && m_mode == Mode::Page)
        button->setObjectName(m_names.spelling);
    return button;
}

void RichTextToolBar::setEditor(RichEditor *editor)
{
    if (m_editor == editor)
        return;
    // Cuts the links to the previous editor first; otherwise its caret movements would still call
    // sync() on a bar that now shows another editor.
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_editor = editor;
    setEnabled(editor != nullptr);
    if (!editor)
        return;
    // One edit can send several of these signals, so sync() may run more than once for it and must
    // stay harmless to repeat. The last connection disables the bar when the editor is destroyed
    // without setEditor() being called.
    m_connections = {
        connect(editor, &QTextEdit::cursorPositionChanged, this, &RichTextToolBar::sync),
        connect(editor, &QTextEdit::selectionChanged, this, &RichTextToolBar::sync),
        connect(editor, &QTextEdit::currentCharFormatChanged, this, &RichTextToolBar::sync),
        connect(editor, &QTextEdit::textChanged, this, &RichTextToolBar::sync),
        connect(editor, &RichEditor::formatChanged, this, &RichTextToolBar::sync),
        connect(editor, &QObject::destroyed, this, [this] { setEnabled(false); }),
    };
    // Shows the new editor's format at once, without waiting for its first signal.
    sync();
}

// Accepts null, so sync() can name a button that only one of the layouts has, such as Justify.
void RichTextToolBar::setChecked(QAction *action, bool on)
{
    if (action)
        action->setChecked(on);
}

void RichTextToolBar::showSize(int points)
{
    const QSignalBlocker block(m_size);
    // An odd size gets an entry of its own for as long as it is shown.
    for (int i = m_size->count() - 1; i >= 0; --i) {
        if (!standardSizes().contains(m_size->itemData(i).toInt()))
            m_size->removeItem(i);
    }
    int index = m_size->findData(points);
    // Inserts the size where it keeps the list ascending. For 15 the walk passes 8 to 14 and stops
    // at 16, so 15 goes in at index 7. For 80 it runs to the end, index 17.
    if (index < 0) {
        index = 0;
        while (index < m_size->count() && m_size->itemData(index).toInt() < points)
            ++index;
        m_size->insertItem(index, QString::number(points), points);
    }
    m_size->setCurrentIndex(index);
}

// Copies the format at the caret to the controls. The view depends on the layout, and the font
// box, size box, grow and shrink buttons are skipped where the layout lacks them.
void RichTextToolBar::sync()
{
    if (!m_editor)
        return;
    const RichTextSync::View v = RichTextSync::view(m_editor->formatState(),
                                                    m_mode == Mode::Page ? RichTextSync::Set::Page
                                                                         : RichTextSync::Set::Dialog);
    if (m_font) {
        const QSignalBlocker block(m_font);
        m_font->setCurrentFont(QFont(v.fontName));
    }
    if (m_size)
        showSize(v.pointSize);
    if (m_color) {
        const QSignalBlocker block(m_color);
        // While the box has the focus and the text has a valid colour, the box keeps what it
        // shows. Without focus, or when the format gives no valid colour, it is updated.
        if (!m_editor->formatState().color.isValid() || !m_color->hasFocus())
            m_color->setColor(v.color);
    }
    setChecked(m_bold, v.bold);
    setChecked(m_italic, v.italic);
    setChecked(m_underline, v.underline);
    setChecked(m_strike, v.strikeOut);
    const RichTextCommands::State state = m_editor->formatState();
    setChecked(m_superscript, state.superscript);
    setChecked(m_subscript, state.subscript);
    // Set without a null test because both layouts create the two level buttons.
    m_levelDown->setEnabled(state.numbering != RichTextCommands::Numbering::None);
    m_levelUp->setEnabled(state.numbering != RichTextCommands::Numbering::None);
    setChecked(m_bullets, v.bullets);
    setChecked(m_numbers, v.numbers);
    // Only the matching button is checked; its exclusive group unchecks the one before.
    switch (v.alignment) {
    case Alignment::Left: setChecked(m_left, true); break;
    case Alignment::Center: setChecked(m_center, true); break;
    case Alignment::Right: setChecked(m_right, true); break;
    case Alignment::Justify: setChecked(m_justify, true); break;
    }
    if (m_grow)
        m_grow->setEnabled(v.canIncrease);
    if (m_shrink)
        m_shrink->setEnabled(v.canDecrease);
}
