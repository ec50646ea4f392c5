#pragma once

#include "sections/convert.h"
#include "sections/parametersection.h"

// How the IMU and the GPS antenna are mounted: positions in metres and the IMU's orientation.
class KivSectionOffset : public KivParameterSection<KivSectionOffset>
{
    KIV_SECTION(KivSectionOffset)

public:
    static constexpr quint16 payloadSize = 28;
    static constexpr bool inSettingsFile = true;

    enum : qint32 { front = 0, right = 1, back = 2, left = 3 };

    // Pages enter positions in whole centimetres. Rounding on the way back matters: 999 cm is
    // 9.99 m in single precision, which times 100 is just below 999.
    static float metresFromCentimetres(int cm) { return float(cm / 100.0); }
    static int centimetresFromMetres(float m) { return KivConvert::roundToInt(double(m) * 100.0); }

    KIV_FIELD(float, imuX, ImuX, 0.0f)
    KIV_FIELD(float, imuY, ImuY, 0.0f)
    KIV_FIELD(float, imuZ, ImuZ, 0.0f)
    KIV_FIELD(float, gpsX, GpsX, 0.0f)
    KIV_FIELD(float, gpsY, GpsY, 0.0f)
    KIV_FIELD(float, gpsZ, GpsZ, 0.0f)
    KIV_FIELD(qint32, imuOrientation, ImuOrientation, front)

private:
    template <typename Io> void wire(Io& io) { io(m_imuX)(m_imuY)(m_imuZ)(m_gpsX)(m_gpsY)(m_gpsZ)(m_imuOrientation); }
    template <typename Io> void record(Io& io) { io(m_imuOrientation)(m_imuX)(m_imuY)(m_imuZ)(m_gpsX)(m_gpsY)(m_gpsZ); }
};
