#pragma once

#include "pages/configpage.h"

#include <array>

class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The engine page and its wizard step (views 4 and 24): governor or direct throttle, teaching and
// testing the throttle range, rotor speed and gear ratio, the live speed sensor.
class KivEnginePage : public KivConfigPage
{
    Q_OBJECT

public:
    // Commands carried in engineMode bits 6 to 3: test or set, and the throttle position.
    enum Command { SetMax, SetIdle, SetStop, TestMax, TestIdle, TestStop };
    static quint8 withCommand(quint8 engineMode, Command command);

    KivEnginePage(KivCommunicationController* controller, Kind kind);

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel* model) override;
    void storeToModel(KivAppModel* model) const override;

    QRadioButton* direct;
    QRadioButton* governor;
    std::array<QPushButton*, 3> tests; // maximum, idle, stop
    std::array<QPushButton*, 3> sets;
    QProgressBar* sensor;
    QLabel* sensorCheck;
    QSpinBox* rotorRpm;
    QDoubleSpinBox* ratio;
    QSpinBox* engineRpm;

public slots:
    void slotClickButton(bool checked);
    void slotReclac();
    void slotWriteEngine();

protected:
    QList<quint16> readRequests() const override;
    void queueWrites(KivSerialManager* manager, KivAppModel* model, bool forStep) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void slotTestButton(int index, bool checked);
    // Sends the page's values, with a command in engineMode when given; the application model's
    // engine section is left as it is.
    void sendEngine(int command);
};

class KivFormEngine : public KivEnginePage
{
    Q_OBJECT
public:
    explicit KivFormEngine(KivCommunicationController* c) : KivEnginePage(c, Kind::Main) {}
};

class KivFormStep7 : public KivEnginePage
{
    Q_OBJECT
public:
    explicit KivFormStep7(KivCommunicationController* c, KivWizard* wizard = nullptr) : KivEnginePage(c, Kind::Step)
    {
        joinWizard(wizard);
    }
};
