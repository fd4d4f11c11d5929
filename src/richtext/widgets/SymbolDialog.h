#pragma once

#include <QDialog>

class QFontComboBox;
class QLabel;
class QTableView;
class SymbolTableModel;

// "Insert Symbol": the characters of a chosen font. Each insert reports the
// character and the font; the dialog stays open for more.
class SymbolDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit SymbolDialog(QWidget *parent = nullptr);

    void setFontFamily(const QString &family);
    QString fontFamily() const;
    bool selectCharacter(char32_t code); // false when the font lacks it
    char32_t currentCharacter() const;   // 0 when none is chosen
    SymbolTableModel *model() const { return m_model; }

public slots:
    // The &Insert button.
    void insertCurrent();

signals:
    void symbolChosen(char32_t code, const QString &fontFamily);

private:
    void showCurrent();

    QFontComboBox *m_fonts = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_code = nullptr;
    SymbolTableModel *m_model = nullptr;
};
