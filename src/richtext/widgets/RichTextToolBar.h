#pragma once

#include "richtext/RichTextSync.h"

#include <QPointer>
#include <QToolBar>

class ColorBox;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QMenu;
class QToolButton;
class RichEditor;

// A formatting toolbar attached to one RichEditor at a time, kept in step with
// its caret. The page set (notes, diary page) has font, size and colour boxes,
// the four styles, bullets, numbers and four alignments; the dialog set (task
// and event comments) has actions for the styles, size up and down, bullet and
// number lists, three alignments and a colour box. Both sets add superscript
// and subscript after the styles, the list level buttons after the lists and,
// at the end, a table menu and Insert Picture.
class RichTextToolBar final : public QToolBar
{
    Q_OBJECT
public:
    enum class Mode { Page, Dialog };

    // Object names of the page set's controls; each page names its own.
    struct Names {
        QString font, size, color, bold, italics, underline, strike, bullets, numbers,
            left, center, right, justify, spelling,
            superscript, subscript, levelDown, levelUp, table, picture;
    };
    static Names notesNames();
    static Names diaryNames();

    explicit RichTextToolBar(Mode mode, const Names &names = notesNames(), QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }

    void setEditor(RichEditor *editor);
    RichEditor *editor() const { return m_editor; }

    // Shows the formatting at the editor's caret.
    void sync();

    // The first formatting control, for owners that put their own buttons before it.
    QAction *firstFormattingAction() const { return m_first; }
    // Spelling is the owner's to place: the dialog set's action is named
    // "Action_CheckSpelling"; in the page set insertSpellingButton() puts it in
    // this toolbar under the page's name.
    QAction *spellingAction() const { return m_spelling; }
    QToolButton *insertSpellingButton(QAction *before = nullptr);

signals:
    void spellingRequested();

private:
    QAction *addCommand(const QString &name, const QString &text, int icon, bool checkable);
    void buildPage(const Names &names);
    void buildDialog();
    void connectCommands(); // styles, list levels and the left, centre and right alignments
    void addScriptCommands(const QString &superscript, const QString &subscript);
    void addLevelCommands(const QString &down, const QString &up);
    void addTableMenu(const QString &name);
    void addPictureCommand(const QString &name);
    void setChecked(QAction *action, bool on);
    void showSize(int points);

    Mode m_mode;
    Names m_names;
    QPointer<RichEditor> m_editor;
    QList<QMetaObject::Connection> m_connections;

    QFontComboBox *m_font = nullptr;
    QComboBox *m_size = nullptr;
    ColorBox *m_color = nullptr;
    QAction *m_first = nullptr;
    QAction *m_bold = nullptr;
    QAction *m_italic = nullptr;
    QAction *m_underline = nullptr;
    QAction *m_strike = nullptr;
    QAction *m_grow = nullptr;
    QAction *m_shrink = nullptr;
    QAction *m_bullets = nullptr;
    QAction *m_numbers = nullptr;
    QAction *m_left = nullptr;
    QAction *m_center = nullptr;
    QAction *m_right = nullptr;
    QAction *m_justify = nullptr;
    QAction *m_spelling = nullptr;
    QAction *m_superscript = nullptr;
    QAction *m_subscript = nullptr;
    QAction *m_levelDown = nullptr;
    QAction *m_levelUp = nullptr;
    QAction *m_table = nullptr;
    QMenu *m_tableMenu = nullptr;
};
