#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTabBar>

class QAbstractButton;

// A tab strip for any number of notes. Qt lays the whole strip out again at
// every tab inserted and for every tab's close button, measuring every tab
// each time: with hundreds of notes that grew with the square of their number.
// Here a tab is measured again only when its caption or state changed, and the
// one close button sits on the current tab, asking to close it as the strip's
// own buttons do.
class NoteTabBar final : public QTabBar
{
public:
    explicit NoteTabBar(QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void moveCloseButton(int index);

    struct Measured {
        QString text;
        bool current = false;
        bool button = false;
        QSize size;
        QSize minimum;
    };
    struct Key {
        QString text;
        bool current = false;
        bool button = false;
        bool operator==(const Key &) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed) { return qHashMulti(seed, key.text, key.current, key.button); }
    // The size from the cache, measured first when the tab is not as it was.
    template <typename Measure>
    QSize measured(int index, QSize Measured::*which, Measure measure) const;

    // One per tab, checked before use; tabs that moved find theirs by caption.
    mutable QList<Measured> m_measured;
    mutable QHash<Key, Measured> m_byCaption;
    mutable bool m_measuringMinimum = false;
    QPointer<QAbstractButton> m_close;
};
