#pragma once

#include "core/CellSearch.h"

#include <QString>
#include <QWidget>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// What every find bar shows: a close button, the search box, Find Next and Find
// Previous, Match Case, Whole Words where the bar has it, and "No Matches Found".
// Escape in the box closes the bar. The owner finds and shows the match.
class FindBar : public QWidget
{
    Q_OBJECT
public:
    // The object names of the bar and its controls; no wholeWords: no such box.
    struct Names {
        const char *panel;
        const char *close;
        const char *box;
        const char *next;
        const char *previous;
        const char *matchCase;
        const char *wholeWords;
        const char *noMatch;
    };
    // A bar under a page, or the footer of a table in a dialog (plainer, always
    // enabled buttons, the box taking the width).
    enum class Look { Bar, Footer };

    FindBar(CellSearch &search, const Names &names, Look look, QWidget *parent = nullptr);

    // Shows the bar with the focus in the search box, or hides it.
    void toggle();
    void findNext();
    void findPrevious();

signals:
    void shownChanged(bool shown);
    // The text or an option changed: a new search starts.
    void searchChanged();

protected:
    virtual std::optional<CellSearch::Cell> find(bool forward) = 0;
    virtual void showMatch(const CellSearch::Cell &cell) = 0;
    // An option of the owner's, after the built-in ones.
    void addOption(QWidget *option);
    // The owner's option changed the search.
    void optionChanged();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showResult(const std::optional<CellSearch::Cell> &cell);

    QLineEdit *m_box;
    QLabel *m_noMatch;
    QBoxLayout *m_options;
};
