#pragma once

#include "shell/animationwidget.h"

#include <array>

class QDoubleSpinBox;
class QRadioButton;
class QPushButton;
class KivSectionOffset;

// The content form "SensorMounting": which way the IMU faces, where the IMU and the GPS antenna
// sit. Shared by the main page and its wizard step.
class KivSensorMountingForm
{
public:
    explicit KivSensorMountingForm(QWidget* parent);

    QWidget* form;
    QRadioButton* front;
    QRadioButton* right;
    QRadioButton* back;
    QRadioButton* left;
    std::array<QDoubleSpinBox*, 6> positions; // IMU x, y, z, GPS x, y, z in centimetres

    void show(const KivSectionOffset& offset);
    void store(KivSectionOffset& offset) const;
    void mark(const KivSectionOffset& offset) const;

private:
    std::array<QRadioButton*, 4> orientationButtons() const { return {front, right, back, left}; }
    static std::array<float, 6> metres(const KivSectionOffset& offset);
};

// The sensor mounting page (view 3).
class KivFormSensorMounting : public KivAnimationWidget
{
    Q_OBJECT

public:
    explicit KivFormSensorMounting(KivCommunicationController* controller);

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel* model) override;
    void requestSections(KivSerialManager* manager) override;

    void storeToModel(KivAppModel* model) const;
    // WRITE: only when fully shown, store and queue the offset write; then mark changes.
    void writeIfCurrent();

    KivSensorMountingForm* form() { return &m_form; }

public slots:
    void handleDefault();

private:
    KivSensorMountingForm m_form;
    QPushButton* m_default;
};
