#pragma once

#include <QWidget>

// The "About" settings tab: product, version, the product's pages and "Check for Updates".
class AboutTab final : public QWidget
{
    Q_OBJECT
public:
    AboutTab(const QString &dataDir, QWidget *parent = nullptr);

signals:
    void checkForUpdatesClicked();
};
