#pragma once

#include "sections/parametersection.h"

// Swashplate geometry and servo mixing: type, servo directions, mixes, trims, virtual rotation.
class KivSectionSwashplate : public KivParameterSection<KivSectionSwashplate>
{
    KIV_SECTION(KivSectionSwashplate)

public:
    static constexpr quint16 payloadSize = 27;
    static constexpr bool inSettingsFile = true;

    // Type codes of swashType; a page with no type chosen stores typeNone.
    enum : quint8 { typeH1 = 1, typeH3 = 4, typeH140 = 8, typeHE3 = 16, typeH4 = 32, typeHR3 = 64, typeNone = 255 };

    // Stores a rotation in degrees together with its sine and cosine in single precision and
    // those times 1000 truncated toward zero.
    void storeRotation(qint16 degrees);

    KIV_FIELD(quint8, swashType, SwashType, typeH1)
    KIV_FIELD(quint8, servoDirection, ServoDirection, 0)
    KIV_FIELD(qint8, aileMix, AileMix, 0)
    KIV_FIELD(qint8, elevMix, ElevMix, 0)
    KIV_FIELD(qint8, pitchMix, PitchMix, 0)
    KIV_FIELD(qint16, rotation, Rotation, 0)
    KIV_FIELD(qint8, trimLeft, TrimLeft, 0)
    KIV_FIELD(qint8, trimFront, TrimFront, 0)
    KIV_FIELD(qint8, trimRight, TrimRight, 0)
    KIV_FIELD(qint8, trimBack, TrimBack, 0)
    KIV_FIELD(float, rotationSin, RotationSin, 0.0f)
    KIV_FIELD(float, rotationCos, RotationCos, 0.0f)
    KIV_FIELD(qint32, rotationSin1000, RotationSin1000, 0)
    KIV_FIELD(qint32, rotationCos1000, RotationCos1000, 0)

private:
    template <typename Io> void wire(Io& io)
    {
        io(m_swashType)(m_servoDirection)(m_aileMix)(m_elevMix)(m_pitchMix)(m_rotation)
          (m_trimLeft)(m_trimFront)(m_trimRight)(m_trimBack)
          (m_rotationSin)(m_rotationCos)(m_rotationSin1000)(m_rotationCos1000);
    }
    template <typename Io> void record(Io& io)
    {
        io(m_swashType)(m_aileMix)(m_elevMix)(m_pitchMix)(m_servoDirection)(m_rotation)
          (m_trimBack)(m_trimFront)(m_trimLeft)(m_trimRight)
          (m_rotationSin)(m_rotationCos)(m_rotationSin1000)(m_rotationCos1000);
    }
};
