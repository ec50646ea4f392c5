/*
 * Carries out the main window's Save and Load of settings files. An export copies the model's
 * sections, overlays the values currently on the pages (wizard or main pages, then the pages that
 * always apply) and builds the file bytes from that copy and the live model. An import needs a
 * connected controller whose settings have been read. KivFormOptional applies the chosen pages
 * from the file's stream, then the coefficient tables are read from the same stream and queued to
 * the controller at once. Every refusal or error goes to the user through tell.
 */
#include "app/settingscommands.h"

#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "pages/configpage.h"
#include "pages/formoptional.h"
#include "protocol/ver4factory.h"
#include "sections/settingsfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

// The window becomes the QObject parent, so Qt deletes these commands together with the window.
KivSettingsCommands::KivSettingsCommands(KivAppModel* model, KivCommunicationController* controller,
                                         KivPageManager* pageManager, Pages pages, QWidget* window)
    : QObject(window), m_model(model), m_controller(controller), m_pageManager(pageManager), m_pages(std::move(pages)),
      m_window(window)
{
}

// Prefers the program's own folder when it is writable, then the Documents folder, then the home
// folder when Documents is unknown.
QString KivSettingsCommands::startDirectory()
{
    const QString program = QCoreApplication::applicationDirPath();
    if (QFileInfo(program).isWritable())
        return program;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void KivSettingsCommands::setUpDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode)
{
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setAcceptMode(mode);
    // Saving accepts a new name, while opening accepts only an existing file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without a suffix gets .zor from the dialog.
    dialog.setDefaultSuffix(QStringLiteral("zor"));
    // The filter is one of the main window's texts, translated with them.
    dialog.setNameFilter(QCoreApplication::translate("ZORWindow", "ZOR Config(*.zor)"));
    dialog.setDirectory(startDirectory());
}

// An empty result means cancelled, and every caller treats it that way.
QString KivSettingsCommands::chooseFile(QFileDialog::AcceptMode mode)
{
    QFileDialog dialog;
    setUpDialog(dialog, mode);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void KivSettingsCommands::tell(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, m_window);
    // The object name lets this message be found by name.
    box.setObjectName(QStringLiteral("SettingsFileMessage"));
    box.exec();
}

bool KivSettingsCommands::refuseExport()
{
    // Export is refused only before the first read; a disconnected controller whose settings were
    // already read can still be exported.
    if (!m_model->notYetRead)
        return false;
    tell(tr("Export"), tr("The controller's settings have not been read yet.\n\nA settings file also carries the "
                          "controller's servo and governor coefficient tables, which only a read brings. Connect the "
                          "controller, wait until its settings have been read, then export."));
    return true;
}

bool KivSettingsCommands::refuseImport()
{
    // Import needs both a connection and a completed read, and the message names whichever one is
    // missing.
    if (m_model->connected && !m_model->notYetRead)
        return false;
    const QString state = m_model->connected ? tr("The controller's settings have not been read yet.")
                                             : tr("No controller is connected.");
    tell(tr("Import"), tr("%1\n\nAn imported file's coefficient tables are written to the controller at once, and "
                          "its other values wait on the pages for WRITE; reading the controller would replace them. "
                          "Connect the controller, wait until its settings have been read, then import.")
                           .arg(state));
    return true;
}

bool KivSettingsCommands::confirmReplace(const QString& path)
{
    QMessageBox box(QMessageBox::Warning, tr("Export"),
                    tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, m_window);
    box.setObjectName(QStringLiteral("SettingsFileReplace"));
    // No is the default, so pressing Enter does not replace the file.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QByteArray KivSettingsCommands::exportBytes() const
{
    KivAppModel pages;
    KivSettingsFile::copySections(*m_model, pages);
    // Unsaved edits on the pages go into the file, taken from the wizard pages in wizard mode and
    // from the main pages otherwise.
    for (KivConfigPage* page : m_model->wizardMode ? m_pages.wizard : m_pages.main)
        page->storeToModel(&pages);
    // The always-present pages are stored last, so where they share fields with the others, their
    // values win.
    for (KivConfigPage* page : m_pages.always)
        page->storeToModel(&pages);
    return KivSettingsFile::build(pages, *m_model);
}

bool KivSettingsCommands::exportTo(const QString& fileName)
{
    if (refuseExport())
        return false;
    // The suffix is applied here as well, so a caller may pass a name without .zor.
    const QString path = KivSettingsFile::withSuffix(fileName);
    QString reason;
    if (KivSettingsFile::save(path, exportBytes(), &reason))
        return true;
    tell(tr("Export"), tr("The settings could not be saved to\n%1\n\n%2").arg(QDir::toNativeSeparators(path), reason));
    return false;
}

bool KivSettingsCommands::importFrom(const QString& path)
{
    if (refuseImport())
        return false;
    QString reason;
    const QByteArray bytes = KivSettingsFile::load(path, &reason);
    if (bytes.isEmpty()) {
        tell(tr("Import"), tr("%1\nis not a settings file that can be imported: %2.\n\nNothing was changed.")
                               .arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    // The dialog consumes the page records, which leaves the stream positioned at the coefficient
    // records read below.
    QDataStream stream(bytes);
    KivFormOptional dialog(stream, m_pageManager, m_model, m_window);
    // Returns false on cancel, before any view is marked or anything is written.
    if (dialog.exec() != QDialog::Accepted)
        return false;

    m_model->markViews();
    if (!KivSettingsFile::holdsCoefficientTables(bytes)) {
        // Saved before any read: its zeros are no controller's tables and must not replace the real ones.
        tell(tr("Import"), tr("%1\nholds no coefficient tables (it was saved before the controller's settings had been "
                              "read). The controller keeps its own servo and governor coefficient tables; the chosen "
                              "pages show the file's other values.")
                               .arg(QDir::toNativeSeparators(path)));
        return true;
    }
    // The tables go into the live model and are written at once, unlike the page values, which
    // wait for WRITE.
    KivSettingsFile::readCoefficientRecords(stream, *m_model);
    KivSerialManager* manager = m_controller->serialManager();
    manager->enqueue(manager->factory()->createServoscof(m_model->servoscof));
    manager->enqueue(manager->factory()->createGv1COF(m_model->gv1cof));
    return true;
}

void KivSettingsCommands::SlotSAVE()
{
    if (refuseExport())
        return;
    // The refusal is checked before the dialog opens, so the user does not pick a file for
    // nothing.
    const QString file = chooseFile(QFileDialog::AcceptSave);
    if (file.isEmpty())
        return;
    const QString path = KivSettingsFile::withSuffix(file);
    // The dialog confirms replacing the name it returned itself; a name that withSuffix changed
    // needs a confirmation of its own.
    if (path != file && QFileInfo::exists(path) && !confirmReplace(path))
        return;
    // Passes the chosen name, and exportTo applies withSuffix again and repeats the refusal check.
    exportTo(file);
}

void KivSettingsCommands::SlotLOAD()
{
    if (refuseImport())
        return;
    const QString file = chooseFile(QFileDialog::AcceptOpen);
    if (!file.isEmpty())
        importFrom(file);
}
