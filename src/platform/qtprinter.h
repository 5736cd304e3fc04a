#pragma once
#include "app/services.h"

#include <QPrinter>

#include <memory>

class QWidget;

// The system printer through QPrintDialog (CUPS printers, or a PDF file when none is installed).
// Nothing of printing is touched before the first preview or print: the printer object, which
// loads the print plugin and asks the print server, is made when first needed.
class PrintDialogPrinter : public PrinterDialog
{
public:
    QWidget *parent = nullptr;

    QSizeF pageInches() const override;
    QPagedPaintDevice *showPrinter(const QString &documentName) override;
    QString whyNotPrinting() const override;

    // The printer the dialog sets up, made on first use; a test points it at a PDF file before
    // the dialog shows.
    QPrinter &printer();

private:
    std::unique_ptr<QPrinter> m_printer;
    bool m_chosen = false; // the dialog was confirmed once
};
