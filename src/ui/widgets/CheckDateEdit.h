#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class TypedDateEdit;

// A date picker that carries a check box: unchecked means "no date". Shows and
// reads dates with the stored short date form.
class CheckDateEdit final : public QWidget
{
    Q_OBJECT
public:
    explicit CheckDateEdit(QWidget *parent = nullptr);

    bool isChecked() const;
    void setChecked(bool checked);
    QDate date() const;
    void setDate(const QDate &date);

    // The stored form: the date's text when checked, empty otherwise. A text that
    // is not a date unchecks the box and shows today.
    QString text() const;
    void setText(const QString &text);

    // Where the editor goes over a grid cell: at least as wide as it needs.
    QRect cellGeometry(const QRect &cell) const;

    QCheckBox *checkBox() const { return m_check; }
    QDateEdit *dateEdit() const;

signals:
    // The user picked a day from the calendar or switched the box.
    void picked();

private:
    QCheckBox *m_check;
    TypedDateEdit *m_date;
};
