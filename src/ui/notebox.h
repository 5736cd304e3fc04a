#pragma once
#include <QPlainTextEdit>

// The notes box. It wraps at word boundaries; while it holds a word too long for that (an unbroken
// line pasted or loaded, whose layout would take time growing with the square of its length) it
// wraps anywhere, which lays out any text in linear time.
class NoteBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit NoteBox(QWidget *parent = nullptr);
    // Puts the program's text in the box: the wrap mode changes on the side of the change where
    // neither text is laid out at word boundaries while it holds a long word.
    void setNoteText(const QString &text);

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    void fitWrapTo(const QString &text);
    void setWrapAnywhere(bool on); // and unshaped
    void fitWrapToChange();

    struct Change
    {
        int from = 0, removed = 0, added = 0;
    };
    Change m_change; // the last change of the text, from the document
};
