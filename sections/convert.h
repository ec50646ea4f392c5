#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

// What a controller or a settings file hands over can be any bit pattern: NaN, infinities, the
// largest integers. These turn such a value into one a widget can hold, without a conversion
// that overflows: finite values clamp to the range with their sign, NaN gives 0 (or the end of
// the range nearest to 0 when 0 is outside it).
namespace KivConvert {

inline double clampToRange(double value, double lo, double hi)
{
    if (std::isnan(value))
        value = 0.0;
    return value < lo ? lo : (value > hi ? hi : value);
}

// Rounded to the nearest whole number (halves away from zero), then clamped.
inline int roundToRange(double value, int lo, int hi)
{
    return int(std::round(clampToRange(value, double(lo), double(hi))));
}

// `value × scale` rounded, as a page shows a value in tenths or centimetres.
inline int scaledToRange(double value, double scale, int lo, int hi)
{
    return roundToRange(value * scale, lo, hi);
}

// A double into single precision: a finite value beyond its range would be undefined behaviour
// to convert, so it takes the largest float with its sign. NaN and infinities pass unchanged.
inline float toFloat(double value)
{
    constexpr double largest = double(std::numeric_limits<float>::max());
    if (value > largest && !std::isinf(value))
        return std::numeric_limits<float>::max();
    if (value < -largest && !std::isinf(value))
        return std::numeric_limits<float>::lowest();
    return float(value);
}

inline int roundToInt(double value)
{
    return roundToRange(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// An integer of any width into an int range.
template <typename T>
inline int integerToRange(T value, int lo, int hi)
{
    if constexpr (std::numeric_limits<T>::is_signed) {
        const qint64 v = qint64(value);
        return v < lo ? lo : (v > hi ? hi : int(v));
    } else {
        const quint64 v = quint64(value);
        return hi < 0 ? hi : (v < quint64(qMax(lo, 0)) ? qMax(lo, 0) : (v > quint64(hi) ? hi : int(v)));
    }
}

} // namespace KivConvert
