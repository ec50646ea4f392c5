// The user interface in another language: which translation the user's languages choose, the
// German one on the main window, its pages and dialogs, and English when none is chosen.

#include "app/translation.h"
#include "check/formerrorcode.h"
#include "check/formversioninfo.h"
#include "pages/formoptional.h"
#include "app/splashscreen.h"
#include "shell/formmenubutton.h"
#include "support/programfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <functional>

using TestSupport::App;

namespace {

// The source texts of the committed translation whose German differs from the English in every
// context that has them: on screen while German is installed, such a text was left untranslated.
QSet<QString> translatedSources()
{
    // ZOR_TS_FILE is a compile-time macro naming the committed translation source. If it cannot be
    // opened the set comes back empty, and carriesGerman and germanEverywhere both fail on that
    // through their non-empty checks.
    QFile file(QStringLiteral(ZOR_TS_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Maps each source text to whether every translation seen so far for it differs. A text used
    // in several contexts stays in the result only if all of them differ. For example, "OK" kept
    // as "OK" in one context and given "Okay" in another turns false at the first and stays false
    // after the second.
    QHash<QString, bool> differs;
    QXmlStreamReader xml(&file);
    // Holds the latest <source> text, so each <translation> is paired with the <source> read just
    // before it in the same message.
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool other = xml.readElementText() != source;
            // The default of true means a text's first translation alone decides its starting
            // value; every later one can only turn it false.
            differs[source] = differs.value(source, true) && other;
        }
    }
    QSet<QString> result;
    // Only the texts whose every translation differed are kept.
    for (auto it = differs.cbegin(); it != differs.cend(); ++it)
        if (it.value())
            result.insert(it.key());
    return result;
}

// Every text a widget tree shows: captions, titles, tool tips, menu entries, table headers.
QStringList shownTexts(QWidget* root)
{
    // findChildren searches the whole tree but leaves out the root itself, so the root is added at
    // the front.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QStringList texts;
    for (QWidget* w : widgets) {
        texts << w->toolTip();
        // A widget placed in a QGraphicsProxyWidget counts as a window to Qt, so isWindow alone
        // would also pick up titles that are never drawn.
        if (w->isWindow() && !w->graphicsProxyWidget()) // a page's form has no title bar
            texts << w->windowTitle();
        // The casts form one else-if chain, so a widget gives at most one of these texts. Every
        // widget's tool tip and actions are gathered before and after the chain regardless of its
        // type.
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            texts << group->title();
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            texts << line->text();
        else if (auto* table = qobject_cast<QTableWidget*>(w))
            for (int c = 0; c < table->columnCount(); ++c) {
                // A column without a header item gives null, and so do empty cells, so both are
                // checked before use.
                if (QTableWidgetItem* header = table->horizontalHeaderItem(c))
                    texts << header->text();
                for (int r = 0; r < table->rowCount(); ++r)
                    if (QTableWidgetItem* item = table->item(r, c))
                        texts << item->text();
            }
        // Menus and tool buttons hold their entries as actions, so this picks up menu texts as
        // well.
        for (QAction* action : w->actions())
            texts << action->text();
    }
    // Removes the empty texts that widgets without a tool tip, title or caption contribute, so
    // they cannot match a source.
    texts.removeAll(QString());
    return texts;
}

// Labels and buttons whose text needs more room than they have (a fixed size, or squeezed by
// their layout): a longer translation cut off on screen.
QStringList clipped(QWidget* root)
{
    // Only descendants are measured, not the root itself.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    QStringList found;
    for (QWidget* w : widgets) {
        // Visibility is judged relative to the root, so hidden parts of the tree are skipped even
        // while the root is not on screen.
        if (!w->isVisibleTo(root))
            continue;
        QString text;
        int needed = 0;
        // Only single-line labels that show text are measured. A word-wrapping label reflows
        // instead of clipping, and a pixmap label shows a picture.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && label->pixmap().isNull()) {
            text = label->text();
            needed = label->fontMetrics().horizontalAdvance(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            // Removes '&' because it only marks the mnemonic, which is drawn as an underline and
            // takes no width of its own.
            needed = button->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        }
        // Texts without a letter, such as "127%", are skipped, and so are multi-line texts,
        // because horizontalAdvance measures the whole string as one line. Only the bare text
        // width is compared, with no margins. For example, a button 120 px wide whose text needs
        // 134 px is reported.
        const bool words = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
        if (words && !text.contains(QLatin1Char('\n')) && needed > w->width())
            found << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(w->objectName(), text).arg(needed).arg(w->width());
    }
    return found;
}

// Runs `look` on the first modal window that opens within the time-out, then closes it.
class ModalWatch : public QObject
{
public:
    // The 5 ms poll is needed because a modal dialog's exec() runs its own event loop. The timer
    // keeps firing inside that loop, so the lambda can look at the dialog and close it while the
    // caller is still blocked.
    explicit ModalWatch(std::function<void(QWidget*)> look) : m_look(std::move(look))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // After the first modal window, seen stays set and later ticks do nothing. The timer
            // runs until the watch is destroyed.
            if (!w || seen)
                return;
            seen = true;
            m_look(w);
            // Only QDialog subclasses are rejected, and a QMessageBox is one of them. Any other
            // modal widget is left open.
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
        });
        m_timer.start();
    }
    // Public, so a test can check it straight away or wait on it with QTRY.
    bool seen = false;

private:
    std::function<void(QWidget*)> m_look;
    QTimer m_timer;
};

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after every test function. Installing the empty language returns to English, so one
        // test's German never reaches the next test.
        KivTranslation::install(QString());
        TestSupport::verifyNoBadFrames();
    }

    void carriesGerman()
    {
        // The list of available languages must include "de", and the committed translation must
        // have at least one text whose German differs from the English.
        QVERIFY(KivTranslation::available().contains(QStringLiteral("de")));
        QVERIFY(!translatedSources().isEmpty());
    }

    void choosesByPreference_data()
    {
        // chosen is the code that choose() returns, and empty means English. The rows show the
        // rules. A region such as "-DE" or "_AT" is dropped. The first preference that is German
        // or English decides, and English stops the search. Untranslated languages, "C" and
        // malformed entries are skipped.
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("German, with region") << QStringList{"de-DE", "de"} << "de";
        QTest::newRow("German, other region") << QStringList{"de_AT"} << "de";
        QTest::newRow("German alone") << QStringList{"de"} << "de";
        QTest::newRow("English") << QStringList{"en-US", "en"} << "";
        QTest::newRow("English before German") << QStringList{"en-GB", "de-DE"} << "";
        QTest::newRow("untranslated before German") << QStringList{"fr-FR", "fr", "de-CH"} << "de";
        QTest::newRow("untranslated only") << QStringList{"fr-FR", "ja"} << "";
        QTest::newRow("C locale") << QStringList{"C"} << "";
        QTest::newRow("C, then German") << QStringList{"C", "de"} << "de";
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("nonsense") << QStringList{"", "xx-YY", "-"} << "";
    }
    void choosesByPreference()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, chosen);
        QCOMPARE(KivTranslation::choose(languages), chosen);
    }

    void unknownLanguageStaysEnglish()
    {
        // A failed install returns false and clears the German that was installed just before it:
        // current() is empty and a dialog built afterwards has its English title.
        QVERIFY(KivTranslation::install(QStringLiteral("de")));
        QVERIFY(!KivTranslation::install(QStringLiteral("fr")));
        QCOMPARE(KivTranslation::current(), QString());
        KivFormErrorCode list;
        QCOMPARE(list.windowTitle(), QStringLiteral("Error Code List"));
    }

    // Nothing installed: the window and a dialog speak English.
    void englishByDefault()
    {
        // Relies on cleanup having installed no language after the previous test.
        QCOMPARE(KivTranslation::current(), QString());
        App app(false);
        KivAppFrame* frame = app.frame();
        QCOMPARE(frame->windowTitle(), QStringLiteral("KIV Zor Doredazid"));
        QCOMPARE(app.find<QToolButton>("TB_TOOL")->text(), QStringLiteral("TOOL"));
        QCOMPARE(app.find<QPushButton>("DPB_WRITEALL")->text(), QStringLiteral("WRITE ALL"));
        // The menu button is still found by its English caption.
        QVERIFY(frame->menu()->findButton(QStringLiteral("SwashPlate")));
        KivFormErrorCode list;
        QCOMPARE(list.windowTitle(), QStringLiteral("Error Code List"));
        QCOMPARE(list.findChild<QPushButton*>(QStringLiteral("cancelButton"))->text(), QStringLiteral("Cancel"));
    }

    void germanMainWindow()
    {
        QVERIFY(KivTranslation::install(QStringLiteral("de")));
        QCOMPARE(KivTranslation::current(), QStringLiteral("de"));
        App app;
        app.program->start();
        QVERIFY(app.ready());
        KivAppFrame* frame = app.frame();

        // Every label under TitleArea is collected, and on failure the joined list goes into the
        // message.
        QStringList titleBar;
        for (QLabel* label : app.find<QWidget>("TitleArea")->findChildren<QLabel*>())
            titleBar << label->text();
        QVERIFY2(titleBar.contains(QStringLiteral("Zor-One-Konfiguration")), qPrintable(titleBar.join(QLatin1Char('|'))));
        QCOMPARE(app.find<QToolButton>("TB_TOOL")->text(), QStringLiteral("EXTRAS"));
        QCOMPARE(app.find<QPushButton>("DPB_WRITE")->text(), QStringLiteral("SCHREIBEN"));
        QCOMPARE(app.find<QPushButton>("DPB_WRITEALL")->text(), QStringLiteral("ALLES SCHREIBEN"));
        QCOMPARE(app.find<QPushButton>("label_ERR")->text(), QStringLiteral("FEHLER"));
        const QList<QAction*> tools = app.find<QToolButton>("TB_TOOL")->menu()->actions();
        QVERIFY(!tools.isEmpty());
        QCOMPARE(tools.first()->text(), QStringLiteral("Firmware-Update"));
        const QList<QAction*> about = app.find<QToolButton>("DTB_ABOUT")->menu()->actions();
        // The about menu has exactly two entries, and the second opens the error code list.
        QCOMPARE(about.size(), 2);
        QCOMPARE(about.at(1)->text(), QStringLiteral("Fehlercode"));
        // The status bar's words come from the window's update, not only from its construction.
        app.model()->fblOn = 0;
        // Setting fblOn to 0 and then 1, with a redraw after each, shows both German words.
        app.model()->updateView(2);
        QCOMPARE(app.find<QLabel>("FBLStatus")->text(), QStringLiteral("AUS"));
        app.model()->fblOn = 1;
        app.model()->updateView(2);
        QCOMPARE(app.find<QLabel>("FBLStatus")->text(), QStringLiteral("EIN"));

        // The menu finds its pages by their translated captions, and start-up showed the mounting page.
        KivPushButton* swash = frame->menu()->findButton(QStringLiteral("Taumelscheibe"));
        QVERIFY(swash);
        // Once German is installed, the English caption no longer finds the button.
        QVERIFY(!frame->menu()->findButton(QStringLiteral("SwashPlate")));
        QVERIFY(app.mounting()->isCurrent());
        QVERIFY(TestSupport::showPage(app, "Taumelscheibe", KivServoPlaceState::instance()));
    }

    void germanErrorListFromTheStatusBar()
    {
        QVERIFY(KivTranslation::install(QStringLiteral("de")));
        App app(false);
        QString title;
        QStringList headers;
        QString firstName;
        QString cancel;
        // The watch must exist before the click. seen is checked straight after click() with no
        // wait, so the dialog runs its own event loop, and inside it the watch's timer fires and
        // rejects the dialog.
        ModalWatch watch([&](QWidget* w) {
            title = w->windowTitle();
            if (auto* table = w->findChild<QTableWidget*>(QStringLiteral("ErrorCodeList"))) {
                for (int c = 0; c < table->columnCount(); ++c)
                    headers << table->horizontalHeaderItem(c)->text();
                // Reads row 0, column 1, the name of the first error.
                firstName = table->item(0, 1)->text();
            }
            if (auto* button = w->findChild<QPushButton*>(QStringLiteral("cancelButton")))
                cancel = button->text();
        });
        app.find<QPushButton>("label_ERR")->click();
        QVERIFY(watch.seen);
        QCOMPARE(title, QStringLiteral("Fehlercodeliste"));
        QCOMPARE(headers, (QStringList{"Fehlercode", "Fehlername", "Abhilfe"}));
        QCOMPARE(firstName, QStringLiteral("SDERROR")); // the controller's own name for it
        QCOMPARE(cancel, QStringLiteral("Abbrechen"));
    }

    void germanMessageBox()
    {
        QVERIFY(KivTranslation::install(QStringLiteral("de")));
        App app(false);
        app.program->start();
        QString text;
        ModalWatch watch([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                text = box->text();
        });
        // A flight log entry set on the model and redrawn makes a message box appear. It is waited
        // for for up to 10 s because it opens from the event loop, not inside updateView.
        app.model()->flightLogEntered = 1;
        app.model()->updateView(2);
        QTRY_VERIFY_WITH_TIMEOUT(watch.seen, 10000);
        QVERIFY2(text.startsWith(QStringLiteral("Zor Doredazid wird geschlossen.")), qPrintable(text));
    }

    // Qt's own texts follow when the system carries Qt's German translation.
    void germanStandardButtons()
    {
        // Qt's own button texts come from the qtbase_de.qm that ships with Qt, not from the
        // program's translation, so the test is skipped when that file is missing.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's German translation is not installed");
        QVERIFY(KivTranslation::install(QStringLiteral("de")));
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::Cancel);
        // '&' is removed because the translated caption may carry a mnemonic.
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Abbrechen"));
        // A box built after returning to English shows Qt's English texts again. The German box
        // above is not checked again.
        KivTranslation::install(QString());
        QMessageBox english(QMessageBox::Question, QString(), QString(), QMessageBox::Cancel);
        QCOMPARE(english.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
    }

    // No English text is left on the window, any page or wizard step, or the dialogs, and the
    // longer German texts still fit.
    void germanEverywhere()
    {
        QVERIFY(KivTranslation::install(QStringLiteral("de")));
        // A shown text that appears in this set is an English source whose German differs, so it
        // was left untranslated.
        const QSet<QString> english = translatedSources();
        QVERIFY(!english.isEmpty());
        App app;
        KivAppFrame* frame = app.frame();
        // Every clipped text found is collected in cut and checked only at the end, so one failure
        // lists every problem at once.
        QStringList cut = clipped(app.find<QWidget>("StatusArea")); // as built, before the controller has said anything
        app.program->start();
        QVERIFY(app.ready());

        // The roots are the main window, the splash screen, each page's content and each menu
        // button's content, plus the three dialogs built below.
        QList<QWidget*> roots{frame, static_cast<QWidget*>(app.program->splash())};
        for (KivAnimationWidget* page : frame->pageManager()->pages())
            roots << page->content();
        for (KivFormMenuButton* button : frame->menu()->buttons())
            roots << button->content();
        KivFormErrorCode errorList;
        KivFormVersionInfo versionInfo(app.program->controller());
        QByteArray empty;
        QDataStream stream(&empty, QIODevice::ReadOnly);
        // importChoice is built from a stream over an empty byte array.
        KivFormOptional importChoice(stream, frame->pageManager(), app.model());
        roots << &errorList << &versionInfo << &importChoice;

        QStringList left;
        // Each hit is prefixed with its root's object name to show where it was found.
        for (QWidget* root : roots)
            for (const QString& text : shownTexts(root))
                if (english.contains(text))
                    left << QStringLiteral("%1: \"%2\"").arg(root->objectName(), text);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral("; "))));

        // ZOR_SCREENSHOT_DIR set: the German window with each menu page, and every page, for a look.
        const QString shots = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        // Screenshots are taken only when the environment variable is set. QTRY waits until the
        // clicked button's page becomes current before the frame is grabbed.
        if (!shots.isEmpty()) {
            for (KivFormMenuButton* button : frame->menu()->buttons()) {
                button->button()->click();
                KivAnimationWidget* page = frame->pageManager()->pageFor(button->button());
                QTRY_VERIFY_WITH_TIMEOUT(page && page->isCurrent(), 5000);
                QTest::qWait(800); // the live values, for the picture
                frame->grab().save(QDir(shots).filePath(QStringLiteral("de-") + page->content()->objectName() + QStringLiteral(".png")));
            }
            errorList.grab().save(QDir(shots).filePath(QStringLiteral("de-ErrorCodeForm.png")));
            importChoice.grab().save(QDir(shots).filePath(QStringLiteral("de-FormOptional.png")));
            versionInfo.grab().save(QDir(shots).filePath(QStringLiteral("de-VersionInfo.png")));
            for (KivAnimationWidget* page : frame->pageManager()->pages())
                page->content()->grab().save(QDir(shots).filePath(QStringLiteral("de-page-") + page->content()->objectName() + QStringLiteral(".png")));
        }

        QStringList tooBig;
        for (KivAnimationWidget* page : frame->pageManager()->pages()) {
            const QSize needed = page->content()->layout()->minimumSize();
            // 370 × 396 is the space each page's layout must fit into, and every page is later
            // resized to it. For example, a page needing 380 × 300 is reported.
            if (needed.width() > 370 || needed.height() > 396)
                tooBig << QStringLiteral("%1 needs %2 x %3").arg(page->content()->objectName()).arg(needed.width()).arg(needed.height());
        }
        QVERIFY2(tooBig.isEmpty(), qPrintable(tooBig.join(QStringLiteral("; "))));
        for (const char* bar : {"TitleArea", "MenuArea"}) {
            QWidget* area = app.find<QWidget>(bar);
            // The title and menu bars must each fit into 700 px.
            QVERIFY2(area->layout()->minimumSize().width() <= 700, bar);
        }
        // The status bar's longest words, as well as those shown now.
        cut << clipped(frame);
        app.model()->controlMode = 9;
        app.model()->governorControl = 0;
        app.model()->errorCode = 10;
        // After these values are set and redrawn, the status bar shows other words, and the frame
        // is measured again with them.
        app.model()->updateView(2);
        cut << clipped(frame);
        for (KivFormMenuButton* button : frame->menu()->buttons())
            cut << clipped(button->content());
        for (KivAnimationWidget* page : frame->pageManager()->pages()) {
            // Each page is resized to the page area first, so its labels and buttons get the
            // widths its layout gives at that size before their texts are measured.
            page->content()->resize(370, 396);
            cut << clipped(page->content());
        }
        // The frame's own child dialogs plus the three built here. Each is shown so that
        // isVisibleTo and layout widths apply while it is measured, and is hidden again
        // afterwards.
        QList<QDialog*> dialogs = frame->findChildren<QDialog*>();
        dialogs << &errorList << &versionInfo << &importChoice;
        for (QDialog* dialog : dialogs) {
            dialog->show();
            cut << clipped(dialog);
            dialog->hide();
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
