// The model's view registry and its starting state.

#include "model/appmodel.h"
#include "support/testsupport.h"

#include <QtTest>

using TestSupport::RecordingView;
using TestSupport::ViewLog;

namespace {

// A view that detaches itself when told to refresh, as the splash screen does when it closes.
class LeavingView : public KivMVC::KivView
{
public:
    LeavingView(int id, ViewLog* log) : m_id(id), m_log(log) {}
    void update(KivMVC::KivModel* model) override
    {
        m_log->calls.append({m_id, 'u'});
        // The call is logged before detaching, so the log shows the walk reached this view before
        // it removed itself.
        model->detach(m_id);
    }
    void markChanged(KivMVC::KivModel*) override {}

private:
    int m_id;
    ViewLog* m_log;
};

} // namespace

class TestModel : public QObject
{
    Q_OBJECT

private slots:
    void firstAttachWins();
    void walksInAscendingIdOrder();
    void markViewFindsOnlyRegisteredViews();
    void detachAndUpdateReportWhatHappened();
    void viewMayLeaveDuringAWalk();
    void startingState();
};

// Attaching a second view under an id already in use keeps the first view; only view 1 is updated
// and returned for id 3.
void TestModel::firstAttachWins()
{
    ViewLog log;
    RecordingView a(1, &log), b(2, &log);
    KivAppModel model;
    model.attach(3, &a);
    model.attach(3, &b);
    model.updateView(3);
    QCOMPARE(log.updates(), QList<int>{1});
    QVERIFY(model.view(3) == &a);
}

// The views are attached in an order unlike their ids, so the expected log proves the walk goes by
// id. All updates come before any mark because the two walks run one after the other.
void TestModel::walksInAscendingIdOrder()
{
    ViewLog log;
    RecordingView v26(26, &log), v0(0, &log), v12(12, &log), v3(3, &log);
    KivAppModel model;
    model.attach(26, &v26);
    model.attach(0, &v0);
    model.attach(12, &v12);
    model.attach(3, &v3);
    model.updateViews();
    model.markViews();
    QCOMPARE(log.calls, (QList<QPair<int, char>>{{0, 'u'}, {3, 'u'}, {12, 'u'}, {26, 'u'},
                                                 {0, 'm'}, {3, 'm'}, {12, 'm'}, {26, 'm'}}));
}

void TestModel::markViewFindsOnlyRegisteredViews()
{
    ViewLog log;
    RecordingView page(5, &log), stranger(99, &log);
    KivAppModel model;
    model.attach(5, &page);
    // The log records the id each view was built with, not its registration id, so both
    // registrations would appear as 5; a single entry shows it is marked once.
    model.attach(21, &page); // a page registered twice is marked once per call
    // This view was never attached, so marking it must reach nothing.
    model.markView(&stranger);
    QVERIFY(log.calls.isEmpty());
    model.markView(&page);
    QCOMPARE(log.calls, (QList<QPair<int, char>>{{5, 'm'}}));
}

void TestModel::detachAndUpdateReportWhatHappened()
{
    ViewLog log;
    RecordingView v(4, &log);
    KivAppModel model;
    // detach and updateView return how many views they reached; on an empty registry that is 0.
    QCOMPARE(model.detach(4), 0);
    QCOMPARE(model.updateView(4), 0);
    model.attach(4, &v);
    QCOMPARE(model.updateView(4), 1);
    QCOMPARE(model.detach(4), 1);
    QCOMPARE(model.updateView(4), 0);
    model.attach(16, &v);
    model.attach(17, &v);
    // After detachAll, the walk reaches nothing, so the only logged update is the earlier one for
    // id 4.
    model.detachAll();
    model.updateViews();
    QCOMPARE(log.updates(), QList<int>{4});
}

void TestModel::viewMayLeaveDuringAWalk()
{
    ViewLog log;
    RecordingView v0(0, &log), v2(2, &log);
    LeavingView splash(1, &log);
    KivAppModel model;
    model.attach(0, &v0);
    model.attach(1, &splash);
    model.attach(2, &v2);
    model.updateViews();
    model.updateViews();
    // The first walk reaches 0, 1 and then 2 even though 1 detaches mid-walk. The second walk no
    // longer finds 1.
    QCOMPARE(log.updates(), (QList<int>{0, 1, 2, 0, 2}));
}

void TestModel::startingState()
{
    KivAppModel model;
    QCOMPARE(model.controlMode, quint8(255)); // shown as unknown until the first header
    QCOMPARE(model.resultCode, quint8(1));
    QCOMPARE(model.notYetRead, quint8(1));
    QCOMPARE(model.connected, quint8(0));
    QCOMPARE(model.swashplate.swashType(), quint8(KivSectionSwashplate::typeH1));
    QCOMPARE(model.engine.enginePeriod(), quint32(800));
    QCOMPARE(model.engine.gearRatio(), 10.0f);
    QVERIFY(model.channel.entries.isEmpty());
}

// Runs the test slots under a console application, with no GUI.
QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
