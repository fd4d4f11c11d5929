#pragma once

#include "notes/widgets/NoteTabBar.h"

#include <QTabWidget>

// The note tabs: a tab strip that stays quick with hundreds of notes open.
class NoteTabWidget final : public QTabWidget
{
public:
    explicit NoteTabWidget(QWidget *parent = nullptr)
        : QTabWidget(parent)
    {
        auto *bar = new NoteTabBar;
        setTabBar(bar);
        // Qt passes the request on only for its own close buttons.
        connect(bar, &QTabBar::tabCloseRequested, this, &QTabWidget::tabCloseRequested);
    }
};
