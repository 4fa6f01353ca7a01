/*
 * Writes vectors, quaternions, colors and rects to a stream as readable text. The operators add
 * only labels and punctuation, so the number format follows the stream's own settings; at the
 * default six significant digits, the text may not restore the exact float.
 */
#include <ostream>

#include "eng/math/Math.h"

namespace eng {

std::ostream& operator<<(std::ostream& out, Vector2 v) { return out << '(' << v.x << ", " << v.y << ')'; }

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

std::ostream& operator<<(std::ostream& out, Vector4 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}

}  // namespace eng
