/*
 * Tests authored numbers against a Bounds and throws std::invalid_argument when one falls outside.
 * The check overloads share within for the test and refuse for the message, so a scalar and a
 * vector's parts are judged by the same rule.
 */
#include "content/PhysicalBounds.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace wb::content {

namespace {

// NaN and infinity fail whatever the range. The upper end is always included, so kLength refuses 0
// but takes 100.
bool within(float v, Bounds b) {
    return std::isfinite(v) && (b.minExcluded ? v > b.min : v >= b.min) && v <= b.max;
}

[[noreturn]] void refuse(std::string_view what, std::string_view value, Bounds b, bool each) {
    std::ostringstream out;
    out << what << " is " << value << "; " << (each ? "each part" : "it") << " must be "
        << (b.minExcluded ? "above " : "at least ") << b.min << " and at most " << b.max;
    throw std::invalid_argument(out.str());
}

// Tests each part but reports the vector as a whole, as in (1, -2, 3), without saying which part
// failed. The text is built only after a failure.
template <class... F> void checkAll(std::string_view what, Bounds b, F... parts) {
    if ((within(parts, b) && ...)) return;
    std::ostringstream value;
    value << '(';
    const char* sep = "";
    ((value << sep << parts, sep = ", "), ...);
    value << ')';
    refuse(what, value.str(), b, true);
}

} // namespace

void check(std::string_view what, float value, Bounds b) {
    if (within(value, b)) return;
    std::ostringstream text;
    text << value;
    refuse(what, text.str(), b, false);
}

void check(std::string_view what, Vec2 value, Bounds b) {
    checkAll(what, b, value.x, value.y);
}

void check(std::string_view what, Vec3 value, Bounds b) {
    checkAll(what, b, value.x, value.y, value.z);
}

void checkLayer(std::string_view what, int layer) {
    if (layer < 0 || layer > 31)
        throw std::invalid_argument(std::string(what) + " is " + std::to_string(layer) +
                                    "; a layer is 0 to 31");
}

PhysicsMaterial::Combine bounceCombineOf(std::string_view what, const std::string& mode) {
    using C = PhysicsMaterial::Combine;
    // Names match exactly, so "Average" throws.
    if (mode == "average") return C::Average;
    if (mode == "minimum") return C::Minimum;
    if (mode == "multiply") return C::Multiply;
    if (mode == "maximum") return C::Maximum;
    throw std::invalid_argument(std::string(what) + ": unknown mode \"" + mode + "\"");
}

} // namespace wb::content
