#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

// The choices that keep a finance chart readable whatever it holds: where the
// date axis puts its labels and in what form, the colour of each series, and
// which value marks can be drawn without covering one another.
class ChartLayout final
{
public:
    enum class Unit { Day, Month, Year };
    struct Step {
        Unit unit = Unit::Day;
        int count = 1;
        bool operator==(const Step &) const = default;
    };
    struct Tick {
        QDate date;
        QString label;
    };

    // Every step the date axis may take, finest first.
    static const QList<Step> &steps();
    // The label form of a step, with or without the year (years are always written).
    static QString labelFormat(Step step, bool withYear);
    // The days from first to last that a step labels: day steps count back from
    // the last day (the newest is always labelled), month and year steps fall on
    // the first of a month or year that is a whole number of steps.
    static QList<QDate> tickDates(const QDate &first, const QDate &last, Step step);
    // The finest step whose labels, `measure`d, fit side by side along `width`
    // pixels; the coarsest when none does.
    static Step chooseStep(const QDate &first, const QDate &last, qreal width, const std::function<qreal(const QString &)> &measure);
    // The labels of a step; when the axis spans years, the first label and the first
    // of each new year carry the year.
    static QList<Tick> ticks(const QDate &first, const QDate &last, Step step);

    // The colour of the n-th account (from 0): far from the other accounts' and
    // from black, white and grey, which the total takes (the text colour).
    static QColor seriesColour(int account);

    struct Mark {
        QPointF at; // the point it labels
        QSizeF size;
        int series = 0;
    };
    // Where each mark, in order of importance, is drawn: above its point, below it
    // near the top, moved sideways to stay within `area`; a null rectangle for a
    // mark left out because it would still not fit, would cover one kept before,
    // or would crowd its own series (its marks keep a mark's width or more apart).
    static QList<QRectF> placeMarks(const QList<Mark> &marks, const QRectF &area, qreal gap = 2);
};
