#pragma once

#include "pages/configpage.h"

#include <array>

class QLabel;
class QRadioButton;
class QSpinBox;

// The tail gyro page and its wizard step (views 6 and 23): rudder servo direction, tail servo
// type and travel limits, and the live gyro gain and mode.
class KivTailGyroPage : public KivConfigPage
{
    Q_OBJECT

public:
    KivTailGyroPage(KivCommunicationController* controller, Kind kind);

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel* model) override;
    void storeToModel(KivAppModel* model) const override;

    QRadioButton* reverse;
    QRadioButton* normal;
    std::array<QRadioButton*, 3> servoTypes; // analog, digital 760 us, digital 1520 us
    QSpinBox* limit1;
    QSpinBox* limit2;
    QRadioButton* adjustByTx;
    QLabel* gain;
    QLabel* rateMode;

public slots:
    void handleDefault() override;

protected:
    QList<quint16> readRequests() const override;
    void queueWrites(KivSerialManager* manager, KivAppModel* model, bool forStep) override;
};

class KivFormHeadLock : public KivTailGyroPage
{
    Q_OBJECT
public:
    explicit KivFormHeadLock(KivCommunicationController* c) : KivTailGyroPage(c, Kind::Main) {}
};

class KivFormStep6 : public KivTailGyroPage
{
    Q_OBJECT
public:
    explicit KivFormStep6(KivCommunicationController* c, KivWizard* wizard = nullptr) : KivTailGyroPage(c, Kind::Step)
    {
        joinWizard(wizard);
    }
};
