#pragma once

#include <QString>
#include <QStringList>

class QApplication;

// The program's command-line options.
struct KivOptions
{
    bool demo = false;     // run the simulated controller inside the program
    QStringList ports;     // ports the enumerator cannot see (a pseudo-terminal, a socat link)
    QString backupFile;    // --backup FILE: save the controller's settings, no window
    QString restoreFile;   // --restore FILE: write a settings file to the controller, no window
    bool help = false;
    bool version = false;

    bool withoutWindow() const { return !backupFile.isEmpty() || !restoreFile.isEmpty(); }
};

// The one-line usage of a wrong command line.
QString kivUsage();
// What --help and --version print; the version is the project's.
QString kivVersion();
QString kivHelpText();
QString kivVersionText();

// Reads the options from the arguments (the program name first). Returns an empty string, or the
// one-line usage message for anything it does not know.
QString kivParseOptions(const QStringList& arguments, KivOptions& options);

// Runs the program on an application object made from the command line: refuses a second copy,
// builds model, link, splash and main window, runs the event loop, tears down in reverse.
// `lockDirectory` moves the single-instance lock (tests); empty means the user's runtime folder.
int kivRun(QApplication& app, const KivOptions& options, const QString& lockDirectory = {});

// --backup or --restore: runs on a core application, shows no window; returns the exit code.
int kivRunWithoutWindow(const KivOptions& options);
