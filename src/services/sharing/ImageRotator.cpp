/*
 * Turns a picture by any angle while keeping hard pixel edges. Init centres it on a transparent
 * square large enough for each angle, keeps a copy at that size, and enlarges the reference eight
 * times with an edge-aware doubling. Rotate then computes, for each pixel of the small square,
 * where it came from and takes one sample from the large reference, without blending colours.
 * SetRotate runs both in that order, which matters because Rotate relies on the two textures and
 * their size ratio.
 */
#include "services/sharing/ImageRotator.h"

#include "engine/log/Log.h"
#include "services/sharing/SharedMediaHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zuviva {

namespace {

using media::Rgba;

constexpr Rgba Clear{0, 0, 0, 0};

// Sums the differences of the first three channels and ignores the fourth: (10, 20, 30) and (13,
// 18, 30) are 5 apart.
int Distance(const Rgba& a, const Rgba& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

/// Whether two colours are alike, judged against the centre pixel: equal, or nearer to each other than either is to
/// the centre.
bool Similar(const Rgba& a, const Rgba& b, const Rgba& centre) {
    if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2])
        return true;
    const int between = Distance(a, b);
    // Ties count as alike. When one of the two is the centre itself, its distance to the centre is
    // 0, so the test becomes plain equality of the three channels.
    return between <= Distance(a, centre) && between <= Distance(b, centre);
}

} // namespace

// The side must hold the diagonal and be even, so that half of it is a whole number. For 3 by 4
// the diagonal is 5, and 5.5 rounds to 6. For 10 by 10 it is 14.14, which gives 15 and then 16.
int ImageRotator::SquareSide(int width, int height) {
    const double diagonal = std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height);
    int side = static_cast<int>(std::nearbyint(diagonal + 0.5));
    if (side % 2 != 0)
        ++side;
    return side;
}

engine::Image ImageRotator::SetRotate(const engine::Image& source, float degrees) {
    engine::LogInfo("ImageHandler - Start rotate");
    Init(source);
    engine::LogInfo("ImageHandler - init");
    Rotate(degrees);
    engine::LogInfo("ImageHandler - rotated");
    return rotatedTexture;
}

void ImageRotator::Init(const engine::Image& source) {
    engine::LogInfo("ImageHandler - start init");
    originalWidth = source.width;
    originalHeight = source.height;
    const int side = SquareSide(source.width, source.height);
    xPad = (side - source.width) / 2;
    yPad = (side - source.height) / 2;

    // A new image is transparent, so the margin around the picture is too.
    referenceTexture = engine::Image(side, side, engine::PixelFormat::Rgba8);
    // Can differ from xPad by one for an odd width: width 3 in side 6 gives xPad 1 but left 2, so
    // the picture fills columns 2 to 4. The extra 1 in the bounds' width and height makes up for
    // this.
    const int left = side / 2 - source.width / 2;
    const int bottom = side / 2 - source.height / 2;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x)
            media::SetPixel(referenceTexture, left + x, bottom + y, media::GetPixel(source, x, y));
    // Taken before the enlargement, because Rotate reads the output's side from this texture.
    rotatedTexture = referenceTexture;
    scaledTexBounds = {xPad, yPad, source.width + 1, source.height + 1};
    engine::LogInfo("ImageHandler - in the middle of init");
    // Three doublings make 8 times the side, 6 becoming 48. Rotate has that factor written into
    // its sampling, so the two must change together.
    for (int round = 0; round < 3; ++round) {
        Scale2x();
        engine::LogInfo("ImageHandler - scale 2X");
    }
    engine::LogInfo("ImageHandler - finish init");
}

void ImageRotator::Scale2x() {
    // A reference, not a copy: the result needs its own image, and the member may be replaced only
    // after the last pixel has been read.
    const engine::Image& source = referenceTexture;
    const int width = source.width;
    const int height = source.height;
    engine::Image output(width * 2, height * 2, engine::PixelFormat::Rgba8);
    // Neighbours beyond the picture's edge are the edge's own pixels.
    auto at = [&](int x, int y) {
        return media::GetPixel(source, std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    };
    const Bounds b = scaledTexBounds;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgba nw;
            Rgba ne;
            Rgba sw;
            Rgba se;
            // Skips the empty margin but keeps a rim of one pixel, as edges there still depend on
            // their neighbours. With bounds starting at 2 and width 8, columns 1 to 10 are worked
            // out.
            if (x < b.x - 1 || x > b.x + b.width || y < b.y - 1 || y > b.y + b.height) {
                nw = ne = sw = se = Clear;
            } else {
                const Rgba c = at(x, y);
                // Rows count upwards here, so y + 1 is the neighbour above.
                const Rgba n = at(x, y + 1);
                const Rgba s = at(x, y - 1);
                const Rgba w = at(x - 1, y);
                const Rgba e = at(x + 1, y);
                const Rgba cnw = at(x - 1, y + 1);
                const Rgba cne = at(x + 1, y + 1);
                const Rgba csw = at(x - 1, y - 1);
                const Rgba cse = at(x + 1, y - 1);
                auto like = [&](const Rgba& p, const Rgba& q) { return Similar(p, q, c); };
                // Each quarter starts as the centre's colour, so a pixel that meets no rule below
                // is simply enlarged.
                nw = ne = sw = se = c;
                // Alike neighbours on opposite sides mean a line or flat area runs through, with
                // no corner to shape.
                const bool straight = like(w, e) || like(n, s);
                // A pixel unlike its four side neighbours, with one diagonal pair alike and the
                // other two corners unlike it, is left whole so that single dots survive.
                const bool lone = !like(w, c) && !like(s, c) && !like(e, c) && !like(n, c) &&
                                  ((like(cnw, cse) && !like(csw, c) && !like(cne, c)) ||
                                   (like(csw, cne) && !like(cse, c) && !like(cnw, c)));
                if (!straight && !lone) {
                    // A quarter takes its neighbours' colour when both agree and the corner beyond
                    // differs from the centre. With red above, left and in that corner, and blue
                    // elsewhere, only the upper left quarter of a blue centre turns red.
                    if (like(n, w) && !like(c, cnw))
                        nw = n;
                    if (like(n, e) && !like(c, cne))
                        ne = e;
                    if (like(w, s) && !like(c, csw))
                        sw = w;
                    if (like(s, e) && !like(c, cse))
                        se = s;
                }
            }
            media::SetPixel(output, 2 * x, 2 * y + 1, nw);
            media::SetPixel(output, 2 * x + 1, 2 * y + 1, ne);
            media::SetPixel(output, 2 * x, 2 * y, sw);
            media::SetPixel(output, 2 * x + 1, 2 * y, se);
        }
    }
    // The bounds grow with the image, or the next round would clear parts of the picture.
    scaledTexBounds = {b.x * 2, b.y * 2, b.width * 2, b.height * 2};
    referenceTexture = std::move(output);
}

void ImageRotator::Rotate(float degrees) {
    Angle = degrees;
    const int side = rotatedTexture.width;
    engine::LogInfo("ImageHandler - pixels = {}", referenceTexture.width * referenceTexture.height);
    engine::LogInfo("ImageHandler - newPixels = {}", side * side);
    // The sine and cosine take radians, and the negative sign makes this the way back from output
    // to source: 90 degrees gives about -1.5708.
    const float theta = degrees * -0.017453292F;
    const float sine = std::sin(theta);
    const float cosine = std::cos(theta);
    const int half = side / 2;
    engine::Image output(side, side, engine::PixelFormat::Rgba8);
    // Goes over the output instead of the source, so no pixel is left as a hole between two
    // rounded targets.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto dx = static_cast<float>(x - half);
            const auto dy = static_cast<float>(y - half);
            const int row = half + static_cast<int>(sine * dx + cosine * dy);
            const int column = half + static_cast<int>(cosine * dx - sine * dy);
            // Positions outside the square stay transparent. Each small pixel owns a block of 8 by
            // 8 in the reference, and the offset 4 samples near its middle: column 2 covers 16 to
            // 23 and reads 20.
            if (row >= 0 && row < side && column >= 0 && column < side)
                media::SetPixel(output, x, y, media::GetPixel(referenceTexture, 8 * column + 4, 8 * row + 4));
        }
    }
    // The large reference is left as it was, so another call starts from the unturned picture and
    // angles do not add up.
    rotatedTexture = std::move(output);
}

} // namespace zuviva
