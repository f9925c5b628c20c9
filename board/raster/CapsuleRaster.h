// Opaque or translucent ink made of round-capped segments, rastered straight into an image:
// the union of capsules (a segment grown by its radius in every direction), so a round pen's
// line with round caps and joins, or a disc. Each pixel takes the largest coverage any capsule
// gives it and the stroke is blended once, so where pieces of one stroke meet nothing darkens.
#pragma once

#include <QRgb>

#include <span>

namespace brivo::board {

struct RasterTarget;

// Device pixels; a segment whose ends coincide is a disc.
struct Capsule {
    double ax, ay, bx, by;
    double radius;
};

// Coverage is worked out in bands of at most this many pixels, whatever the stroke's size.
constexpr int kCoverageBufferPixels = 256 * 1024;

class CapsuleRaster {
public:
    // Blends the capsules' union in `color` (not premultiplied; its alpha and the target's
    // opacity apply) into the target, inside its clip. Capsules with non-finite values or a
    // radius ≤ 0 are skipped. Safe on several threads at once (buffers are per thread).
    static void fill(const RasterTarget& target, std::span<const Capsule> capsules, QRgb color);
};

} // namespace brivo::board
