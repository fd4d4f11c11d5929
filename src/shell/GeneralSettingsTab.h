#pragma once

#include <QObject>

class OptionBinder;
class Options;
class Spelling;
class QWidget;

// The settings tab "General": the window, the grids, spelling and report titles.
class GeneralSettingsTab final : public QObject
{
    Q_OBJECT
public:
    GeneralSettingsTab(QWidget *tab, Options &options, OptionBinder &binder, Spelling &spelling, QObject *parent);

signals:
    void resetWindowClicked();
    void resetColumnsClicked();
};
