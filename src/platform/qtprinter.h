#pragma once
#include "app/services.h"

#include <QPrinter>

class QWidget;

// The system printer through QPrintDialog (CUPS printers, or a PDF file when none is installed).
class PrintDialogPrinter : public PrinterDialog
{
public:
    QWidget *parent = nullptr;

    QSizeF pageInches() const override;
    QPagedPaintDevice *showPrinter(const QString &documentName) override;
    QString whyNotPrinting() const override;

    // The printer the dialog sets up; a test points it at a PDF file before the dialog shows.
    QPrinter &printer() { return m_printer; }

private:
    QPrinter m_printer{QPrinter::HighResolution};
    bool m_chosen = false; // the dialog was confirmed once
};
