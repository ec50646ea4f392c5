#pragma once

#include <QFileDialog>
#include <QObject>

#include <functional>

class QWidget;
class KivAppModel;
class KivCommunicationController;
class KivConfigPage;
class KivPageManager;

// EXPORT and IMPORT of the main window: the pages' values to a "*.zor" settings file, and a
// settings file back into the pages the user picks, followed by the controller's coefficient
// tables. The file format itself is KivSettingsFile's.
class KivSettingsCommands : public QObject
{
    Q_OBJECT

public:
    // The pages that store into an exported file, in the order they store.
    struct Pages
    {
        QList<KivConfigPage*> main;   // sensor mounting, engine, flybarless, tail gyro, swashplate
        QList<KivConfigPage*> wizard; // the wizard steps that show the same settings
        QList<KivConfigPage*> always; // autopilot, gimbal, centre setting
    };

    KivSettingsCommands(KivAppModel* model, KivCommunicationController* controller, KivPageManager* pageManager,
                        Pages pages, QWidget* window);

    // Where the file dialog opens: the program's folder when the user may write there (a
    // portable copy), else the user's documents.
    static QString startDirectory();

    // The file dialog of both commands, set up but not shown.
    static void setUpDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode);

    // The whole file as the pages show it now: the pages' values over the application model's
    // (so fields no page shows keep the controller's values), and the coefficient tables.
    QByteArray exportBytes() const;
    // Writes the pages' settings to `fileName` (".zor" appended as needed); tells the user and
    // returns false when it fails. Refused until the controller's parameters have been read: the
    // file carries the controller's coefficient tables, which only a read brings.
    bool exportTo(const QString& fileName);
    // Reads `path`; a file that is not a complete settings file is refused with a message before
    // anything changes, and so is any file while no controller is connected and read (its
    // coefficient tables could not be written, and the next read would replace the pages'
    // values). Runs the page choice; when the user confirms, marks the pages' changes and queues
    // the writes of the two coefficient tables, unless the file holds none (all zero): then the
    // controller keeps its own and the user is told. True when the file was applied.
    bool importFrom(const QString& path);

public slots:
    void SlotSAVE();
    void SlotLOAD();

private:
    QString chooseFile(QFileDialog::AcceptMode mode);
    void tell(const QString& title, const QString& text);
    // Tells the user and returns true when the command cannot run yet.
    bool refuseExport();
    bool refuseImport();
    // The dialog confirmed the name as typed; the ".zor" appended to it can name another file.
    bool confirmReplace(const QString& path);

    KivAppModel* m_model;
    KivCommunicationController* m_controller;
    KivPageManager* m_pageManager;
    Pages m_pages;
    QWidget* m_window;
};
