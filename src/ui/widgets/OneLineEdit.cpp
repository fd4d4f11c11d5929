/*
 * Replaces line breaks after a user edit; setText() does not emit textEdited, so the replacement
 * does not trigger itself.
 */
#include "ui/widgets/OneLineEdit.h"

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x2028) || c == QChar(0x2029);
}

} // namespace

OneLineEdit::OneLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (std::none_of(text.begin(), text.end(), isLineBreak))
            return;
        // A pair shrinks to one blank: in "a\r\nb" a cursor at 4 moves to 3.
        const int cursor = int(flattened(text.left(cursorPosition())).size());
        setText(flattened(text));
        setCursorPosition(cursor);
    });
}

QString OneLineEdit::flattened(const QString &text)
{
    QString out = text;
    // Pairs go first, or each would leave two blanks.
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : out) {
        if (isLineBreak(c))
            c = u' ';
    }
    return out;
}
