#pragma once

class OptionBinder;
class Options;
class QCheckBox;
class QWidget;

// The Notes group of the settings page: "General" and "File Management".
class NotesSettingsTabs final
{
public:
    NotesSettingsTabs() = delete;

    // Fills both tabs with option controls bound to the registry; returns the
    // file association box, which portable mode switches off and disables.
    static QCheckBox *build(QWidget *general, QWidget *fileManagement, OptionBinder &binder, Options &options);
    // After the stored values were loaded into the controls: the states that depend on them.
    static void applyLoaded(QWidget *general, const Options &options);
};
