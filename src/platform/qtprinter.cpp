#include "platform/qtprinter.h"

#include "platform/qtservices.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>

QPrinter &PrintDialogPrinter::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

QSizeF PrintDialogPrinter::pageInches() const
{
    // The printer printing would use: the one chosen last, else the system's default one.
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    QPageSize size;
    // m_chosen is set only after printer() has made the object, so m_printer is not null here.
    if (m_chosen) {
        size = m_printer->pageLayout().pageSize();
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return a4;
        size = info.defaultPageSize();
    }
    const QSizeF inches = size.size(QPageSize::Inch);
    return inches.isEmpty() ? a4 : inches;
}

// Names the document; printing into a file offers a file of that name, in the folder of the last
// file (the home folder at first). A file name the practitioner gave is offered again for the same
// document only (one set before any document, for the first one).
void PrintDialogPrinter::nameDocument(const QString &name)
{
    QPrinter &p = printer();
    const QString previous = p.docName().isEmpty() ? name : p.docName();
    const QString last = p.outputFileName();
    const QFileInfo file(last);
    if (p.outputFormat() == QPrinter::PdfFormat && !file.fileName().isEmpty()) {
        if (file.completeBaseName() != previous)
            m_givenFiles.insert(previous, last);
        else
            m_givenFiles.remove(previous);
    }
    p.setDocName(name);
    if (p.outputFormat() != QPrinter::PdfFormat)
        return;
    if (const auto given = m_givenFiles.constFind(name); given != m_givenFiles.cend()) {
        p.setOutputFileName(*given);
        return;
    }
    const QString folder = file.fileName().isEmpty() ? QDir::homePath() : file.absolutePath();
    p.setOutputFileName(QDir(folder).filePath(name + QStringLiteral(".pdf")));
}

QPagedPaintDevice *PrintDialogPrinter::showPrinter(const QString &documentName)
{
    nameDocument(documentName);
    QPrintDialog dialog(&printer(), parent);
    platform::keepAbove(dialog);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    m_chosen = true;
    return m_printer.get();
}

QString PrintDialogPrinter::whyNotPrinting() const
{
    if (m_printer && m_printer->outputFormat() == QPrinter::PdfFormat) {
        const QString path = m_printer->outputFileName();
        if (path.isEmpty())
            return QStringLiteral("aucun fichier PDF n'a été choisi.");
        const QFileInfo file(path);
        // The folder is tested first, because a missing folder would also make the file unwritable
        // and is the more useful reason.
        if (!file.absoluteDir().exists())
            return QStringLiteral("le dossier « %1 » n'existe pas.").arg(QDir::toNativeSeparators(file.absolutePath()));
        return QStringLiteral("le fichier « %1 » ne peut pas être écrit.").arg(QDir::toNativeSeparators(path));
    }
    const QString name = m_printer ? m_printer->printerName() : QString();
    if (name.isEmpty())
        return QStringLiteral("aucune imprimante n'est disponible.");
    return QStringLiteral("l'imprimante « %1 » refuse le travail.").arg(name);
}
