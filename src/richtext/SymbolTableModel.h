#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QList>

// The characters one font has glyphs for, laid out in rows of a fixed width.
class SymbolTableModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int Columns = 16;
    enum Role { CodeRole = Qt::UserRole + 1 };

    explicit SymbolTableModel(QObject *parent = nullptr);

    void setFontFamily(const QString &family);
    QString fontFamily() const { return m_font.family(); }

    const QList<char32_t> &characters() const { return m_codes; }
    QModelIndex indexOf(char32_t code) const;
    char32_t codeAt(const QModelIndex &index) const; // 0 for an empty cell

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QFont m_font;
    QList<char32_t> m_codes;
};
