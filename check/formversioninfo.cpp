/*
 * Shows a dialog of four selectable labels: this program's version, set once from softwareVersion,
 * and the firmware, IMU and hardware-ID texts, which update() fills from the app model. Until the
 * first update those three labels show dash placeholders. While the model reports no connection
 * they show N/A. The accessors return whatever the labels show at the moment.
 */
#include "check/formversioninfo.h"

#include "model/appmodel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

KivFormVersionInfo::KivFormVersionInfo(KivCommunicationController*, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VersionInfoForm"));
    setWindowTitle(tr("Info"));
    auto* group = new QGroupBox(tr("Version/ID"), this);
    auto* rows = new QFormLayout(group);
    // Each value label gets the given object name and is selectable by mouse, so its text can be
    // copied.
    auto value = [group](const char* name, const QString& text) {
        auto* label = new QLabel(text, group);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    m_software = value("software_version", QStringLiteral("-.-.-.-"));
    m_imu = value("imu_version", QStringLiteral("-.-.-"));
    m_firmware = value("firmware_version", QStringLiteral("-.-.-"));
    m_plate = value("Plate_NO", QStringLiteral("-.-.-"));
    rows->addRow(tr("Software"), m_software);
    rows->addRow(tr("IMU"), m_imu);
    rows->addRow(tr("Firmware"), m_firmware);
    rows->addRow(tr("Hardware ID"), m_plate);
    m_software->setText(QString::fromLatin1(softwareVersion));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    setMinimumWidth(280);
}

void KivFormVersionInfo::update(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    if (!m)
        return;
    // Disconnected, the three model-fed labels read N/A and the software label keeps its text; the
    // early return skips the version fields.
    if (!m->connected) {
        const QString na = tr("N/A");
        m_firmware->setText(na);
        m_imu->setText(na);
        m_plate->setText(na);
        return;
    }
    // Example: major 2, minor 0, build 11 gives "2.0.11".
    m_firmware->setText(QStringLiteral("%1.%2.%3").arg(m->versionMajor).arg(m->versionMinor).arg(m->versionBuild));
    // The IMU row shows the number infoStatus() returns, not a dotted version.
    m_imu->setText(QString::number(m->imuInfo.infoStatus()));
    m_plate->setText(m->firmwareText);
}

QString KivFormVersionInfo::software() const { return m_software->text(); }
QString KivFormVersionInfo::imu() const { return m_imu->text(); }
QString KivFormVersionInfo::firmware() const { return m_firmware->text(); }
QString KivFormVersionInfo::hardwareId() const { return m_plate->text(); }
