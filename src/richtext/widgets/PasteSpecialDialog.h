#pragma once

#include "richtext/widgets/RichEditor.h"

#include <QDialog>

class QListWidget;

// Lets the user pick which of the clipboard's formats to paste.
class PasteSpecialDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit PasteSpecialDialog(const QList<RichEditor::PasteFormat> &formats, QWidget *parent = nullptr);

    static QString caption(RichEditor::PasteFormat format);

    void setChosenFormat(RichEditor::PasteFormat format);
    RichEditor::PasteFormat chosenFormat() const;

private:
    QList<RichEditor::PasteFormat> m_formats;
    QListWidget *m_list = nullptr;
};
