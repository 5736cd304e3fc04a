/*
 * Tells focus moves between controls from other focus changes by their reason.
 */
#include "ui/eventhook.h"

#include <QFocusEvent>

bool focusBetweenControls(const QEvent *event)
{
    // The cast is unchecked: pass only focus events.
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(event)->reason();
    return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}
