#pragma once

#include <QDialog>

class GridTable;
class IconComboBox;
class Options;
class QSpinBox;
class QTableWidget;

// "Browse Events": the events of one category whose start falls in one year,
// sorted by date, a repeating one marked with the repeat picture.
class TfilterForm final : public QDialog
{
    Q_OBJECT
public:
    TfilterForm(const GridTable &events, const GridTable &types, const Options &options, int year, QWidget *parent = nullptr);

    // Lists the events of the chosen type and year again.
    void fill();

    static QIcon repeatIcon();

private:
    const GridTable &m_events;
    IconComboBox *m_type;
    QSpinBox *m_year;
    QTableWidget *m_list;
};
