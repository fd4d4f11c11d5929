#include "notes/widgets/NoteTabBar.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>

NoteTabBar::NoteTabBar(QWidget *parent)
    : QTabBar(parent)
{
    connect(this, &QTabBar::currentChanged, this, &NoteTabBar::moveCloseButton);
}

template <typename Measure>
QSize NoteTabBar::measured(int index, QSize Measured::*which, Measure measure) const
{
    if (index >= m_measured.size())
        m_measured.resize(count());
    Measured &m = m_measured[index];
    const bool current = index == currentIndex();
    const bool button = tabButton(index, RightSide) || tabButton(index, LeftSide);
    const QString text = tabText(index);
    if (m.text != text || m.current != current || m.button != button) {
        const Key key{text, current, button};
        m = m_byCaption.value(key, Measured{text, current, button, {}, {}});
    }
    QSize &size = m.*which;
    if (!size.isValid()) {
        size = measure();
        // Captions of closed notes would pile up.
        if (m_byCaption.size() > 4 * count() + 64)
            m_byCaption.clear();
        m_byCaption.insert(Key{text, current, button}, m);
    }
    return size;
}

QSize NoteTabBar::tabSizeHint(int index) const
{
    // Qt measures the shortened caption of a minimum through here: that is no tab's size.
    if (m_measuringMinimum)
        return QTabBar::tabSizeHint(index);
    return measured(index, &Measured::size, [&] { return QTabBar::tabSizeHint(index); });
}

QSize NoteTabBar::minimumTabSizeHint(int index) const
{
    return measured(index, &Measured::minimum, [&] {
        const QScopedValueRollback measuring(m_measuringMinimum, true);
        return QTabBar::minimumTabSizeHint(index);
    });
}

// Qt may lay the strip out before or after telling of a tab added or removed:
// the entries are not shifted here, a tab whose entry does not fit it finds its size by caption.
void NoteTabBar::tabInserted(int index)
{
    m_measured.resize(count());
    QTabBar::tabInserted(index);
}

void NoteTabBar::tabRemoved(int index)
{
    m_measured.resize(count());
    QTabBar::tabRemoved(index);
}

void NoteTabBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        m_measured.clear();
        m_byCaption.clear();
    }
    QTabBar::changeEvent(event);
}

void NoteTabBar::showEvent(QShowEvent *event)
{
    QTabBar::showEvent(event);
    moveCloseButton(currentIndex());
}

void NoteTabBar::moveCloseButton(int index)
{
    // Hidden, the button only costs a layout per tab added; it comes with the strip.
    if (!isVisible())
        return;
    const auto side = ButtonPosition(style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, this));
    QAbstractButton *button = nullptr;
    for (int i = 0; m_close && i < count(); ++i) {
        if (tabButton(i, side) == m_close) {
            if (i == index)
                return;
            setTabButton(i, side, nullptr);
            button = m_close;
            break;
        }
    }
    if (index < 0)
        return;
    // Found on no tab: it went with its tab when that closed.
    if (!button) {
        auto *made = new QToolButton(this);
        made->setObjectName(QStringLiteral("button_CloseNoteTab"));
        made->setAutoRaise(true);
        made->setFocusPolicy(Qt::NoFocus);
        made->setIcon(style()->standardIcon(QStyle::SP_TabCloseButton, nullptr, this));
        made->setToolTip(QStringLiteral("Close Note"));
        made->setFixedSize(style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this) + 2,
                           style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this) + 2);
        connect(made, &QAbstractButton::clicked, this, [this] { emit tabCloseRequested(currentIndex()); });
        button = made;
        m_close = button;
    }
    setTabButton(index, side, button);
}
