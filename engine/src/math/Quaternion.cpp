#include "eng/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Rotation arithmetic runs in double so that chains of conversions keep float inputs exact to the last bit.
struct DQuat {
    double x, y, z, w;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

DQuat ToD(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

DQuat Mul(const DQuat& a, const DQuat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double DDot(const DQuat& a, const DQuat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion ToUnitFloat(const DQuat& q) {
    const double length = std::sqrt(DDot(q, q));
    if (length == 0.0 || !std::isfinite(length)) return Quaternion::Identity();
    return {static_cast<float>(q.x / length), static_cast<float>(q.y / length), static_cast<float>(q.z / length),
            static_cast<float>(q.w / length)};
}

DQuat AxisRotation(double radians, double ax, double ay, double az) {
    const double s = std::sin(radians * 0.5);
    return {ax * s, ay * s, az * s, std::cos(radians * 0.5)};
}

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;  // a tiny negative angle wraps to 360 - ulp, which rounds to 360
}

// Rotation matrix with columns right, up, forward, turned into a quaternion (Shepperd's method picks the
// largest diagonal term so that no division goes near zero).
DQuat FromBasis(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
                double m22) {
    const double trace = m00 + m11 + m22;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    }
    if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const DQuat qx = AxisRotation(xDegrees * kDegToRad, 1.0, 0.0, 0.0);
    const DQuat qy = AxisRotation(yDegrees * kDegToRad, 0.0, 1.0, 0.0);
    const DQuat qz = AxisRotation(zDegrees * kDegToRad, 0.0, 0.0, 1.0);
    return ToUnitFloat(Mul(qy, Mul(qx, qz)));
}

Vector3 Quaternion::EulerAngles() const {
    DQuat q = ToD(*this);
    const double length = std::sqrt(DDot(q, q));
    if (length == 0.0 || !std::isfinite(length)) return {};
    q = {q.x / length, q.y / length, q.z / length, q.w / length};

    // R = Ry * Rx * Rz has row 1 = (cos x sin z, cos x cos z, -sin x), which gives x and z directly.
    const double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double cosX = std::hypot(m10, m11);
    const double ax = std::atan2(-m12, cosX);
    // Near x = +-90 only y - z or y + z is defined and z turns to noise: z is set to 0 there. Either way y is
    // solved from R * Rz(-z) = Ry * Rx, whose first column is (cos y, 0, -sin y), so the angles always rebuild
    // this rotation even when z alone is imprecise.
    const double az = cosX < 1e-6 ? 0.0 : std::atan2(m10, m11);
    const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double m01 = 2.0 * (q.x * q.y - q.w * q.z);
    const double m20 = 2.0 * (q.x * q.z - q.w * q.y);
    const double m21 = 2.0 * (q.y * q.z + q.w * q.x);
    const double cz = std::cos(az);
    const double sz = std::sin(az);
    const double ay = std::atan2(-(m20 * cz - m21 * sz), m00 * cz - m01 * sz);
    return {WrapDegrees(ax * kRadToDeg), WrapDegrees(ay * kRadToDeg), WrapDegrees(az * kRadToDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    return ToUnitFloat(AxisRotation(degrees * kDegToRad, n.x, n.y, n.z));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const float upAngle = Vector3::Angle(upwards, f);  // 0 for a zero `upwards` too
    if (upAngle < 1e-4f || upAngle > 180.0f - 1e-4f) return FromToRotation(Vector3::Forward(), f);
    const Vector3 r = Vector3::Cross(upwards, f).Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    return ToUnitFloat(FromBasis(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    if (dot < -0.999999) {
        // Opposite directions: any perpendicular axis works; the part of Up across `from` keeps turns level.
        Vector3 axis = Vector3::Up() - a * a.y;
        if (axis.SqrMagnitude() < 0.01f) axis = Vector3::Right() - a * a.x;
        axis = axis.Normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const double cx = double(a.y) * b.z - double(a.z) * b.y;
    const double cy = double(a.z) * b.x - double(a.x) * b.z;
    const double cz = double(a.x) * b.y - double(a.y) * b.x;
    return ToUnitFloat({cx, cy, cz, 1.0 + dot});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    const DQuat da = ToD(a.Normalized());
    DQuat db = ToD(b.Normalized());
    double cosine = DDot(da, db);
    if (cosine < 0.0) {  // q and -q are the same rotation; the negated one is the shorter arc
        db = {-db.x, -db.y, -db.z, -db.w};
        cosine = -cosine;
    }
    double wa = 1.0 - t;
    double wb = t;
    if (cosine < 0.9999) {
        const double theta = std::acos(std::min(cosine, 1.0));
        const double sine = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return ToUnitFloat({wa * da.x + wb * db.x, wa * da.y + wb * db.y, wa * da.z + wb * db.z, wa * da.w + wb * db.w});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    const double s = Mathf::Clamp01(t);
    const DQuat da = ToD(a);
    DQuat db = ToD(b);
    if (DDot(da, db) < 0.0) db = {-db.x, -db.y, -db.z, -db.w};
    return ToUnitFloat(
        {da.x + (db.x - da.x) * s, da.y + (db.y - da.y) * s, da.z + (db.z - da.z) * s, da.w + (db.w - da.w) * s});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation's parts keeps small angles exact, where acos of the dot loses them.
    const DQuat da = ToD(a);
    const DQuat relative = Mul({-da.x, -da.y, -da.z, da.w}, ToD(b));
    const double sine = std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
    return static_cast<float>(2.0 * std::atan2(sine, std::fabs(relative.w)) * kRadToDeg);
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const double norm = DDot(ToD(q), ToD(q));
    if (norm == 0.0 || !std::isfinite(norm)) return Identity();
    return {static_cast<float>(-q.x / norm), static_cast<float>(-q.y / norm), static_cast<float>(-q.z / norm),
            static_cast<float>(q.w / norm)};
}

Quaternion Quaternion::Normalize(Quaternion q) { return ToUnitFloat(ToD(q)); }

}  // namespace eng
