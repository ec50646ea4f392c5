#pragma once

#include "pages/configpage.h"

class QGroupBox;
class QRadioButton;
class QSpinBox;

// The flybarless page and its wizard step (views 7 and 22): flybarless on or off and the
// aileron and elevator gains.
class KivFlybarlessPage : public KivConfigPage
{
    Q_OBJECT

public:
    KivFlybarlessPage(KivCommunicationController* controller, Kind kind);

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel* model) override;
    void storeToModel(KivAppModel* model) const override;

    QRadioButton* on;
    QRadioButton* off;
    QGroupBox* aileron;
    QGroupBox* elevator;
    QSpinBox* aileFF;
    QSpinBox* aileFB;
    QSpinBox* elevFF;
    QSpinBox* elevFB;

public slots:
    // The swashplate pages follow the choice at once, before anything is written.
    void handleFlybarlessOn();
    void handleFlybarlessOff();

protected:
    QList<quint16> readRequests() const override;
    void queueWrites(KivSerialManager* manager, KivAppModel* model, bool forStep) override;

private:
    void enableGains(bool enabled);
};

class KivFormFlybarless : public KivFlybarlessPage
{
    Q_OBJECT
public:
    explicit KivFormFlybarless(KivCommunicationController* c) : KivFlybarlessPage(c, Kind::Main) {}
};

class KivFormStep5 : public KivFlybarlessPage
{
    Q_OBJECT
public:
    explicit KivFormStep5(KivCommunicationController* c, KivWizard* wizard = nullptr) : KivFlybarlessPage(c, Kind::Step)
    {
        joinWizard(wizard);
    }
};
