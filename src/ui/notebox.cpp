#include "ui/notebox.h"

#include <algorithm>

#include <QMimeData>
#include <QTextCursor>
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
    connect(this, &QPlainTextEdit::textChanged, this, &NoteBox::fitWrapToChange);
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        m_change = {from, removed, added};
        // A long paragraph keeps its shaped glyphs between layouts: otherwise each placing of the
        // cursor and each paint shapes the whole paragraph again.
        for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() <= from + added; b = b.next())
            if (b.length() > kLongestWord)
                b.layout()->setCacheEnabled(true);
    });
}

// A word made long by the change crosses it: only the text around the change is looked at, unless
// the box already wraps anywhere and the change may have ended the long word (a removal or a blank).
void NoteBox::fitWrapToChange()
{
    const int from = std::max(0, m_change.from - kLongestWord - 1);
    const int to = std::min(document()->characterCount() - 1, m_change.from + m_change.added + kLongestWord + 1);
    QTextCursor around(document());
    around.setPosition(from);
    around.setPosition(std::max(from, to), QTextCursor::KeepAnchor);
    const QString text = around.selectedText();
    if (wordWrapMode() != QTextOption::WrapAnywhere) {
        if (holdsLongWord(text))
            setWrapAnywhere(true);
        return;
    }
    const QStringView added = QStringView(text).mid(m_change.from - from, m_change.added);
    if (m_change.removed > 0 || std::any_of(added.begin(), added.end(), [](QChar c) { return c.isSpace(); }))
        fitWrapTo(toPlainText());
}

void NoteBox::fitWrapTo(const QString &text)
{
    setWrapAnywhere(holdsLongWord(text));
}

void NoteBox::setWrapAnywhere(bool on)
{
    const QTextOption::WrapMode mode = on ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() == mode)
        return;
    // While it holds a long word the box is also laid out unshaped (no kerning): every key lays the
    // whole paragraph out again.
    QFont f = font();
    f.setStyleStrategy(on ? QFont::PreferNoShaping : QFont::PreferDefault);
    setFont(f);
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
        setWrapAnywhere(true);
    QPlainTextEdit::insertFromMimeData(source);
}
