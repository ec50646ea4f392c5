#pragma once

#include "pages/configpage.h"

#include <array>

class QDoubleSpinBox;
class QSpinBox;
class KivPushButton;

// The camera gimbal page (view 15): travel limits and centre of the pitch and roll servos, and
// the stabilising gain with its direction per axis.
class KivFormGimbal : public KivConfigPage
{
    Q_OBJECT

public:
    explicit KivFormGimbal(KivCommunicationController* controller);

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel* model) override;
    void storeToModel(KivAppModel* model) const override;

    // Per axis (pitch, roll): the servo's travel in page units (the section holds tenths).
    struct Axis
    {
        QSpinBox* max;
        QSpinBox* center;
        QSpinBox* min;
        QDoubleSpinBox* gain;     // the section holds the gain times ten
        KivPushButton* direction; // checked: a positive gain (NORM); unchecked: reversed
    };
    std::array<Axis, 2> axes;

    // The section's gain (times ten, signed) as the page shows it, and back.
    static double shownGain(float stored);
    static float storedGain(double shown, bool normal);

protected:
    QList<quint16> readRequests() const override;
    void queueWrites(KivSerialManager* manager, KivAppModel* model, bool forStep) override;

private:
    void buildForm();
};
