// A long run of the whole program against the simulated controller in the same process (as
// `zor-config --demo`), with the controller misbehaving at random: it shows whether the program
// crashes, grows, stalls or loses a write over an afternoon on the bench. Nothing is asserted.
//
//   bench_soak [minutes] [seed]
//
// SOAK_PIXMAP_CACHE_KB=N sets the toolkit's pixmap cache limit, SOAK_CLEAR_PIXMAP_CACHE=1 empties
// it after each minute's line: for telling the cache's growth from the program's own.
//
// minutes  how long to run (default 30)
// seed     the random generator's seed (default: taken from the clock); printed first, so that a
//          run can be repeated with the same sequence of choices (timing still varies)
//
// The main window runs offscreen (QT_QPA_PLATFORM, offscreen when unset) on a real
// pseudo-terminal. The driver cycles through every menu page and, now and then, the wizard's
// steps; on each page it changes a few values and presses WRITE, sometimes READ or WRITE ALL, and
// every few pages it exports the settings to a file in a temporary folder and imports them again.
// Meanwhile the controller goes silent for a while, sends garbage before replies or between them,
// writes replies in pieces, loses requests or replies, corrupts a reply, delays replies, sends log
// lines, and lets its port vanish and come back.
//
// One line per minute: resident memory (VmRSS) and the heap's bytes in use, and the commands
// queued, acknowledged by the controller and reported lost (dropped from the queue unanswered)
// during that minute, of all commands and of writes alone, the commands still queued,
// reconnections, reply time-outs, faults injected, pages shown, and the widgets and objects
// alive. At the end, after the faults stop and the queue drains:
//  - silently lost writes: writes neither acknowledged nor reported lost, and writes the program
//    took as acknowledged although the controller never received them;
//  - for each setting the program wrote, whether the controller holds what the program last wrote
//    and had acknowledged.
// Run it with `nice`; the figures are only comparable between runs on a similarly loaded machine.

#include "app/appframe.h"
#include "app/program.h"
#include "app/settingscommands.h"
#include "link/communicationcontroller.h"
#include "link/states.h"
#include "model/appmodel.h"
#include "protocol/command.h"
#include "shell/animationwidget.h"
#include "shell/formmenubutton.h"
#include "shell/pagemanager.h"
#include "shell/pushbutton.h"
#include "shell/tabmenu.h"
#include "sim/simcontroller.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <malloc.h>
#include <optional>
#include <random>

namespace {

// The heap's bytes in use, in kB: unlike the resident size, not kept up by memory the allocator
// holds for reuse.
long heapKb()
{
    return long(mallinfo2().uordblks / 1024);
}

// Every object in the trees of the given roots, the top-level widgets and the application object:
// a count that keeps rising points at objects made and never deleted.
int objectCount(std::initializer_list<const QObject*> roots)
{
    int n = 1 + int(qApp->findChildren<QObject*>().size());
    for (QWidget* w : QApplication::topLevelWidgets())
        n += 1 + int(w->findChildren<QObject*>().size());
    for (const QObject* root : roots)
        n += 1 + int(root->findChildren<QObject*>().size());
    return n;
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

QString hex(quint16 id)
{
    return QStringLiteral("0x%1").arg(id, 3, 16, QLatin1Char('0'));
}

struct Counts
{
    int queued = 0;
    int acknowledged = 0;
    int dropped = 0;
    int writesQueued = 0;
    int writesAcknowledged = 0;
    int writesDropped = 0;
    int reconnections = 0;
    int timeouts = 0;
    int faults = 0;
};

// Follows every command through the program's queue and every frame the controller received.
class Ledger : public QObject
{
public:
    Ledger(KivSerialManager* manager, KivSimController* sim) : m_sim(sim)
    {
        connect(manager, &KivSerialManager::commandQueued, this, &Ledger::queued);
        connect(manager, &KivSerialManager::commandAcknowledged, this, &Ledger::acknowledged);
        connect(manager, &KivSerialManager::commandDropped, this, &Ledger::dropped);
        connect(manager, &KivSerialManager::replyTimedOut, this, [this] { ++minute.timeouts; });
        connect(manager, &KivSerialManager::stateChanged, this, [this](KivState* state) {
            const bool down = state == KivDisconnectState::instance();
            if (m_down && !down && m_wasUp)
                ++minute.reconnections;
            if (!down)
                m_wasUp = true;
            m_down = down;
        });
        connect(sim, &KivSimController::frameReceived, this, &Ledger::controllerReceived);
    }

    struct Record
    {
        quint16 id = 0;
        QByteArray payload;
        qint64 queuedAfter = 0; // the controller's frame count when it was queued
    };

    Counts minute;
    Counts total;
    QHash<const KivCommand*, Record> pending;
    QStringList ackedUnreceived; // writes taken as acknowledged that the controller never got
    QMap<quint16, QByteArray> lastAcknowledged; // write id: payload
    QMap<quint16, QList<QByteArray>> droppedSince; // write id: payloads dropped after the last acknowledgement

    void closeMinute()
    {
        total.queued += minute.queued;
        total.acknowledged += minute.acknowledged;
        total.dropped += minute.dropped;
        total.writesQueued += minute.writesQueued;
        total.writesAcknowledged += minute.writesAcknowledged;
        total.writesDropped += minute.writesDropped;
        total.reconnections += minute.reconnections;
        total.timeouts += minute.timeouts;
        total.faults += minute.faults;
        minute = Counts();
    }

private:
    static bool isWrite(const Record& r) { return !r.payload.isEmpty(); }

    void queued(const KivCommand* command)
    {
        auto* c = const_cast<KivCommand*>(command);
        Record r{c->commandId(), KivSimParameters::payloadOf(*c), m_received};
        ++minute.queued;
        if (isWrite(r))
            ++minute.writesQueued;
        pending.insert(command, r);
    }

    void acknowledged(const KivCommand* command)
    {
        const Record r = pending.take(command);
        ++minute.acknowledged;
        if (!isWrite(r))
            return;
        ++minute.writesAcknowledged;
        bool reached = false;
        for (const auto& [serial, id, payload] : m_recent)
            reached = reached || (serial > r.queuedAfter && id == r.id && payload == r.payload);
        if (!reached)
            ackedUnreceived << QStringLiteral("%1 (%2 bytes)").arg(hex(r.id)).arg(r.payload.size());
        lastAcknowledged.insert(r.id, r.payload);
        droppedSince.remove(r.id);
    }

    void dropped(const KivCommand* command)
    {
        const Record r = pending.take(command);
        ++minute.dropped;
        if (!isWrite(r))
            return;
        ++minute.writesDropped;
        QList<QByteArray>& lost = droppedSince[r.id];
        lost << r.payload;
        if (lost.size() > 32)
            lost.removeFirst();
    }

    void controllerReceived(quint16 id)
    {
        ++m_received;
        const KivSimFrame& frame = m_sim->received().constLast();
        if (!frame.payload.isEmpty())
            m_recent.push_back({m_received, id, frame.payload});
        // Only frames after the oldest queued command's start can still be looked for: the
        // record stays as small as the queue, so that it does not show in the memory figures.
        qint64 oldest = m_received;
        for (const Record& r : std::as_const(pending))
            oldest = qMin(oldest, r.queuedAfter);
        while (!m_recent.empty() && m_recent.front().serial <= oldest)
            m_recent.pop_front();
        // The controller's own record would grow for the whole run.
        m_sim->clearReceived();
    }

    struct Seen
    {
        qint64 serial;
        quint16 id;
        QByteArray payload;
    };
    KivSimController* m_sim;
    qint64 m_received = 0;
    std::deque<Seen> m_recent;
    bool m_down = true;
    bool m_wasUp = false;
};

// Answers every modal window as it opens: the import's page choice takes every page, anything
// else (a message) is closed.
class ModalAnswerer : public QObject
{
public:
    ModalAnswerer()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == m_last)
                return;
            m_last = w;
            if (w->objectName() == QLatin1String("OptionalOpenForm")) {
                if (auto* all = w->findChild<QCheckBox*>(QStringLiteral("checkBox_6")); all && !all->isChecked())
                    all->click();
                if (auto* update = w->findChild<QPushButton*>(QStringLiteral("PB_UPDATE")))
                    update->click();
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(w))
                ++messages[box->text().section(QLatin1Char('\n'), 0, 0)];
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
        });
        m_timer.start();
    }
    QMap<QString, int> messages;

private:
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

class Soak
{
public:
    Soak(KivProgram& program, quint32 seed) : m_program(program), m_rng(seed) {}

    KivAppFrame* frame() const { return m_program.frame(); }
    KivAppModel* model() const { return m_program.model(); }
    KivSerialManager* manager() const { return m_program.controller()->serialManager(); }
    KivSimController* sim() const { return m_program.demo(); }

    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    bool connectedAndRead() const
    {
        return model()->connected && !model()->notYetRead && manager()->hasCorrectPort();
    }

    // --- the controller's faults ---

    void startFaults()
    {
        m_faultTimer.setSingleShot(true);
        QObject::connect(&m_faultTimer, &QTimer::timeout, [this] {
            injectFault();
            m_faultTimer.start(pick(2000, 12000));
        });
        m_faultTimer.start(pick(2000, 12000));
    }

    void stopFaults()
    {
        m_faultTimer.stop();
        ++m_faultGeneration; // pending ends of timed faults no longer apply
        sim()->setFault(KivSimController::Fault::None);
        sim()->setReplyDelay(0);
        if (!sim()->isPortOpen())
            sim()->comeBack();
    }

    QByteArray garbage()
    {
        QByteArray bytes;
        const int n = pick(1, 48);
        for (int i = 0; i < n; ++i)
            bytes += char(pick(0, 255));
        // Sometimes a sync word or a whole stray header start, which the parser must resynchronise after.
        if (chance(40))
            bytes.insert(pick(0, int(bytes.size())), QByteArray::fromHex(chance(50) ? "55AA55AA" : "55AA55AA2400"));
        return bytes;
    }

    void injectFault()
    {
        using F = KivSimController::Fault;
        if (!sim()->isPortOpen())
            return; // it is away and comes back on its own
        ++m_ledger->minute.faults;
        const int generation = ++m_faultGeneration;
        auto endAfter = [this, generation](int ms, std::function<void()> end) {
            QTimer::singleShot(ms, sim(), [this, generation, end] {
                if (generation == m_faultGeneration)
                    end();
            });
        };
        sim()->setReplyDelay(0);
        switch (pick(0, 9)) {
        case 0: // silence for a while
            sim()->setFault(F::Silence);
            endAfter(pick(1000, 8000), [this] { sim()->setFault(F::None); });
            break;
        case 1:
            sim()->setGarbage(garbage());
            sim()->setFault(F::GarbageBefore, pick(1, 5));
            break;
        case 2: {
            QList<int> cuts;
            for (int i = pick(1, 4); i > 0; --i)
                cuts << pick(1, 60);
            std::sort(cuts.begin(), cuts.end());
            sim()->setSplitOffsets(cuts);
            sim()->setSplitDelay(pick(0, 80));
            sim()->setFault(F::SplitFrames, pick(1, 10));
            break;
        }
        case 3: // lost replies
            sim()->setFault(F::Silence, pick(1, 2));
            break;
        case 4:
            sim()->setFault(F::LostRequest, pick(1, 2));
            break;
        case 5:
            sim()->setFault(F::CorruptReply, 1);
            break;
        case 6: { // the port vanishes and comes back
            sim()->setFault(F::None);
            sim()->vanish();
            QTimer::singleShot(pick(300, 6000), sim(), [this] {
                if (!sim()->isPortOpen())
                    sim()->comeBack();
            });
            break;
        }
        case 7:
            for (int i = pick(1, 5); i > 0; --i)
                sim()->sendLog(QByteArray("soak log line ") + QByteArray::number(pick(0, 99999)), quint8(pick(0, 3)));
            break;
        case 8:
            sim()->sendRaw(garbage());
            break;
        case 9: // slow replies, some beyond the reply time-out
            sim()->setFault(F::None);
            sim()->setReplyDelay(pick(50, chance(25) ? 2600 : 900));
            endAfter(pick(2000, 10000), [this] { sim()->setReplyDelay(0); });
            break;
        }
    }

    // --- the user ---

    KivAnimationWidget* currentPage() const
    {
        for (KivAnimationWidget* page : frame()->pageManager()->pages())
            if (page->isCurrent())
                return page;
        return nullptr;
    }

    QWidget* widget(const char* name) const { return frame()->findChild<QWidget*>(QString::fromLatin1(name)); }

    void click(QWidget* w)
    {
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isEnabled() && button->isVisible())
            button->click();
    }

    // Waits until the link has sent everything queued (or gave up on it).
    void settle(int ms) { (void)QTest::qWaitFor([this] { return manager()->queueLength() == 0; }, ms); }

    void changeValues(KivAnimationWidget* page)
    {
        QList<QAbstractSpinBox*> boxes;
        for (QAbstractSpinBox* box : page->content()->findChildren<QAbstractSpinBox*>())
            if (box->isEnabled() && box->isVisibleTo(page->content()) && !box->isReadOnly())
                boxes << box;
        if (boxes.isEmpty())
            return;
        for (int i = pick(1, 3); i > 0; --i)
            boxes.at(pick(0, int(boxes.size()) - 1))->stepBy(pick(-3, 3));
    }

    void visitMenuPages()
    {
        const QList<KivFormMenuButton*> buttons = frame()->menu()->buttons();
        for (KivFormMenuButton* entry : buttons) {
            if (m_deadline.hasExpired())
                return;
            // The menu is locked while a transfer runs, as the user sees it.
            QWidget* menu = widget("GV_MENU");
            if (!QTest::qWaitFor([menu] { return menu->isEnabled(); }, 10000) || model()->wizardMode)
                continue;
            KivPushButton* button = entry->button();
            button->click();
            KivAnimationWidget* page = frame()->pageManager()->pageFor(button);
            if (!page || !QTest::qWaitFor([page] { return page->isCurrent(); }, 5000))
                continue;
            ++m_pagesShown;
            QTest::qWait(pick(300, 2000));
            useShownPage(page);
            if (++m_sinceFile >= 6) {
                m_sinceFile = 0;
                exportAndImport();
            }
        }
    }

    void useShownPage(KivAnimationWidget* page)
    {
        if (!connectedAndRead())
            return;
        changeValues(page);
        const int what = pick(0, 9);
        if (what <= 6)
            click(widget("DPB_WRITE"));
        else if (what == 7)
            click(widget("DPB_READ"));
        else if (what == 8)
            click(widget("DPB_WRITEALL"));
        settle(15000);
        QTest::qWait(pick(200, 1500));
    }

    void exportAndImport()
    {
        if (!connectedAndRead())
            return;
        const QString path = m_dir.filePath(QStringLiteral("soak.zor"));
        KivSettingsCommands* commands = frame()->settingsCommands();
        if (commands->exportTo(path))
            ++m_exports;
        if (QFile::exists(path) && commands->importFrom(path)) {
            ++m_imports;
            settle(15000);
            if (chance(50))
                click(widget("DPB_WRITEALL"));
            settle(15000);
        }
    }

    // The shown wizard step's way on: FINISH on the last step, NEXT on the others.
    static QPushButton* stepButton(KivAnimationWidget* page)
    {
        if (!page)
            return nullptr;
        if (auto* finish = page->content()->findChild<QPushButton*>(QStringLiteral("PB_FINISH")))
            return finish;
        return page->content()->findChild<QPushButton*>(QStringLiteral("PB_NEXT"));
    }

    // The wizard from its introduction to FINISH, pressing NEXT on each step once it is shown.
    void walkWizard()
    {
        if (!connectedAndRead())
            return;
        click(widget("DPB_WIZARD"));
        if (!QTest::qWaitFor([this] { return model()->wizardMode && stepButton(currentPage()); }, 5000))
            return;
        for (int step = 0; step < 12 && model()->wizardMode; ++step) {
            KivAnimationWidget* page = currentPage();
            QPushButton* next = stepButton(page);
            if (!next)
                break;
            if (chance(30)) {
                changeValues(page);
                if (connectedAndRead())
                    click(widget("DPB_WRITE"));
                settle(10000);
            }
            (void)QTest::qWaitFor([next] { return next->isEnabled(); }, 5000);
            next->click();
            (void)QTest::qWaitFor([this, page] {
                KivAnimationWidget* shown = currentPage();
                return !model()->wizardMode || (shown && shown != page && stepButton(shown));
            }, 10000);
            QTest::qWait(pick(200, 800));
        }
        if (model()->wizardMode) {
            ++m_wizardStuck;
            KivAnimationWidget* page = currentPage();
            ++m_wizardStops[page ? page->content()->objectName() + QLatin1Char('/') + page->objectName() : QStringLiteral("no page shown")];
        } else
            ++m_wizardRuns;
    }

    int run(int minutes, const QString& dir);

private:
    KivProgram& m_program;
    std::mt19937 m_rng;
    Ledger* m_ledger = nullptr;
    QTimer m_faultTimer;
    int m_faultGeneration = 0;
    QDeadlineTimer m_deadline;
    QDir m_dir;
    int m_sinceFile = 0;
    int m_pagesShown = 0;
    int m_exports = 0;
    int m_imports = 0;
    int m_wizardRuns = 0;
    int m_wizardStuck = 0;
    QMap<QString, int> m_wizardStops;
};

int Soak::run(int minutes, const QString& dir)
{
    m_dir = QDir(dir);
    Ledger ledger(manager(), sim());
    m_ledger = &ledger;
    ModalAnswerer answerer;

    m_program.start();
    if (!QTest::qWaitFor([this] { return frame()->isVisible() && connectedAndRead(); }, 60000)) {
        std::fprintf(stderr, "the program did not connect and read the controller\n");
        return 1;
    }

    std::printf("%6s %10s %9s %8s %8s %8s %8s %8s %8s %7s %7s %8s %7s %6s %7s %7s\n", "minute", "VmRSS_kB", "heap_kB", "queued",
                "acked", "lost", "w_queue", "w_acked", "w_lost", "inqueue", "reconn", "timeouts", "faults", "pages", "widgets",
                "objects");
    std::fflush(stdout);
    int minute = 0;
    int pagesBefore = 0;
    QTimer perMinute;
    QObject::connect(&perMinute, &QTimer::timeout, [&] {
        ++minute;
        const Counts& c = ledger.minute;
        std::printf("%6d %10ld %9ld %8d %8d %8d %8d %8d %8d %7d %7d %8d %7d %6d %7d %7d\n", minute, residentKb(), heapKb(),
                    c.queued, c.acknowledged, c.dropped, c.writesQueued, c.writesAcknowledged, c.writesDropped,
                    manager()->queueLength(), c.reconnections, c.timeouts, c.faults, m_pagesShown - pagesBefore,
                    int(QApplication::allWidgets().size()),
                    objectCount({&m_program, m_program.controller(), manager(), sim()}));
        std::fflush(stdout);
        pagesBefore = m_pagesShown;
        if (!connectedAndRead())
            std::printf("       link not up: state %s, controller's port %s%s, connected %d, read %d, controller's side %s\n",
                        manager()->state()->name(), manager()->hasCorrectPort() ? "known" : "unknown",
                        manager()->isCorrectPortOpen() ? " and open" : "", int(model()->connected), int(!model()->notYetRead),
                        sim()->isPortOpen() ? "open" : "away");
        ledger.closeMinute();
        if (qEnvironmentVariableIsSet("SOAK_CLEAR_PIXMAP_CACHE"))
            QPixmapCache::clear();
    });
    perMinute.start(60000);
    std::printf("%6d %10ld %9ld (connected and read; faults start)\n", 0, residentKb(), heapKb());
    std::fflush(stdout);

    startFaults();
    m_deadline = QDeadlineTimer(qint64(minutes) * 60000);
    int cycle = 0;
    while (!m_deadline.hasExpired()) {
        if (!connectedAndRead())
            (void)QTest::qWaitFor([this] { return connectedAndRead() || m_deadline.hasExpired(); }, 20000);
        visitMenuPages();
        if (cycle++ % 3 == 0 && !m_deadline.hasExpired())
            walkWizard();
    }

    // The faults stop; the link is given time to reconnect and send what it still holds.
    stopFaults();
    (void)QTest::qWaitFor([this] { return connectedAndRead() && !model()->wizardMode; }, 60000);
    settle(60000);
    (void)QTest::qWaitFor([this] { return manager()->state() == KivReadState::instance() || manager()->state() == KivWaitState::instance(); }, 10000);
    perMinute.stop();
    ledger.closeMinute();

    const Counts& t = ledger.total;
    std::printf("\ntotal: %d commands queued, %d acknowledged, %d reported lost; writes %d queued, %d acknowledged, %d reported lost\n",
                t.queued, t.acknowledged, t.dropped, t.writesQueued, t.writesAcknowledged, t.writesDropped);
    std::printf("reconnections %d, reply time-outs %d, faults injected %d; frames the controller rejected for their checksum %d\n",
                t.reconnections, t.timeouts, t.faults, sim()->badFrames());
    std::printf("pages shown %d, wizard walked %d times (%d left unfinished), exports %d, imports %d\n", m_pagesShown,
                m_wizardRuns, m_wizardStuck, m_exports, m_imports);
    for (auto it = m_wizardStops.cbegin(); it != m_wizardStops.cend(); ++it)
        std::printf("wizard left unfinished %d times on %s\n", it.value(), qPrintable(it.key()));
    for (auto it = answerer.messages.cbegin(); it != answerer.messages.cend(); ++it)
        std::printf("message shown %d times: %s\n", it.value(), qPrintable(it.key()));

    QStringList stillQueued;
    for (auto it = ledger.pending.cbegin(); it != ledger.pending.cend(); ++it)
        if (!it.value().payload.isEmpty())
            stillQueued << hex(it.value().id);
    const int silent = int(stillQueued.size() + ledger.ackedUnreceived.size());
    std::printf("\nsilently lost writes: %d\n", silent);
    for (const QString& w : std::as_const(ledger.ackedUnreceived))
        std::printf("  acknowledged but never received by the controller: %s\n", qPrintable(w));
    for (const QString& w : std::as_const(stillQueued))
        std::printf("  neither acknowledged nor reported lost (still queued): %s\n", qPrintable(w));

    // The controller's settings against the program's last acknowledged write of each, both seen
    // through the controller's own decoding (a section keeps what its fields hold).
    int equal = 0;
    QStringList differ;
    for (auto it = ledger.lastAcknowledged.cbegin(); it != ledger.lastAcknowledged.cend(); ++it) {
        const std::optional<QByteArray> held = sim()->parameters.stored(it.key());
        if (!held)
            continue; // not a stored setting (a channel's reversal, a command)
        KivSimParameters scratch;
        scratch.write(it.key(), it.value());
        if (scratch.stored(it.key()) == *held) {
            ++equal;
            continue;
        }
        bool byLostWrite = false;
        for (const QByteArray& payload : ledger.droppedSince.value(it.key())) {
            KivSimParameters lost;
            lost.write(it.key(), payload);
            byLostWrite = byLostWrite || lost.stored(it.key()) == *held;
        }
        differ << QStringLiteral("%1%2").arg(hex(it.key()), byLostWrite ? QStringLiteral(" (holds a later write that was reported lost)") : QString());
    }
    std::printf("controller's final settings equal the last acknowledged writes: %s (%d equal, %d differ%s%s)\n",
                differ.isEmpty() ? "yes" : "no", equal, int(differ.size()), differ.isEmpty() ? "" : ": ",
                qPrintable(differ.join(QStringLiteral(", "))));
    std::printf("resident memory at the end: %ld kB (heap in use %ld kB)\n", residentKb(), heapKb());
    std::fflush(stdout);
    m_ledger = nullptr;
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever the toolkit or the program keeps per user goes to a folder of its own, not the user's.
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);

    const int minutes = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 30;
    const quint32 seed = argc > 2 ? quint32(QByteArray(argv[2]).toULong())
                                  : quint32(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF);
    if (const int cacheKb = qEnvironmentVariableIntValue("SOAK_PIXMAP_CACHE_KB"); cacheKb > 0)
        QPixmapCache::setCacheLimit(cacheKb);
    std::printf("soak: %d minutes, seed %u, platform %s, pixmap cache limit %d kB, files in %s\n", minutes, seed,
                qgetenv("QT_QPA_PLATFORM").constData(), QPixmapCache::cacheLimit(), qPrintable(dir.path()));
    std::fflush(stdout);

    KivOptions options;
    options.demo = true;
    KivProgram program(options, false);
    Soak soak(program, seed);
    return soak.run(minutes, dir.path());
}
