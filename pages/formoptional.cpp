/*
 * Shows a dialog of nine page checkboxes with Select All, Update and Cancel. Update closes the
 * dialog and then fills a fresh application model in order: live readings, then the centre page's
 * shown values, then the file's page records from the stream. After that, the page manager
 * refreshes the page for each checked box from that model, and some boxes also set a validity flag
 * in it.
 */
#include "pages/formoptional.h"

#include "model/appmodel.h"
#include "pages/configpage.h"
#include "sections/settingsfile.h"
#include "shell/pagemanager.h"

#include <QCheckBox>
#include <QDataStream>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

KivFormOptional::KivFormOptional(QDataStream& stream, KivPageManager* pages, const KivAppModel* live, QWidget* parent)
    : QDialog(parent), m_stream(stream), m_pages(pages), m_live(live)
{
    setObjectName(QStringLiteral("OptionalOpenForm"));
    setWindowTitle(tr("Optional Open Mode"));

    auto* group = new QGroupBox(tr("Optional"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    const std::array<std::pair<const char*, QString>, BoxCount> boxes{{
        {"CB_AUTOPILOT", tr("AutoPilot")},
        {"CB_FLYBARLESS", tr("Flybarless")},
        {"CB_SENSORMOUNTING", tr("Sensor Mounting")},
        {"CB_TAILGYRO", tr("TailGyro")},
        {"CB_SWASHPLATE", tr("Swashplate")},
        {"CB_SERVOTYPE", tr("Servo Type")},
        {"CB_ENGINE", tr("Engine")},
        {"CB_GIMBAL", tr("Gimbal")},
        {"CB_CENTERSET", tr("Center Setting")},
    }};
    auto* grid = new QGridLayout(group);
    for (size_t i = 0; i < boxes.size(); ++i) {
        m_boxes[i] = new QCheckBox(boxes[i].second, group);
        m_boxes[i]->setObjectName(QString::fromLatin1(boxes[i].first));
        // The grid holds three boxes per row, so box 4, Swashplate, lands in row 1, column 1.
        grid->addWidget(m_boxes[i], int(i) / 3, int(i) % 3);
    }
    m_selectAll = new QCheckBox(tr("Select All"), this);
    m_selectAll->setObjectName(QStringLiteral("checkBox_6"));
    m_update = new QPushButton(tr("Update"), this);
    m_update->setObjectName(QStringLiteral("PB_UPDATE"));
    m_update->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("PB_CANCEL"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_selectAll);
    buttons->addStretch();
    buttons->addWidget(m_update);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // Select All passes its new state to every box, so unchecking it clears them all. Ticking
    // boxes one by one never changes Select All.
    for (QCheckBox* box : m_boxes)
        connect(m_selectAll, &QCheckBox::clicked, box, &QCheckBox::setChecked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_update, &QPushButton::clicked, this, [this] {
        // accept() runs before the update, so the dialog has already closed when the pages change.
        accept();
        handleOptionUpdate();
    });
}

void KivFormOptional::handleOptionUpdate()
{
    // The model starts default-constructed, so any field that is neither copied below nor read
    // from the stream keeps its default.
    KivAppModel file;
    if (m_live) {
        // What the pages show besides the file's values stays as it is.
        file.gyroGain = m_live->gyroGain;
        file.headHold = m_live->headHold;
        file.engineSensorSignal = m_live->engineSensorSignal;
        file.flybarlessFlag = m_live->flybarlessFlag;
        file.servoPlace = m_live->servoPlace;
        file.currentStickPosition = m_live->currentStickPosition;
    }
    // The file has no centre values: the centre page keeps the ones it shows.
    if (m_pages)
        for (KivAnimationWidget* page : m_pages->pages())
            if (page->content()->objectName() == QLatin1String("CenterSetPage"))
                if (auto* centre = dynamic_cast<KivConfigPage*>(page))
                    centre->storeToModel(&file);
    // The records are read after the live copies and the centre values, so any field the records
    // do carry takes the file's value over those.
    KivSettingsFile::readPageRecords(m_stream, file);
    // Without a page manager the stream is still read past the records, but no page is refreshed.
    if (!m_pages)
        return;

    struct Target
    {
        Box box;
        const char* page;
        quint8 KivAppModel::*flag;
    };
    // TailGyro and ServoType both refresh HeadLockPage. With both ticked that page is refreshed
    // twice, and because flags stay set on the shared model, the second pass carries headlockValid
    // and servoTypeValid together.
    static const Target targets[] = {
        {Gimbal, "GimbalPage", nullptr},
        {CenterSet, "CenterSetPage", nullptr},
        {Autopilot, "AutoPilotPage", nullptr},
        {Flybarless, "FlybarlessPage", nullptr},
        {SensorMounting, "SensorMountingPage", nullptr},
        {Swashplate, "SwashPage", &KivAppModel::swashplateValid},
        {TailGyro, "HeadLockPage", &KivAppModel::headlockValid},
        {ServoType, "HeadLockPage", &KivAppModel::servoTypeValid},
        {Engine, "EnginePage", &KivAppModel::engineValid},
    };
    for (const Target& t : targets) {
        // m_boxes is indexed by the Box value, which follows the order in which the checkboxes
        // were created.
        if (!m_boxes[t.box]->isChecked())
            continue;
        if (t.flag)
            file.*t.flag = 1;
        m_pages->updatePage(&file, QString::fromLatin1(t.page));
    }
}
