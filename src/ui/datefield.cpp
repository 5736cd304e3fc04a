#include "ui/datefield.h"

#include "ui/eventhook.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

DateField::DateField(const QStringList &items, const QFont &font, QWidget *parent)
    : QComboBox(parent)
{
    // Editable through a line edit of its own: the list's popup is then made when first opened,
    // not with the field.
    auto *edit = new QLineEdit(this);
    edit->setPalette(palette());
    // A line edit with a completer of its own gets none made on the list's model, which the field
    // would drop at once (below): that one costs the start its copy of the model's signals.
    edit->setCompleter(new QCompleter(edit));
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    setFont(font); // before the items: the list is laid out in it when first opened
    addItems(items);
    lineEdit()->setMaxLength(2);
    setCompleter(nullptr); // no inline completion: the field shows what was typed
    // The combo box is its line edit's focus proxy and hands key and focus events to it
    // directly, past a filter on itself: they are taken where they arrive, on either object.
    m_hook = new EventHook(this, [this](QObject *, QEvent *event) { return fieldEvent(event); });
    lineEdit()->installEventFilter(m_hook);
    installEventFilter(m_hook);
}

// The hook goes first: the line edit, destroyed after this class's part, still sends events.
DateField::~DateField()
{
    delete m_hook;
}

bool DateField::fieldEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const QString text = k->text();
        if (!text.isEmpty() && text[0].isPrint()) {
            bool accepted = false;
            emit typed(text[0], accepted);
            return !accepted;
        }
        if (k->key() == Qt::Key_Backspace)
            return true; // discarded, like every key that is not a digit
    } else if (type == QEvent::FocusOut && focusBetweenControls(event)) {
        emit left();
    } else if (type == QEvent::FocusIn && focusBetweenControls(event)) {
        QLineEdit *e = lineEdit();
        QMetaObject::invokeMethod(
            e, [e] { e->selectAll(); }, Qt::QueuedConnection);
    }
    return false;
}
