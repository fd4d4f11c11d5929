#pragma once

class Options;
class QWidget;

// The colour theme and the toolbar style over the main window: which controls
// share the control, chart and header colours. Components that shade their own
// cells (the month view) keep doing so; only their tool bars are painted here.
class ThemePainter final
{
public:
    explicit ThemePainter(const Options &options);

    // Paints `root` and everything in it. Pages built later are painted when first shown.
    void apply(QWidget *root) const;

private:
    const Options &m_options;
};
