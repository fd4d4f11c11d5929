#pragma once

#include <QWidget>

class DiaryBook;
class GridTable;
class QLabel;
class RichEditor;
class RichTextToolBar;

// The Diary component's page: the day caption and its navigation, the
// formatting toolbar, the page editor and the two stamps, over a DiaryBook.
class DiaryPage final : public QWidget
{
    Q_OBJECT
public:
    explicit DiaryPage(GridTable &table, QWidget *parent = nullptr);

    DiaryBook *book() const { return m_book; }
    RichEditor *editor() const { return m_editor; }

    // ShowDiaryDate: the caption, and the toolbar in line with the caret.
    void showDate();
    void previousDay();
    void nextDay();
    void currentDay();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStamps();

    DiaryBook *m_book = nullptr;
    RichEditor *m_editor = nullptr;
    RichTextToolBar *m_format = nullptr;
    QLabel *m_current = nullptr;
    QLabel *m_created = nullptr;
    QLabel *m_modified = nullptr;
};
