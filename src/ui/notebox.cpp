#include "ui/notebox.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Longer words are wrapped anywhere: laid out at word boundaries they would take a noticeable time.
constexpr int kLongestWord = 1000;

bool holdsLongWord(const QString &text)
{
    int run = 0;
    for (QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWord)
            return true;
    }
    return false;
}

} // namespace

NoteBox::NoteBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Typing can make a word long, and erasing can end one: the mode follows the text once changed.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { fitWrapTo(toPlainText()); });
    // A long paragraph keeps its shaped glyphs between layouts: otherwise each placing of the
    // cursor and each paint shapes the whole paragraph again.
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() <= from + added; b = b.next())
            if (b.length() > kLongestWord)
                b.layout()->setCacheEnabled(true);
    });
}

void NoteBox::fitWrapTo(const QString &text)
{
    const QTextOption::WrapMode mode =
        holdsLongWord(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode)
        setWordWrapMode(mode);
}

void NoteBox::setNoteText(const QString &text)
{
    const bool longWord = holdsLongWord(text);
    if (longWord)
        fitWrapTo(text);
    setPlainText(text);
    if (!longWord)
        fitWrapTo(text);
}

void NoteBox::insertFromMimeData(const QMimeData *source)
{
    // Before the text goes in, so that it is laid out only once, in the fitting mode.
    if (source && source->hasText() && holdsLongWord(source->text()))
        setWordWrapMode(QTextOption::WrapAnywhere);
    QPlainTextEdit::insertFromMimeData(source);
}
