// EXPORT and IMPORT in the running program against the simulated controller: the exported bytes,
// the file dialog, wizard mode, the page choice of an import, the coefficient writes that follow
// it, and files that must be refused before anything changes or is sent.

#include "app/settingscommands.h"
#include "pages/autopilotpage.h"
#include "pages/centersetpage.h"
#include "pages/enginepage.h"
#include "pages/flybarlesspage.h"
#include "pages/formoptional.h"
#include "pages/gimbalpage.h"
#include "pages/sensormountingpage.h"
#include "pages/swashpage.h"
#include "pages/tailgyropage.h"
#include "protocol/commandids.h"
#include "sections/settingsfile.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "support/modals.h"
#include "support/programfixture.h"
#include "support/settingsfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace KivCmd;
using TestSupport::App;
using TestSupport::Modals;

namespace {

// Opens with WriteOnly, so an existing file is emptied first. Because QVERIFY returns from this
// helper, a failed open marks the test failed but the caller carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Counts how often one command id appears in a list of received ids, such as the simulated
// controller's record of commands.
int count(const QList<quint16>& ids, quint16 id)
{
    return int(std::count(ids.cbegin(), ids.cend(), id));
}

} // namespace

// Runs each test against a fresh program and simulated controller holding the known file's values.
// The rows of badFilesAreRefused and refusedFilesSentNothing are the exception: they share one
// program, so the last function can check what all the refusals sent.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Decides per test function whether to build a new program or keep the one the previous
    // refusal row used.
    void init();
    void cleanup();
    void cleanupTestCase();
    void exportTakesThePagesValues_data();
    void exportTakesThePagesValues();
    void exportThroughTheFileDialog_data();
    void exportThroughTheFileDialog();
    void exportAsksBeforeReplacingTheSuffixedFile_data();
    void exportAsksBeforeReplacingTheSuffixedFile();
    void exportAndImportWaitForTheRead_data();
    void exportAndImportWaitForTheRead();
    void importOfAFileWithoutTablesKeepsTheControllers();
    void importThroughTheFileDialog();
    void wizardModeTakesRecords3To8FromTheSteps();
    void failedSaveTellsTheUser();
    void importSelectAllFillsEveryPageAndWritesTheTables();
    void importWithNoBoxChangesNoPage();
    void tailGyroAndServoTypeRefreshSeparately_data();
    void tailGyroAndServoTypeRefreshSeparately();
    void cancelChangesNothing();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void refusedFilesSentNothing();

private:
    // Reached through the frame each time, because init can replace m_app and with it the frame
    // and its settings commands.
    KivSettingsCommands* commands() const { return m_app->frame()->settingsCommands(); }
    // Every page at the values of a model with all sections at their defaults: unlike every
    // field of the known file.
    void blankPages();
    // Imports `path`, ticking `boxes` (object names) and pressing `button` in the page choice.
    bool import(const QString& path, const QStringList& boxes, const char* button, Modals** seen = nullptr);
    // The file as the main pages show it, over the file's own values for what no page shows.
    QByteArray pagesOverKnownFile() const;
    // A widget on the page whose form has the object name `page`.
    QWidget* widget(const QString& page, const QString& name) const;

    // The program under test with its simulator. It is reset before every test except a kept
    // refusal row, and released at the end of the case.
    std::unique_ptr<App> m_app;
    // One temporary folder for the whole case, so files from earlier tests and rows stay in it.
    // Tests that test for existence remove their path first.
    QTemporaryDir m_dir;
    bool m_keep = false; // the refusal rows share one program
};

void TestSettings::init()
{
    // True for the two functions whose rows share one program.
    const bool refusal = QByteArray(QTest::currentTestFunction()) == "badFilesAreRefused"
        || QByteArray(QTest::currentTestFunction()) == "refusedFilesSentNothing";
    // Keeps the program only when one exists, the previous cleanup kept it, and this test again
    // belongs to the sharing pair.
    if (m_app && m_keep && refusal)
        return;
    // The old program and its simulator go before the new one is built, so two never run at once.
    m_app.reset();
    // Only the exportAndImportWaitForTheRead rows whose tag starts with "connected" connect; its
    // "no controller" rows start without a controller. Every other test connects.
    const bool connected = QByteArray(QTest::currentTestFunction()) != "exportAndImportWaitForTheRead"
        || QByteArray(QTest::currentDataTag()).startsWith("connected");
    m_app = std::make_unique<App>(connected);
    // Set before start, so the first read fills the model and the pages from the known file.
    TestSupport::setKnownValues(m_app->sim.parameters);
    m_app->program->start();
    // Waiting for the first read only makes sense with a controller attached.
    if (connected)
        QVERIFY(m_app->ready());
    // Marks the program for reuse by the next refusal row.
    m_keep = refusal;
}

void TestSettings::cleanup()
{
    // The program is dropped after any test that is not a kept refusal row. It is also dropped
    // after refusedFilesSentNothing, the last user of the shared program, and after any failure,
    // so the next init starts fresh.
    if (!m_keep || QByteArray(QTest::currentTestFunction()) == "refusedFilesSentNothing" || QTest::currentTestFailed()) {
        m_app.reset();
        m_keep = false;
    }
    // Checks after every test that no malformed frame went between the program and the simulator.
    TestSupport::verifyNoBadFrames();
}

void TestSettings::cleanupTestCase()
{
    // Releases a program that is still kept, before the final frame check.
    m_app.reset();
    TestSupport::verifyNoBadFrames();
}

void TestSettings::blankPages()
{
    // A default-constructed model, so its values differ from every field of the known file.
    KivAppModel blank;
    for (const char* page : {"SensorMountingPage", "EnginePage", "FlybarlessPage", "HeadLockPage", "SwashPage",
                             "AutoPilotPage", "GimbalPage", "CenterSetPage"}) {
        // The valid flags are set again before each page's update, so each call sees them set
        // whatever an earlier call did to the model.
        blank.swashplateValid = blank.headlockValid = blank.servoTypeValid = blank.engineValid = 1;
        m_app->frame()->pageManager()->updatePage(&blank, QString::fromLatin1(page));
    }
}

bool TestSettings::import(const QString& path, const QStringList& boxes, const char* button, Modals** seen)
{
    // Handles only the page-choice form and ignores other modals. Ticking is done by clicking,
    // which toggles each named box from its state when the form opens.
    auto* modals = new Modals([&](QWidget* w) {
        auto* form = qobject_cast<KivFormOptional*>(w);
        if (!form)
            return;
        for (const QString& name : boxes)
            form->findChild<QCheckBox*>(name)->click();
        // Pressing PB_UPDATE applies the import. Pressing PB_CANCEL makes importFrom return false.
        form->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
    // Parenting to the test object means a Modals handed back through `seen` is not left unowned.
    modals->setParent(this);
    // The form appears and is answered by the callback while this call runs. The result says
    // whether the import was applied.
    const bool applied = commands()->importFrom(path);
    // Callers that pass `seen` read its seen and messages lists and must delete it themselves.
    if (seen)
        *seen = modals;
    else
        delete modals;
    return applied;
}

QByteArray TestSettings::pagesOverKnownFile() const
{
    // The model starts from the known file's page records, then its coefficient records, read in
    // that order from one stream.
    KivAppModel m;
    QDataStream in(TestSupport::knownFile());
    KivSettingsFile::readPageRecords(in, m);
    KivSettingsFile::readCoefficientRecords(in, m);
    KivAppFrame* f = m_app->frame();
    // Each main page stores its widgets over those values. Fields no page shows keep the file's
    // values, and the centre-set page is left out.
    for (KivConfigPage* page : std::initializer_list<KivConfigPage*>{f->sensorMountingPage(), f->enginePage(), f->flybarlessPage(),
                                                                     f->tailGyroPage(), f->swashPage(), f->autoPilotPage(),
                                                                     f->gimbalPage()})
        page->storeToModel(&m);
    // The same combined model is passed as both arguments. The result equals the known file only
    // when every one of these pages shows the file's values.
    return KivSettingsFile::build(m, m);
}

QWidget* TestSettings::widget(const QString& page, const QString& name) const
{
    // Returns the first page whose content has that object name. The result is nullptr when no
    // page matches, and also when the page lacks the child.
    for (KivAnimationWidget* p : m_app->frame()->pageManager()->pages())
        if (p->content()->objectName() == page)
            return p->content()->findChild<QWidget*>(name);
    return nullptr;
}

// The controller (and so the application model) holds the known file; one widget of one page
// is set away from it, and the exported file holds that page's value in its place, the
// controller's everywhere else.
void TestSettings::exportTakesThePagesValues_data()
{
    QTest::addColumn<bool>("wizard");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("offset"); // in the file; -1: the file does not change
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray checked("checked");
    const QByteArray value("value");
    // Turns the hex text into the bytes expected at `offset`. An empty text gives no bytes, which
    // goes with offset -1.
    auto row = [&](const char* tag, bool wizard, const char* page, const char* widget, const QByteArray& property,
                   const QVariant& v, int offset, const char* hex) {
        QTest::newRow(tag) << wizard << QString::fromLatin1(page) << QString::fromLatin1(widget) << property << v << offset
                           << QByteArray::fromHex(hex);
    };
    // The first rows change main pages with wizard mode off. The wizard rows change step pages 2
    // to 7 at the same offsets, and the autopilot and gimbal pages, which the wizard also reads.
    row("autopilot pitch V", false, "AutoPilotPage", "SB_PitchV", value, 1.9, 56, "3ffe666660000000");   // autoValue3
    row("autopilot max acc.", false, "AutoPilotPage", "AccPitch", value, 2.5, 152, "4004000000000000");  // autoValue15
    row("notch", false, "AutoPilotPage", "DSB_ParamA", value, 3.3, 168, "21");
    row("engine mode", false, "EnginePage", "RB_Direct", checked, true, 185, "00");
    row("tail limit", false, "HeadLockPage", "SB_Limit1", value, 90, 188, "5a");
    row("servo type", false, "HeadLockPage", "RB_Analog", checked, true, 331, "0000");
    row("mounting", false, "SensorMountingPage", "DSB_IMUx", value, 9, 283, "3fb70a3d80000000");
    row("swashplate", false, "SwashPage", "SB_TRIMLEFT", value, 7, 342, "07");
    row("flybarless", false, "FlybarlessPage", "SB_AileFF", value, 250, 371, "00fa");
    row("gimbal", false, "GimbalPage", "PitchMax", value, 25, 401, "000000fa");
    // The centre page stores into the centre-set record, which holds no bytes.
    row("centre", false, "CenterSetPage", "SB_EDIT_AILE", value, 37, -1, "");
    row("wizard mounting", true, "Step2Page", "DSB_IMUx", value, 9, 283, "3fb70a3d80000000");
    row("wizard swashplate", true, "Step4Page", "SB_TRIMLEFT", value, 7, 342, "07");
    row("wizard flybarless", true, "Step5Page", "SB_AileFF", value, 250, 371, "00fa");
    row("wizard tail limit", true, "Step6Page", "SB_Limit1", value, 90, 188, "5a");
    row("wizard servo type", true, "Step6Page", "RB_Analog", checked, true, 331, "0000");
    row("wizard engine mode", true, "Step7Page", "RB_Direct", checked, true, 185, "00");
    row("wizard autopilot", true, "AutoPilotPage", "SB_PitchQ", value, 0.8, 8, "3fe99999a0000000"); // autoValue17
    row("wizard notch", true, "AutoPilotPage", "DSB_ParamC", value, 2.0, 170, "14");
    row("wizard gimbal", true, "GimbalPage", "PitchMax", value, 25, 401, "000000fa");
}

void TestSettings::exportTakesThePagesValues()
{
    QFETCH(bool, wizard);
    QFETCH(QString, page);
    QFETCH(QString, widget);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    // The failure message names the page and widget, so a renamed widget is easy to find.
    QWidget* w = this->widget(page, widget);
    QVERIFY2(w, qPrintable(page + QLatin1Char('/') + widget));
    // Set before the change, so the export reads the step pages or the main pages as the row asks.
    m_app->model()->wizardMode = wizard ? 1 : 0;
    QVERIFY(w->setProperty(property.constData(), value));
    // Confirms the widget kept the value, for example that its range did not clamp it to something
    // equal to the file.
    QCOMPARE(w->property(property.constData()), value);

    QByteArray expected = TestSupport::knownFile();
    if (offset >= 0) {
        // Guards against a row whose new value equals the file's and so proves nothing.
        QVERIFY(expected.mid(offset, bytes.size()) != bytes); // the page really differs
        expected.replace(offset, bytes.size(), bytes);
    }
    // Typed without a suffix, so the file written is `pages.zor`.
    const QString typed = m_dir.filePath(QStringLiteral("pages"));
    QVERIFY(commands()->exportTo(typed));
    QFile file(typed + QStringLiteral(".zor"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // A settings file is 542 bytes long, the only size an import accepts.
    QCOMPARE(saved.size(), 542);
    const QList<QByteArray> records = TestSupport::knownRecords();
    int at = 0;
    // Records are compared one by one from offset 0, each advancing by its size from knownRecords.
    // A failure names the record number with both hex values.
    for (int i = 0; i < records.size(); ++i) {
        const int size = int(records[i].size());
        QVERIFY2(saved.mid(at, size) == expected.mid(at, size),
                 qPrintable(QStringLiteral("record %1: %2 instead of %3").arg(i + 1)
                                .arg(QString::fromLatin1(saved.mid(at, size).toHex()),
                                     QString::fromLatin1(expected.mid(at, size).toHex()))));
        at += size;
    }
}

void TestSettings::exportThroughTheFileDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // ".zor" is kept, any other suffix gets ".zor" appended (b.txt gives b.txt.zor), and no suffix
    // gets it too.
    QTest::newRow("zor kept") << "a.zor" << "a.zor";
    QTest::newRow("txt gets zor") << "b.txt" << "b.txt.zor";
    QTest::newRow("no suffix") << "c" << "c.zor";
}

void TestSettings::exportThroughTheFileDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    QStringList filters;
    QString directory;
    // Starts as AcceptOpen, so the comparison below fails unless the dialog was really shown in
    // save mode.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    Modals modals([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d)
            return;
        filters = d->nameFilters();
        directory = d->directory().absolutePath();
        mode = d->acceptMode();
        // Saves a picture of the dialog only when ZOR_SCREENSHOT_DIR is set.
        if (!qEnvironmentVariableIsEmpty("ZOR_SCREENSHOT_DIR"))
            d->grab().save(QDir(qEnvironmentVariable("ZOR_SCREENSHOT_DIR")).filePath(QStringLiteral("export-dialog.png")));
        // A full path in the test's own fresh folder, so the folder afterwards holds only what the
        // export wrote.
        d->selectFile(dir.filePath(typed));
        static_cast<QDialog*>(d)->accept();
    });
    // One change on a page, so the saved file differs from the known file in a single byte.
    m_app->frame()->tailGyroPage()->limit1->setValue(90);
    m_app->find<KivPushButton>("DPB_SAVE")->click();
    QCOMPARE(filters, QStringList{QStringLiteral("ZOR Config(*.zor)")});
    QCOMPARE(mode, QFileDialog::AcceptSave);
    QCOMPARE(directory, QDir(KivSettingsCommands::startDirectory()).absolutePath());
    // The fresh folder holds exactly one file, named by the suffix rule.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{saved});
    // With nothing to replace, no question follows the dialog.
    QCOMPARE(modals.seen, QStringList{QStringLiteral("QFileDialog")});
    QByteArray expected = TestSupport::knownFile();
    expected[188] = '\x5a'; // the tail page's servo limit 1
    QCOMPARE(KivSettingsFile::load(dir.filePath(saved)).toHex(), expected.toHex());
}

// The dialog asks before replacing the name as typed; when ".zor" is appended, the file written
// is another one, which may exist too.
void TestSettings::exportAsksBeforeReplacingTheSuffixedFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("replace");
    QTest::newRow("replace") << true << true;
    QTest::newRow("keep") << true << false;
    QTest::newRow("no such file") << false << false;
}

void TestSettings::exportAsksBeforeReplacingTheSuffixedFile()
{
    QFETCH(bool, exists);
    QFETCH(bool, replace);
    QTemporaryDir dir;
    // The suffixed name. The dialog is given heli.txt, which does not exist, so only the program
    // can notice that this file does.
    const QString path = dir.filePath(QStringLiteral("heli.txt.zor"));
    // Same size as a real settings file, so only the content tells whether it was replaced.
    const QByteArray old(542, 'x');
    if (exists)
        writeFile(path, old);
    QString question;
    Modals modals([&](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w)) {
            d->selectFile(dir.filePath(QStringLiteral("heli.txt")));
            static_cast<QDialog*>(d)->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            question = box->text();
            // Yes replaces the file, and No keeps the old content.
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        }
    });
    m_app->find<KivPushButton>("DPB_SAVE")->click();
    if (exists) {
        QCOMPARE(modals.seen, (QStringList{QStringLiteral("QFileDialog"), QStringLiteral("SettingsFileReplace")}));
        QCOMPARE(question, QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)));
    } else {
        QCOMPARE(modals.seen, QStringList{QStringLiteral("QFileDialog")});
    }
    // The file holds the exported bytes unless it existed and the user answered No.
    QCOMPARE(KivSettingsFile::load(path), !exists || replace ? TestSupport::knownFile() : old);
    // The name as typed, without the suffix, is never created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("heli.txt.zor")});
}

// Before the controller's parameters have been read the application model holds no coefficient
// tables: an export would save zeros, and an import could not write its tables (a read would
// soon replace the pages' values too). Both are refused, with a message, before any dialog.
void TestSettings::exportAndImportWaitForTheRead_data()
{
    QTest::addColumn<bool>("import");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no controller: export") << false << "The controller's settings have not been read yet.";
    QTest::newRow("no controller: import") << true << "No controller is connected.";
    QTest::newRow("connected, not read: export") << false << "The controller's settings have not been read yet.";
    QTest::newRow("connected, not read: import") << true << "The controller's settings have not been read yet.";
}

void TestSettings::exportAndImportWaitForTheRead()
{
    QFETCH(bool, import);
    QFETCH(QString, reason);
    // The connected rows fake the time before the first read. The others check that init started
    // without a controller.
    if (QByteArray(QTest::currentDataTag()).startsWith("connected"))
        m_app->model()->notYetRead = 1; // as between connecting and the end of the first read
    else
        QVERIFY(!m_app->model()->connected);
    const QString path = m_dir.filePath(QStringLiteral("early.zor"));
    // Clears a file left in the shared folder by an earlier row. Import rows need the file, export
    // rows must prove none is written.
    QFile::remove(path);
    if (import)
        writeFile(path, TestSupport::knownFile());
    // What an export would hold now, kept to show that neither refusal changes the pages.
    const QByteArray pagesBefore = commands()->exportBytes();

    {
        // The buttons and the direct calls are each checked, each in its own scope, so every
        // Modals records only its own messages.
        Modals modals([](QWidget*) {});
        m_app->find<KivPushButton>(import ? "DPB_OPEN" : "DPB_SAVE")->click();
        QCOMPARE(modals.seen, QStringList{QStringLiteral("SettingsFileMessage")});
        // The message opens with the reason followed by a blank line. value(0) is empty when no
        // message came.
        QVERIFY2(modals.messages.value(0).startsWith(reason + QStringLiteral("\n\n")), qPrintable(modals.messages.value(0)));
    }
    {
        Modals modals([](QWidget*) {});
        QVERIFY(import ? !commands()->importFrom(path) : !commands()->exportTo(path));
        QCOMPARE(modals.seen, QStringList{QStringLiteral("SettingsFileMessage")});
    }
    // A refused export writes nothing, and the import's file is still there.
    QCOMPARE(QFile::exists(path), import);
    QCOMPARE(m_app->manager()->queueLength(), 0);
    QCOMPARE(commands()->exportBytes().toHex(), pagesBefore.toHex());
}

// A file saved before any read holds zero coefficient tables: they never reach the controller,
// which keeps its own; the pages still take the file's values.
void TestSettings::importOfAFileWithoutTablesKeepsTheControllers()
{
    // Blank pages, so taking the file's values is visible.
    blankPages();
    QByteArray bytes = TestSupport::knownFile();
    // Zeroes bytes 433 to 541 (433 + 109 = 542), the tail of the file after record 10.
    bytes.replace(433, 109, QByteArray(109, 0));
    const QString path = m_dir.filePath(QStringLiteral("tableless.zor"));
    writeFile(path, bytes);
    const QByteArray tables = TestSupport::knownFile().mid(433);
    // Counting starts here, so any table write during the import would show.
    m_app->sim.clearReceived();

    Modals* modals = nullptr;
    QVERIFY(import(path, {"checkBox_6"}, "PB_UPDATE", &modals));
    QCOMPARE(modals->seen, (QStringList{QStringLiteral("OptionalOpenForm"), QStringLiteral("SettingsFileMessage")}));
    QVERIFY2(modals->messages.value(0).contains(QStringLiteral("holds no coefficient tables")), qPrintable(modals->messages.value(0)));
    delete modals;
    // The pages took the file's values even though its tables were empty.
    QCOMPARE(pagesOverKnownFile().toHex(), TestSupport::knownFile().toHex());
    QCOMPARE(commands()->exportBytes().mid(433).toHex(), tables.toHex()); // the model keeps the controller's
    QCOMPARE(m_app->manager()->queueLength(), 0);
    // Waits two more polls, so any write the import queued would have reached the simulator.
    const int scans = m_app->received(CMDID_SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->received(CMDID_SCAN) >= scans + 2, 10000);
    QCOMPARE(m_app->received(CMDID_SERVOSCOF_WRITE), 0);
    QCOMPARE(m_app->received(CMDID_GV1COF_WRITE), 0);
    // The simulated controller still holds the known file's tables.
    QCOMPARE(m_app->sim.parameters.servoscof.coefficientsB[0], quint16(2000));
    QCOMPARE(m_app->sim.parameters.gv1cof.governorWord5(), quint32(303));
}

void TestSettings::importThroughTheFileDialog()
{
    const QString path = m_dir.filePath(QStringLiteral("open.zor"));
    writeFile(path, TestSupport::knownFile());
    QStringList filters;
    // Starts as AcceptSave, so the comparison below proves the dialog opened in open mode.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
    Modals modals([&](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w)) {
            filters = d->nameFilters();
            mode = d->acceptMode();
            d->selectFile(path);
            static_cast<QDialog*>(d)->accept();
        } else if (auto* form = qobject_cast<KivFormOptional*>(w)) {
            // Cancelling the page choice must leave nothing queued for the controller.
            form->cancelButton()->click();
        }
    });
    m_app->find<KivPushButton>("DPB_OPEN")->click();
    QCOMPARE(modals.seen, (QStringList{QStringLiteral("QFileDialog"), QStringLiteral("OptionalOpenForm")}));
    QCOMPARE(filters, QStringList{QStringLiteral("ZOR Config(*.zor)")});
    QCOMPARE(mode, QFileDialog::AcceptOpen);
    QCOMPARE(m_app->manager()->queueLength(), 0);
}

void TestSettings::wizardModeTakesRecords3To8FromTheSteps()
{
    KivAppFrame* f = m_app->frame();
    // Change every main page behind records 3 to 8; the wizard steps keep the controller's values.
    f->enginePage()->rotorRpm->setValue(1500);
    f->tailGyroPage()->limit1->setValue(90);
    f->tailGyroPage()->servoTypes[0]->setChecked(true);
    m_app->box("DSB_IMUx")->setValue(9);
    f->swashPage()->servos[0].trim->setValue(7);
    f->flybarlessPage()->aileFF->setValue(250);

    m_app->model()->wizardMode = 1;
    // In wizard mode the export ignores those changes and equals the known file.
    QCOMPARE(commands()->exportBytes().toHex(), TestSupport::knownFile().toHex());

    m_app->model()->wizardMode = 0;
    const QByteArray main = commands()->exportBytes();
    const QList<QByteArray> records = TestSupport::knownRecords();
    int at = 0;
    for (int i = 0; i < records.size(); ++i) {
        // Records 3 to 8 (indices 2 to 7) must now differ and every other record must not. A
        // record taken from the wrong source fails either way.
        const bool fromPage = i >= 2 && i <= 7;
        QVERIFY2((main.mid(at, records[i].size()) != records[i]) == fromPage, qPrintable(QStringLiteral("record %1").arg(i + 1)));
        at += int(records[i].size());
    }
}

void TestSettings::failedSaveTellsTheUser()
{
    const QString plain = m_dir.filePath(QStringLiteral("plain"));
    // A plain file, so `plain/heli.zor` cannot be created beneath it.
    writeFile(plain, "not a folder");
    Modals modals([](QWidget*) {});
    QVERIFY(!commands()->exportTo(plain + QStringLiteral("/heli")));
    QCOMPARE(modals.seen, QStringList{QStringLiteral("SettingsFileMessage")});
    // The message names the path with its suffix, the one actually tried.
    QVERIFY(modals.messages.value(0).contains(plain + QStringLiteral("/heli.zor")));
    QVERIFY(!QFile::exists(plain + QStringLiteral("/heli.zor")));
}

void TestSettings::importSelectAllFillsEveryPageAndWritesTheTables()
{
    // The controller keeps other tables than the file's.
    m_app->sim.parameters.servoscof.coefficientsB.fill(1);
    m_app->sim.parameters.gv1cof.setGovernorWord5(5);
    m_app->model()->servoscof.coefficientsB.fill(1);
    // The model's trim differs from the file's, so the imported trim must be marked changed.
    m_app->model()->swashplate.setTrimLeft(9);
    blankPages();
    // Guards that the blank pages really differ from the file.
    QVERIFY(pagesOverKnownFile() != TestSupport::knownFile());
    const QString path = m_dir.filePath(QStringLiteral("import.zor"));
    writeFile(path, TestSupport::knownFile());
    m_app->sim.clearReceived();

    QList<bool> initiallyChecked;
    QList<bool> afterSelectAll;
    QList<bool> afterUnselect;
    Modals modals([&](QWidget* w) {
        auto* form = qobject_cast<KivFormOptional*>(w);
        if (!form)
            return;
        QCOMPARE(form->windowTitle(), QStringLiteral("Optional Open Mode"));
        const QList<QCheckBox*> boxes = form->findChild<QWidget*>(QStringLiteral("groupBox"))->findChildren<QCheckBox*>();
        // The form offers nine sections, all unticked when it opens.
        QCOMPARE(boxes.size(), 9);
        auto states = [&] {
            QList<bool> s;
            for (QCheckBox* b : boxes)
                s << b->isChecked();
            return s;
        };
        initiallyChecked = states();
        // The first click ticks all boxes and the second unticks them. The third ticks them again
        // so the update imports every section.
        form->selectAll()->click();
        afterSelectAll = states();
        form->selectAll()->click();
        afterUnselect = states();
        form->selectAll()->click();
        if (!qEnvironmentVariableIsEmpty("ZOR_SCREENSHOT_DIR"))
            form->grab().save(QDir(qEnvironmentVariable("ZOR_SCREENSHOT_DIR")).filePath(QStringLiteral("import-dialog.png")));
        form->updateButton()->click();
    });
    QVERIFY(commands()->importFrom(path));
    QCOMPARE(initiallyChecked, QList<bool>(9, false));
    QCOMPARE(afterSelectAll, QList<bool>(9, true));
    QCOMPARE(afterUnselect, QList<bool>(9, false));

    // Every page shows the file's values, field for field.
    QCOMPARE(pagesOverKnownFile().toHex(), TestSupport::knownFile().toHex());
    // ...marked as differing from what the controller holds where they do.
    QVERIFY(KivAnimationWidget::isMarkedChanged(m_app->frame()->swashPage()->servos[0].trim));
    // The file's limit 1 equals what the model holds, so it is not marked.
    QVERIFY(!KivAnimationWidget::isMarkedChanged(m_app->frame()->tailGyroPage()->limit1));

    // Then the two coefficient tables go to the controller, in this order, and it holds them.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->received(CMDID_GV1COF_WRITE) == 1, 10000);
    const QList<quint16> ids = m_app->sim.receivedIds();
    QCOMPARE(count(ids, CMDID_SERVOSCOF_WRITE), 1);
    QVERIFY(ids.indexOf(CMDID_SERVOSCOF_WRITE) < ids.indexOf(CMDID_GV1COF_WRITE));
    // An import only fills the pages. Their values go to the controller with the WRITE command,
    // not here.
    for (quint16 page : {CMDID_SWASHPLATE_WRITE, CMDID_ENGINE_WRITE, CMDID_GIMBAL_WRITE, CMDID_AUTOPILOT_WRITE})
        QCOMPARE(count(ids, page), 0); // the pages' values wait for WRITE
    const KivSectionServoscof& s = m_app->sim.parameters.servoscof;
    // The file's servo table: ten pairs, A rising from 1000 and B falling from 2000 in steps of
    // 10.
    QCOMPARE(s.coefficientCount, quint16(10));
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(s.coefficientsA[size_t(i)], quint16(1000 + 10 * i));
        QCOMPARE(s.coefficientsB[size_t(i)], quint16(2000 - 10 * i));
    }
    QCOMPARE(m_app->sim.parameters.gv1cof.governorWord5(), quint32(303));
    QCOMPARE(m_app->sim.parameters.gv1cof.governorFactor(), 8.5f);
}

void TestSettings::importWithNoBoxChangesNoPage()
{
    blankPages();
    const QByteArray before = commands()->exportBytes();
    const QString path = m_dir.filePath(QStringLiteral("none.zor"));
    writeFile(path, TestSupport::knownFile());
    // With no box ticked the first 433 bytes, records 1 to 10, stay as they were. The tables are
    // still written.
    QVERIFY(import(path, {}, "PB_UPDATE"));
    QCOMPARE(commands()->exportBytes().left(433).toHex(), before.left(433).toHex());
    QTRY_VERIFY_WITH_TIMEOUT(m_app->received(CMDID_GV1COF_WRITE) == 1, 10000);
}

void TestSettings::tailGyroAndServoTypeRefreshSeparately_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("gyro");
    QTest::addColumn<bool>("servo");
    QTest::newRow("TailGyro") << QStringList{"CB_TAILGYRO"} << true << false;
    QTest::newRow("Servo Type") << QStringList{"CB_SERVOTYPE"} << false << true;
    QTest::newRow("both") << QStringList{"CB_TAILGYRO", "CB_SERVOTYPE"} << true << true;
}

void TestSettings::tailGyroAndServoTypeRefreshSeparately()
{
    QFETCH(QStringList, boxes);
    QFETCH(bool, gyro);
    QFETCH(bool, servo);
    blankPages();
    KivFormHeadLock* tail = m_app->frame()->tailGyroPage();
    const int limit = tail->limit1->value();
    const int limit2 = tail->limit2->value();
    const QByteArray before = commands()->exportBytes();
    // Blank pages leave the first servo type checked.
    QVERIFY(tail->servoTypes[0]->isChecked());
    // The model is changed so the page values that follow must come from the file.
    m_app->model()->headlock.setServoLimit1(100); // as if the controller held other values
    m_app->model()->servoType.setServoType(1);
    const QString path = m_dir.filePath(QStringLiteral("tail.zor"));
    writeFile(path, TestSupport::knownFile());
    QVERIFY(import(path, boxes, "PB_UPDATE"));
    // 120 and 118 are the file's limits, taken only when the tail gyro box is ticked.
    QCOMPARE(tail->limit1->value(), gyro ? 120 : limit);
    QCOMPARE(tail->limit2->value(), gyro ? 118 : limit2);
    QCOMPARE(tail->reverse->isChecked(), gyro);
    QCOMPARE(tail->servoTypes[2]->isChecked(), servo);
    // The page keeps them while the status polls go on (each reply refreshes its gain display).
    const int scans = m_app->received(CMDID_SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->received(CMDID_SCAN) >= scans + 2, 10000);
    QCOMPARE(tail->limit1->value(), gyro ? 120 : limit);
    QCOMPARE(tail->servoTypes[2]->isChecked(), servo);
    // No other page moved.
    const QByteArray after = commands()->exportBytes();
    // The three ranges leave out record 4 (bytes 186 to 278) and record 6 (bytes 331 and 332), the
    // two sections these rows import.
    QCOMPARE(after.left(186).toHex(), before.left(186).toHex());         // records 1 to 3
    QCOMPARE(after.mid(279, 52).toHex(), before.mid(279, 52).toHex());   // record 5
    QCOMPARE(after.mid(333, 100).toHex(), before.mid(333, 100).toHex()); // records 7 to 10
}

void TestSettings::cancelChangesNothing()
{
    blankPages();
    const QByteArray before = commands()->exportBytes();
    const QString path = m_dir.filePath(QStringLiteral("cancel.zor"));
    writeFile(path, TestSupport::knownFile());
    m_app->sim.clearReceived();
    // Cancel makes the import return false.
    QVERIFY(!import(path, {"checkBox_6"}, "PB_CANCEL"));
    QCOMPARE(commands()->exportBytes().toHex(), before.toHex());
    QCOMPARE(m_app->manager()->queueLength(), 0);
    // Two polls later the controller has still been sent nothing else.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->received(CMDID_SCAN) >= 2, 10000);
    // Every id received since clearReceived is a poll.
    QCOMPARE(m_app->sim.receivedIds(), QList<quint16>(m_app->sim.receivedIds().size(), CMDID_SCAN));
}

void TestSettings::badFilesAreRefused_data()
{
    QTest::addColumn<int>("size");
    // Every size from 0 to 541 bytes, and one byte over at 543: every size but 542 is refused.
    for (int n = 0; n < 542; ++n)
        QTest::addRow("%d bytes", n) << n;
    QTest::newRow("543 bytes") << 543;
}

void TestSettings::badFilesAreRefused()
{
    QFETCH(int, size);
    // Filled by the first row only, because every row runs on the same kept program. clearReceived
    // also runs once, so refusedFilesSentNothing sees what all rows sent.
    static QByteArray pagesBefore;
    if (pagesBefore.isEmpty()) {
        m_app->sim.clearReceived();
        blankPages();
        pagesBefore = commands()->exportBytes();
    }
    const QByteArray known = TestSupport::knownFile();
    const QString path = m_dir.filePath(QStringLiteral("cut.zor"));
    QFile::remove(path);
    // A cut-down prefix of the known file, or the whole file with one extra 0x01 byte.
    writeFile(path, size <= 542 ? known.left(size) : known + QByteArray(size - 542, '\x01'));

    Modals* modals = nullptr;
    QVERIFY(!import(path, {"checkBox_6"}, "PB_UPDATE", &modals));
    // The file is refused before the page choice is shown.
    QCOMPARE(modals->seen, QStringList{QStringLiteral("SettingsFileMessage")});
    QCOMPARE(modals->messages.value(0),
             QStringLiteral("%1\nis not a settings file that can be imported: it holds %2 bytes, but a settings file "
                            "holds exactly 542 bytes.\n\nNothing was changed.")
                 .arg(QDir::toNativeSeparators(path))
                 .arg(size));
    delete modals;
    QCOMPARE(m_app->manager()->queueLength(), 0);
    QCOMPARE(commands()->exportBytes().toHex(), pagesBefore.toHex());
    // Nothing malformed reached the simulator while reading the bad file.
    QCOMPARE(m_app->sim.badFrames(), 0);
}

void TestSettings::refusedFilesSentNothing()
{
    // Runs on the program the refusal rows shared. After two more polls, every command received
    // since the first row's clearReceived must be a poll.
    const int scans = m_app->received(CMDID_SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->received(CMDID_SCAN) >= scans + 2, 10000);
    QCOMPARE(m_app->sim.receivedIds(), QList<quint16>(m_app->sim.receivedIds().size(), CMDID_SCAN));
}

// A full application with widgets, since the pages, forms and dialogs are real widgets.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
