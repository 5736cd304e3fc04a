#pragma once
#include <QComboBox>

// A birth-date field: an editable list whose line edit is its focus proxy. It reports the keys
// typed, which may be refused, and its leaving for another control; entering it selects its text.
class DateField : public QComboBox
{
    Q_OBJECT
public:
    // The font is taken before the items are added, which then need no second layout in it.
    DateField(const QStringList &items, const QFont &font, QWidget *parent);
    ~DateField() override;

signals:
    void typed(QChar key, bool &accepted); // accepted starts false: the key is refused unless set
    void left();

private:
    bool fieldEvent(QEvent *event); // true: the event was taken
    QObject *m_hook = nullptr;
};
