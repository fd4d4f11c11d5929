#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class NoteSearch;
class NotesWorkspace;
class Options;
class QAction;
class QProgressDialog;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextDocument;
class QTimer;
class QToolButton;
class RichEditor;
class RichTextToolBar;

// The Notes component's page: the toolbar, one editor per tab of the tab
// strip at the bottom, and the find bar, over a NotesWorkspace.
class NotesPage final : public QWidget
{
    Q_OBJECT
public:
    NotesPage(const QString &dataDir, Options &options, QWidget *parent = nullptr);
    ~NotesPage() override;

    NotesWorkspace *workspace() const { return m_workspace; }
    RichEditor *currentEditor() const;
    RichEditor *editorAt(int index) const;
    QTabWidget *tabs() const { return m_tabs; }
    QTimer *notesTimer() const { return m_notesTimer; }

    // A note file handed in from outside (command line, second start): open it
    // by the usual rule, then let the notes timer bring the page forward.
    void openFromOutside(const QString &path);

    // Whether the Notes page is the one on screen: focus and spelling follow the tab only then.
    void setPageShown(bool shown);
    void toggleFindBar();
    // Notes options and the editor background; start-up runs it once the options are read.
    void applyOptions();
    void findNext();
    void findPrevious();

signals:
    // The notes timer fired: the window should show the Notes page.
    void showRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTextDocument *makeEditor();
    void releaseEditor(QTextDocument *document);
    void onNoteAdded(int index);
    void onNoteRemoved(int index);
    void placeEditor(int index);
    void showReadProgress(const QString &path, int percent);
    void onCurrentChanged(int index);
    void updateCaption(int index);
    void updateCommands();
    void applyBackground(RichEditor *editor) const;
    void showNoMatch(bool shown);
    void onNotesTimer();
    QToolButton *addButton(const char *name, const QString &caption, const QString &hint, QAction *action);
    QWidget *buildFindBar();

    Options &m_options;
    QString m_dataDir;
    NotesWorkspace *m_workspace = nullptr;
    NoteSearch *m_search = nullptr;
    QHash<const QTextDocument *, RichEditor *> m_editors;
    bool m_pageShown = false;
    bool m_syncingTabs = false;

    RichTextToolBar *m_format = nullptr;
    QTabWidget *m_tabs = nullptr;
    QTimer *m_notesTimer = nullptr;

    QMenu *m_saveMenu = nullptr;
    QMenu *m_tabMenu = nullptr;
    QAction *m_save = nullptr;        // item_SaveNote
    QAction *m_saveTab = nullptr;     // item_SaveNoteTab
    QAction *m_saveToolbar = nullptr; // toolbutton_SaveNote
    QAction *m_rename = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_find = nullptr;        // toolbutton_FindNote, checkable
    QAction *m_findItem = nullptr;    // "&Find Note..." of menu_Notes
    QAction *m_spellItem = nullptr;   // "Check S&pelling..." of menu_Notes
    QAction *m_insertDate = nullptr;  // item_InsertNote
    QAction *m_insertSymbol = nullptr;
    QAction *m_insertObject = nullptr;

    QWidget *m_findBar = nullptr;
    QLineEdit *m_searchBox = nullptr;
    QPushButton *m_findNextButton = nullptr;
    QPushButton *m_findPreviousButton = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWords = nullptr;
    QCheckBox *m_searchAll = nullptr;
    QLabel *m_noMatch = nullptr;
    QPointer<QProgressDialog> m_readProgress;
};
