#pragma once

#include <QComboBox>

class QImage;
class QStandardItemModel;

// A drop-down of two columns, a picture and a text, one line per entry. The
// closed box shows the text; typing selects by incremental search on the text.
class IconComboBox final : public QComboBox
{
    Q_OBJECT
public:
    explicit IconComboBox(int pictureWidth, QWidget *parent = nullptr);

    void addEntry(const QImage &picture, const QString &text);
    // The entry whose text equals the given one exactly, the last one when several do; -1 when none.
    int findEntry(const QString &text) const;

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStandardItemModel *m_entries;
    int m_pictureWidth;
};
