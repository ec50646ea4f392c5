#pragma once

#include "pages/configpage.h"

#include <array>

class QDoubleSpinBox;
class QRadioButton;
class KivSectionOffset;

// The content form "SensorMounting": which way the IMU faces, where the IMU and the GPS antenna
// sit (centimetres on the page, metres in the section).
class KivSensorMountingForm
{
public:
    explicit KivSensorMountingForm(QWidget* parent);

    QWidget* form;
    QRadioButton* front;
    QRadioButton* right;
    QRadioButton* back;
    QRadioButton* left;
    std::array<QDoubleSpinBox*, 6> positions; // IMU x, y, z, GPS x, y, z

    void show(const KivSectionOffset& offset);
    void store(KivSectionOffset& offset) const;
    void mark(const KivSectionOffset& offset) const;
    // The orientation a write stores: the checked button's, FRONT when none is checked.
    qint32 chosenOrientation() const;

private:
    std::array<QRadioButton*, 4> orientationButtons() const { return {front, right, back, left}; }
    static std::array<float, 6> metres(const KivSectionOffset& offset);
};

// The sensor mounting page and its wizard step (views 3 and 19).
class KivSensorMountingPage : public KivConfigPage
{
    Q_OBJECT

public:
    KivSensorMountingPage(KivCommunicationController* controller, Kind kind);

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel* model) override;
    void storeToModel(KivAppModel* model) const override;
    KivSensorMountingForm* form() { return &m_form; }

protected:
    QList<quint16> readRequests() const override;
    void queueWrites(KivSerialManager* manager, KivAppModel* model, bool forStep) override;

private:
    KivSensorMountingForm m_form;
};

class KivFormSensorMounting : public KivSensorMountingPage
{
    Q_OBJECT
public:
    explicit KivFormSensorMounting(KivCommunicationController* c) : KivSensorMountingPage(c, Kind::Main) {}
};

class KivFormStep2 : public KivSensorMountingPage
{
    Q_OBJECT
public:
    explicit KivFormStep2(KivCommunicationController* c, KivWizard* wizard = nullptr) : KivSensorMountingPage(c, Kind::Step)
    {
        joinWizard(wizard);
    }
};
