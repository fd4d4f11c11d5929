#pragma once

#include <QDate>
#include <QDialog>

class CheckDateEdit;
class GridTable;
class IconComboBox;
class Options;
class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class QToolButton;
class RichEditor;
class RichTextToolBar;

// The event editor: edits one row of the event table and writes it back when
// it closes, unless the event was cancelled, deleted or removed.
class TcalendarForm final : public QDialog
{
    Q_OBJECT
public:
    TcalendarForm(GridTable &events, int row, const GridTable &types, Options &options, const QString &templateFolder,
                  QWidget *parent = nullptr);

    void setFieldColours(const QColor &fields, const QColor &comment);
    // A row appended for this editor: cancelling removes it again.
    void setNewEvent(bool isNew) { m_new = isNew; }
    // Opened from one occurrence of a repeating event: the fields show that occurrence,
    // and saving or deleting asks whether only it or all occurrences change.
    void setOccurrence(const QDate &day);
    bool repeatOptionsCollapsed() const { return m_collapsed; }

    // The toolbar's commands.
    void saveEvent();
    void cancelEvent();
    void deleteEvent();
    void toggleRepeatOptions();
    void createTemplate();
    void loadTemplate();

    void reject() override; // Esc
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void readRow();
    // False when the user cancelled the question which occurrences change.
    bool writeRow();
    // What the fields would write into "Date" to the position column.
    QStringList fieldCells() const;
    void fillPositions();
    void applyRepeatRule();
    bool askBlankSubject();
    bool subjectBlank() const;

    GridTable &m_events;
    int m_row;
    Options &m_options;
    QString m_templateFolder;
    bool m_handled = true;
    bool m_collapsed = false;
    bool m_new = false;
    // A stored interval the box cannot show (below 1 or above its maximum),
    // written back as it was unless the user changes the box.
    QString m_keptInterval;
    QDate m_occurrence;
    QStringList m_openedCells;
    QString m_keptPosition; // a position the editor has no kind for (a quarterly one)

    QWidget *m_infoBar = nullptr;
    QWidget *m_repeatRow = nullptr;
    QDateEdit *m_date = nullptr;
    QLineEdit *m_subject = nullptr;
    IconComboBox *m_type = nullptr;
    QComboBox *m_repeat = nullptr;
    QSpinBox *m_interval = nullptr;
    CheckDateEdit *m_endDate = nullptr;
    CheckDateEdit *m_lastDay = nullptr;
    QComboBox *m_position = nullptr;
    QToolButton *m_toggle = nullptr;
    RichEditor *m_comment = nullptr;
    RichTextToolBar *m_toolBar = nullptr;
};
