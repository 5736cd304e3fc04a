#pragma once
#include "app/services.h"

#include <QHash>
#include <QPrinter>
#include <QString>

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
    void nameDocument(const QString &name);

    std::unique_ptr<QPrinter> m_printer;
    QHash<QString, QString> m_givenFiles; // document name -> the file the practitioner gave for it
    bool m_chosen = false;                // the dialog was confirmed once
};
