#pragma once

#include "pages/configpage.h"

#include <array>

class QButtonGroup;
class QRadioButton;
class QSlider;
class QSpinBox;
class KivPushButton;

// The swashplate page and its wizard step (views 5 and 21): swash type, virtual rotation, the
// four servos' directions, trims and live outputs, and the three mixes.
class KivSwashPage : public KivConfigPage
{
    Q_OBJECT

public:
    KivSwashPage(KivCommunicationController* controller, Kind kind);

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel* model) override;
    void storeToModel(KivAppModel* model) const override;

    struct Servo
    {
        KivPushButton* direction; // checked = reversed
        QSpinBox* trim;
        QSpinBox* output;
    };
    struct Mix
    {
        QSpinBox* magnitude;
        KivPushButton* sign; // checked = negative
    };

    std::array<QRadioButton*, 6> typeButtons;
    QSlider* rotationSlider;
    QSpinBox* rotation;
    std::array<Servo, 4> servos; // AUX (left), pitch (front), elevator (right), aileron (back)
    std::array<Mix, 3> mixes;    // aileron, elevator, pitch

    static constexpr std::array<quint8, 6> typeCodes{1, 4, 8, 16, 32, 64};
    static constexpr std::array<quint8, 4> directionBits{0x80, 0x40, 0x20, 0x10};

protected:
    QList<quint16> readRequests() const override;
    void queueWrites(KivSerialManager* manager, KivAppModel* model, bool forStep) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void buildForm();
    QButtonGroup* m_types;
};

class KivFormSwash : public KivSwashPage
{
    Q_OBJECT
public:
    explicit KivFormSwash(KivCommunicationController* c) : KivSwashPage(c, Kind::Main) {}
};

class KivFormStep4 : public KivSwashPage
{
    Q_OBJECT
public:
    explicit KivFormStep4(KivCommunicationController* c, KivWizard* wizard = nullptr) : KivSwashPage(c, Kind::Step)
    {
        joinWizard(wizard);
    }
};
