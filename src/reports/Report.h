#pragma once

#include <QDateTime>
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// A report of our own layout, painted onto a PDF writer or a printer. Every page
// is framed: the title in bold and a field at the top, the printed-at line and
// "Page N of M" at the bottom. Lengths are pixels at 96 per inch on any device.
class Report
{
public:
    struct Frame {
        QString defaultTitle;   // "Morvane Tasks"
        QString previewCaption; // "Print Preview - Tasks"
        QString headerField;    // at the right of the title, may be empty
        QString footerName;     // "Tasks" gives "Tasks Printed at ..."
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
    };

    explicit Report(Frame frame);
    virtual ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const Frame &frame() const { return m_frame; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // A4, 10 mm margins, in the report's orientation; callers give it to the device.
    QPageLayout pageLayout() const;
    // Lays the report out on the device's page and paints every page. False when
    // the device cannot be painted on.
    bool render(QPagedPaintDevice *device, const QDateTime &printedAt);
    // The pages of the last render.
    int pageCount() const { return m_pages; }

    static constexpr qreal Dpi = 96;
    // A font of `points` at 96 per inch, the same on every device.
    static QFont font(qreal points, bool bold = false);
    // A 96-per-inch device to measure and lay out text on.
    static QPaintDevice *measureDevice();
    // "Tasks Printed at 14:05 on 16/12/2026": the locale's time and short date with the full year.
    static QString printedAtLine(const QString &name, const QDateTime &printedAt);

protected:
    // The body's size is known: lay it out. Returns the number of pages (at least 1).
    virtual int paginate(const QSizeF &body) = 0;
    // The painter's origin is the body's top left corner; it is clipped to the body.
    virtual void paintPage(QPainter &painter, int page, const QSizeF &body) = 0;

private:
    void paintFrame(QPainter &painter, const QRectF &page, int index, const QDateTime &printedAt) const;

    Frame m_frame;
    QString m_title;
    int m_pages = 0;
};
