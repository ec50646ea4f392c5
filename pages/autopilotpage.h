#pragma once

#include "pages/configpage.h"
#include "sections/autopilot.h"

#include <vector>

class QDoubleSpinBox;
class QSpinBox;

// The autopilot page (view 11): gains per axis, the oscillation filters and the speed and
// acceleration limits, kept in the autopilot and the notch-set sections.
class KivFormAutoPilot : public KivConfigPage
{
    Q_OBJECT

public:
    explicit KivFormAutoPilot(KivCommunicationController* controller);

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel* model) override;
    void storeToModel(KivAppModel* model) const override;

    QSpinBox* pitchGain;
    QSpinBox* rollGain;
    QSpinBox* verticalGain;
    QDoubleSpinBox* pitchV;
    QDoubleSpinBox* rollV;
    QDoubleSpinBox* verticalV;
    QDoubleSpinBox* pitchQ;
    QDoubleSpinBox* rollQ;
    QDoubleSpinBox* pitchI;
    QDoubleSpinBox* rollI;
    QDoubleSpinBox* verticalI;
    QDoubleSpinBox* paramA;
    QDoubleSpinBox* paramB;
    QDoubleSpinBox* paramC;
    QDoubleSpinBox* speedPitch;
    QDoubleSpinBox* speedRoll;
    QDoubleSpinBox* accPitch;
    QDoubleSpinBox* accRoll;

    // The single-precision 0.4 the vertical gain is scaled with.
    static constexpr double verticalFactor = double(0.4f);

public slots:
    void SlotGainChanged(int value);
    void PitchGainChanged(int value);
    void RollGainChanged(int value);

protected:
    QList<quint16> readRequests() const override;
    void queueWrites(KivSerialManager* manager, KivAppModel* model, bool forStep) override;

private:
    void buildForm();

    // A float of the autopilot section and the box that shows it.
    struct FloatField
    {
        QDoubleSpinBox* box;
        float (KivSectionAutoPilot::*get)() const;
        void (KivSectionAutoPilot::*set)(float);
    };
    std::vector<FloatField> m_floats;
};
